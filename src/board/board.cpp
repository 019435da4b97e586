#include "board/board.h"

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/scene/world.h"
#include "state/play_state.h"
#include "state/selection_state.h"

using namespace engine;

namespace {
const Vector3 kMaskPosition{-4.8f, 0.0f, -4.8f};  // out of sight
}  // namespace

Board* Board::Of(GameObject* holder) {
    return holder != nullptr ? holder->GetComponent<Board>() : nullptr;
}

void Board::StartLevel(int theme, int level) {
    if (theme == 0)
        StartChallenge(level);
    else
        StartAdventure(level);
}

void Board::StartChallenge(int level) {
    BoardStart();
    CreateMaskCube();
    SelThemes = MenuScriptState::SelThemes;
    if (PlayScriptState::DEMO_FLAG) {
        RunStep = 1000;  // the step machine prepares the authoring groups
        return;
    }
    deal_.DealChallenge(level, SelMode);
    FinishConstruction();
}

void Board::StartAdventure(int level) {
    BoardStart();
    CreateMaskCube();
    SelThemes = MenuScriptState::SelThemes;
    DefGroupMax = deal_.AdventureGroupCount(level);
    groups_.FindObjects(DefGroupMax);
    deal_.DealAdventure(level, SelMode);
    FinishConstruction();
}

void Board::StartFromLayoutFile() {
    BoardStart();
    CreateMaskCube();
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

void Board::CreateMaskCube() {
    const auto mask = Resources::Load<Prefab>("BasePokerOrg/pk__mask");
    if (!mask) return;
    GameObject* m0 = Instantiate(*mask, kMaskPosition, Vector3(270.0f, 0.0f, 0.0f));
    GameObject* m1 = Instantiate(*mask, kMaskPosition, Vector3(0.0f));
    m0->SetName("MJMask0");
    m1->SetName("MJMask1");
    m0->SetActive(false);
    m1->SetActive(false);
    childCubeMask0 = m0;
    childCubeMask1 = m1;
}

void Board::Start() {
    BoardStart();
}

// Board start: find the scene objects, copy the selection state, free the removal slots,
// record the tray and bonus-frame layout. Runs once, before the first construction entry even
// when that entry arrives before this behaviour's own Start.
void Board::BoardStart() {
    if (boardStarted_) return;
    boardStarted_ = true;
    cubes_.Allocate();

    scoring_.FindCamera();
    groups_.FindTarget();
    MastObjs = Find("MastObjs");

    SelStyle = MenuScriptState::SelStyle;
    SelMode = MenuScriptState::SelMode;
    SelLevel = MenuScriptState::SelLevel;
    SelStyle = 0;  // the style never changes a board
    SelThemes = MenuScriptState::SelThemes;

    for (int i = 0; i < CubeObjectRemoveMax; ++i) {
        CubeObjectStatus[static_cast<size_t>(i)] = 0;
        CubeObjectRemoveTime[static_cast<size_t>(i)] = -0.01f;
    }

    deal_.FindPathHolder();

    tray_.FindHud();
    bonusFrames_.FindHud();

    FinalDelayTime = -1.0f;
    FinalFlag = false;
    SeledCount = 0;
    ShowHintTime = 0.0f;  // a hint of an earlier board went with its scene: hints are ready
}

void Board::Update() {
    UpdateBoard(Time::deltaTime);
    if (PlayScriptState::DEMO_FLAG) authoring_.UpdateKeys();
}
