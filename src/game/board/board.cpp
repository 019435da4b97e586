#include "game/board/board.h"

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "game/context/play_state.h"

using namespace engine;

Board* Board::Of(GameObject* holder) {
    return holder != nullptr ? holder->GetComponent<Board>() : nullptr;
}

void Board::SelectCube(const std::string& name) {
    selection_.Tap(name, SelMode, theme == Theme::Adventure);  // challenge boards have no bonus frames
}

void Board::StartLevel(Theme levelTheme, int level, int mode) {
    SelMode = mode;
    if (levelTheme == Theme::Challenge)
        StartChallenge(level);
    else
        StartAdventure(level);
}

void Board::StartChallenge(int level) {
    BoardStart();
    selection_.CreateMasks();
    theme = Theme::Challenge;
    if (PlayScriptState::DEMO_FLAG) {
        RunStep = 1000;  // the step machine prepares the authoring groups
        return;
    }
    deal_.DealChallenge(level, SelMode);
    FinishConstruction();
}

void Board::StartAdventure(int level) {
    BoardStart();
    selection_.CreateMasks();
    theme = Theme::Adventure;
    DefGroupMax = deal_.AdventureGroupCount(level);
    groups_.FindObjects();
    deal_.DealAdventure(level, SelMode);
    FinishConstruction();
}

void Board::StartFromLayoutFile() {
    BoardStart();
    selection_.CreateMasks();
    theme = Theme::Challenge;  // one group, as a challenge level
    if (PlayScriptState::DEMO_FLAG) return;
    deal_.DealLayoutFile(SelMode);
    FinishConstruction();
}

void Board::FinishConstruction() {
    groups_.ComputeAllCentres();
    CardDefAmounts = CardAmounts;
    StartRunFlag = false;
    cubes_.StartFlyIn(CardAmounts);
    RunStep = 1000;
}

void Board::Start() {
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
    MastObjs = Find("MastObjs");

    selection_.Reset();

    deal_.FindPathHolder();

    tray_.FindHud();
    bonusFrames_.FindHud();

    FinalFlag = false;
    ShowHintTime = 0.0f;  // a hint of an earlier board went with its scene: hints are ready
}

void Board::Update() {
    UpdateBoard(Time::deltaTime);
    if (PlayScriptState::DEMO_FLAG) authoring_.UpdateKeys();
}
