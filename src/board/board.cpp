#include "board/board.h"

#include "board/cell_name.h"
#include "effects/path_follower.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "state/play_state.h"
#include "state/selection_state.h"

using namespace engine;

Board::Board() {
    for (int k = 0; k < CardStyleMax; ++k) {
        TabDefInit[static_cast<size_t>(k)] = FaceCodeOfIndex(k);
        FaceMaterialNames[static_cast<size_t>(k)] = FaceName(k);
        FaceSpriteNames[static_cast<size_t>(k)] = FaceName(k);
    }
    TabDefInit[52] = 0;
    PathScripts.resize(PathScriptsMax);
}

Board* Board::Of(GameObject* holder) {
    return holder != nullptr ? holder->GetComponent<Board>() : nullptr;
}

void Board::StartLevel(int theme, int level) {
    if (theme == 0)
        StartChallenge(level);
    else
        StartAdventure(level);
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
    const auto n = static_cast<size_t>(DefChildCubeObjectsObjMax);
    childCubeObjects.assign(n, ObjRef{});
    childCubeMaterialsIdx.assign(n, 0);
    childCubeGroup.assign(n, 0);
    childCubeNewPos.assign(n, Vector3(0.0f));
    childCubeOrgPos.assign(n, Vector3(0.0f));
    childCubeOrgRot.assign(n, Vector3(0.0f));
    childCubeTime.assign(n, 0.0f);
    TabDefBuf.assign(n, 0);
    childCubeObjCount = 0;

    MainCameraObj = Find("Cameras/FreeLookCameraRig/Pivot/MainCamera");
    MastTargetObj = Find("MastTargetObj");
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

    PathMastObject = Find("PathObjs");

    SeledAboveParent = Find("Panel/MenuPanel/Canvas/SeledObjects");
    for (int i = 0; i < 2; ++i) {
        GameObject* o = Find("Panel/MenuPanel/Canvas/SeledObjects/SeledObj" + std::to_string(i));
        if (o == nullptr) continue;
        SeledAboveDefPos[static_cast<size_t>(i)] = o->GetTransform().LocalPosition();
        SeledAboveDefSca[static_cast<size_t>(i)] = o->GetTransform().LocalScale();
        o->SetActive(false);
    }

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
