#include "game/board/board.h"

#include "engine/core/frame_clock.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "game/context/play_state.h"

using namespace engine;

Board* Board::Of(Node* holder) {
    return holder != nullptr ? holder->GetPart<Board>() : nullptr;
}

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
    if (PlayScreenState::DEMO_FLAG) {
        step = 1000;  // the step machine prepares the authoring groups
        return;
    }
    deal_.DealChallenge(level, selectedMode);
    FinishConstruction();
}

void Board::StartAdventure(int level) {
    BoardStart();
    selection_.CreateMasks();
    theme = Theme::Adventure;
    DefGroupMax = deal_.AdventureGroupCount(level);
    groups_.FindObjects();
    deal_.DealAdventure(level, selectedMode);
    FinishConstruction();
}

void Board::StartFromLayoutFile() {
    BoardStart();
    selection_.CreateMasks();
    theme = Theme::Challenge;  // one group, as a challenge level
    if (PlayScreenState::DEMO_FLAG) return;
    deal_.DealLayoutFile(selectedMode);
    FinishConstruction();
}

void Board::FinishConstruction() {
    groups_.ComputeAllCentres();
    CardDefAmounts = CardAmounts;
    StartRunFlag = false;
    cubes_.StartFlyIn(CardAmounts);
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

    scoring_.FindCamera();
    groups_.FindTarget();
    cubeRoot = Find("MastObjs");

    selection_.Reset();

    deal_.FindPathHolder();

    tray_.FindHud();
    bonusFrames_.FindHud();

    FinalFlag = false;
    ShowHintTime = 0.0f;  // a hint of an earlier board went with its scene: hints are ready
}

void Board::OnUpdate() {
    UpdateBoard(FrameClock::frameTime);
    if (PlayScreenState::DEMO_FLAG) authoring_.UpdateKeys();
}
