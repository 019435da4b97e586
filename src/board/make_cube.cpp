#include "board/make_cube.h"

#include "board/cell_name.h"
#include "effects/path_follower.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "state/play_state.h"
#include "state/selection_state.h"

using namespace engine;

void MakeCube::BindMessages(MessageTable<MakeCube>& t) {
    t.On("Start0", &MakeCube::Start0);            // int level
    t.On("Start1", &MakeCube::Start1);            // int adventure level, -1 the header file
    t.On("StartFile", &MakeCube::StartFile);      // developer entry
    t.On("SeledObject", &MakeCube::SeledObject);  // cell name of the tapped cube
    t.On("SetHint", &MakeCube::SetHint);
    t.On("SetReshuffle", &MakeCube::SetReshuffle);
    t.On("StartContinue", &MakeCube::StartContinue);  // int level, built afresh if the save is unusable
    BindDemoMessages(t);
}

MakeCube::MakeCube() {
    for (int k = 0; k < CardStyleMax; ++k) {
        TabDefInit[static_cast<size_t>(k)] = FaceCodeOfIndex(k);
        TabDefMeterialPoker[static_cast<size_t>(k)] = FaceName(k);
        TabDefSpritePoker[static_cast<size_t>(k)] = FaceName(k);
    }
    TabDefInit[52] = 0;
    for (int v = 0; v < 14; ++v) TabDefBonusSpritePoker[static_cast<size_t>(v)] = BonusSpriteName(v);
    PathScripts.resize(PathScriptsMax);
}

void MakeCube::Start() {
    BoardStart();
}

// Board start: find the scene objects, copy the selection state, free the removal slots,
// record the tray and bonus-frame layout. Runs once, before the first construction entry even
// when that entry arrives before this behaviour's own Start.
void MakeCube::BoardStart() {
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

    const std::string bonusPath = "Panel/MenuPanel/Canvas/BonusObjects";
    BonusFrameParent = Find(bonusPath);
    for (int i = 0; i < BonusFrameAboveMax; ++i) {
        GameObject* o = Find(bonusPath + "/BonusHintFrame" + std::to_string(i));
        BonusFrameObj[static_cast<size_t>(i)] = o;
        if (o == nullptr) continue;
        BonusFramePos[static_cast<size_t>(i)] = o->GetTransform().LocalPosition();
        BonusFrameSca[static_cast<size_t>(i)] = o->GetTransform().LocalScale();
        o->SetActive(false);
    }
    if (GameObject* text = Find(bonusPath + "/TextBonusDefAddText")) {
        BonusDefTextObj = text;
        BonusDefTextPos = text->GetTransform().LocalPosition();
        BonusDefTextSca = text->GetTransform().LocalScale();
        text->SetActive(false);
    }
    BonusDefFrameExistFlag = false;

    FinalDelayTime = -1.0f;
    FinalFlag = false;
    SeledCount = 0;
    ShowHintTime = 0.0f;  // a hint of an earlier board went with its scene: hints are ready
}

void MakeCube::Update() {
    UpdateBoard(Time::deltaTime);
    if (PlayScriptState::DEMO_FLAG) UpdateDemoKeys();
}
