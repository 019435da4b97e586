#include "game/board/board.h"

#include "engine/core/frame_clock.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

using namespace engine;

Board* Board::Of(Node* holder) {
    return holder != nullptr ? holder->GetPart<Board>() : nullptr;
}

Board::Board(GameContext& context) : context_(context) {}

void Board::SelectCube(const std::string& name) {
    selection_.Tap(name, selectedMode, theme == Theme::Adventure);  // challenge boards have no bonus frames
}

void Board::StartLevel(Theme levelTheme, int level, int mode) {
    selectedMode = mode;
    if (levelTheme == Theme::Challenge)
        StartChallenge(level);
    else
        StartAdventure(level);
}

void Board::StartChallenge(int level) {
    BoardStart();
    selection_.CreateMasks();
    theme = Theme::Challenge;
    if (context_.play.authoring) {
        step = 1000;  // the step machine prepares the authoring groups
        return;
    }
    BeginDeal();
    deal_.DealChallenge(level, selectedMode);
    FinishConstruction();
}

void Board::StartAdventure(int level) {
    BoardStart();
    selection_.CreateMasks();
    theme = Theme::Adventure;
    context_.play.groupCount = deal_.AdventureGroupCount(level);
    groups_.FindObjects();
    BeginDeal();
    deal_.DealAdventure(level, selectedMode);
    FinishConstruction();
}

void Board::StartFromLayoutFile() {
    BoardStart();
    selection_.CreateMasks();
    theme = Theme::Challenge;  // one group, as a challenge level
    if (context_.play.authoring) return;
    BeginDeal();
    deal_.DealLayoutFile(selectedMode);
    FinishConstruction();
}

// Everything random of a deal (the faces, the fly-in times) is drawn between here and the end
// of the construction entry, so the same state deals the same board.
void Board::BeginDeal() {
    if (auto& replay = context_.selection.replayDeal) {
        engine::Random::Restore(*replay);
        replay.reset();
    }
    context_.play.dealSeed = engine::Random::CurrentState();
}

void Board::FinishConstruction() {
    undo_.Clear();
    groups_.ComputeAllCentres();
    state_.cardsAtStart = state_.cardsLeft;
    state_.flyInDone = false;
    cubes_.StartFlyIn(state_.cardsLeft);
    step = 1000;
}

void Board::OnStart() {
    BoardStart();
}

// Board start: find the scene objects, free the removal slots,
// record the tray and bonus-frame layout. Runs once, before the first construction entry even
// when that entry arrives before this behaviour's own Start.
void Board::BoardStart() {
    if (boardStarted_) return;
    boardStarted_ = true;
    cubes_.Allocate();

    scoring_.FindHud();
    groups_.FindTarget();

    selection_.Reset();

    deal_.FindPathHolder();

    tray_.FindHud();
    bonusFrames_.FindHud();

    state_.cleared = false;
    state_.hintTimeLeft = 0.0f;  // a hint of an earlier board went with its scene: hints are ready
}

void Board::OnUpdate() {
    UpdateBoard(FrameClock::frameTime);
    if (context_.play.authoring) authoring_.UpdateKeys();
}

void Board::AfterUpdate() {
    tray_.FollowTemplates();
    bonusFrames_.FollowTemplates();
}
