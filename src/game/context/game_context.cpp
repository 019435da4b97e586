#include "game/context/game_context.h"

#include "game/context/board_forward.h"
#include "game/context/board_state.h"

void BoardState::Reset() {
    DefGroupMax = 6;
    ResetLevel();
}

void BoardState::ResetLevel() {
    CardDefAmounts = 0;
    CardAmounts = 0;
    CardAmountGroup = {};
    cubeRoot = {};
    groupObjects = {};
    groupCentres.fill(engine::Vector3(0.0f));
    StartRunFlag = false;
    FinalFlag = false;
    ShowHintTime = 0.0f;
    ContinueAfreshFlag = false;
}

void OverlapProbeState::Reset() {
    OverlapCount = 0;
}

void LevelPlay::ResetLevel() {
    sounds.Clear();
    pendingPoints = 0;
    resumedTime = 0.0f;
    overlapCheckOn = false;
    overlapCheckOff = false;
}

GameContext::~GameContext() {
    if (BoardContext() == this) BoardContext() = nullptr;
}

void GameContext::ResetLevel() {
    BoardState::ResetLevel();
    play.ResetLevel();
    hud = {};
    orbitCamera.turnInput = 0.0f;
    orbitCamera.tiltInput = 0.0f;
    OverlapProbeState::Reset();
}

GameContext*& BoardContext() {
    static GameContext* context = nullptr;  // temporary: the board reads through it
    return context;
}

void BindBoardContext(GameContext& context) {
    BoardContext() = &context;
}
