// Taps: selection, matching by the mode's rule, pair and single removal, group changes,
// camera target, materials, masks and effects.

#include <algorithm>

#include "board/board.h"
#include "board/cell_name.h"
#include "board/pairing_rule.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/scene/world.h"
#include "state/play_state.h"

using namespace engine;

namespace {
constexpr int kAudioIdChange = 11;
constexpr float kTapLockSeconds = 0.15f;
constexpr float kShrinkSeconds = 0.3f;
constexpr float kFinalDelaySeconds = 0.3f;
// How far the centre of a group's remaining cubes may wander from the point the camera orbits
// before the camera follows it. In a portrait view at the start distance about 3 units either
// side of the centre are in sight; a group cleared from one side would otherwise leave its
// last cubes outside the picture.
constexpr float kCentreDriftMax = 1.5f;
}  // namespace

void Board::SelectCube(const std::string& name) {
    if (BusyTime > 0.0f) return;
    // Only card cubes are tapped; any other name would act on the previous tap's fields.
    if (!IsCellName(name)) return;
    GameObject* cube = cubes_.Find(name);
    if (cube == nullptr) return;
    const Vector3 p = cube->GetTransform().Position();
    const Vector3 r = cube->GetTransform().EulerAngles();
    const GameObject* parent = cube->Parent();
    if (parent == nullptr) return;
    const std::string& parentName = parent->Name();
    if (parentName.size() < 6) return;
    BusyTime = kTapLockSeconds;

    if (parentName.size() == 6) {
        SeledGroupRes = parentName[5] - '0';
    } else if (parentName.size() == 7) {
        SeledGroupRes = (parentName[5] - '0') * 10 + (parentName[6] - '0');
    }
    GetTouchedIndexXY(name, 0);
    SeledNameRes = name;
    SeledPosRes = p;

    if (SeledGroup != SeledGroupRes) {
        ChangeToNewGroup(SeledGroupRes);
        return;
    }
    if (ShowHintTime > 0.1f) ShowHintTime = 0.001f;

    if (SeledCount == 0 && RemovedAlone(SelMode, SeledCardValRes)) {
        scoring_.OnRemoval();
        SeledCount = 0;
        tray_.ShowRemoved(0, cubes_.Face(SeledIndexRes));
        RemoveSingle(cube, p);
        return;
    }
    if (SeledCount == 1) {
        if (name == SeledName0) return;
        if (IsPair(SelMode, SeledCardVal, SeledCardValRes)) {
            RemovePair(cube, p);
            return;
        }
        scoring_.BreakStreak();
    }
    if (RemovedAlone(SelMode, SeledCardValRes)) {  // a King while another card was selected
        SeledCount = 0;
        tray_.ShowRemoved(0, cubes_.Face(SeledIndexRes));
        scoring_.OnRemoval();
        RemoveSingle(cube, p);
        return;
    }
    SeledCardVal = SeledCardValRes;
    SeledIndex = SeledIndexRes;
    SeledGroup = SeledGroupRes;
    SeledCardType = SeledCardTypeRes;
    SeledCardFillVal = SeledCardFillValRes;
    SeledName0 = name;
    SeledPos0 = p;
    SeledObj0 = cube;
    SeledCount = 1;
    ShowMaskCube0(r, p);
    HideMaskCube1();
    tray_.ShowSelected(cubes_.Face(SeledIndex));
}

void Board::RemovePair(GameObject* tapped, const Vector3& p) {
    tray_.ShowRemoved(1, cubes_.Face(SeledIndexRes));
    if (SelThemes != 0) bonusFrames_.OnRemoval(SeledCardFillVal, SeledCardFillValRes);  // challenge boards have none
    scoring_.OnRemoval();
    HideMaskCube0();
    HideMaskCube1();
    CreateExp0(SeledPos0);
    CreateExp1(p);
    SeledPos1 = p;
    SeledName1 = tapped->Name();
    SeledCount = 0;
    SeledObj1 = tapped;
    StartupNewRemove(SeledObj0.Get());
    StartupNewRemove(SeledObj1.Get());
    // Renamed cubes leave play at once, although they stay visible while they shrink.
    if (GameObject* o = SeledObj0.Get()) o->SetName("zzz0");
    if (GameObject* o = SeledObj1.Get()) o->SetName("zzz1");
    CardAmounts -= 2;
    if (SeledGroup >= 0 && SeledGroup < static_cast<int>(CardAmountGroup.size()))
        CardAmountGroup[static_cast<size_t>(SeledGroup)] -= 2;
    AfterRemoval();

    // Re-centre the camera now and then once the board has thinned out.
    const int left = CardAmounts;
    const int threshold = static_cast<int>(static_cast<float>(CardDefAmounts) * 0.7f);
    const int modulus = left >= 200 ? 40 : 20;
    if (left < threshold && left % modulus == 10) {
        groups_.ComputeAllCentres();
        groups_.AimAt(SeledGroup);
    }
    FollowRemainingCubes();
}

void Board::RemoveSingle(GameObject* tapped, const Vector3& p) {
    if (SelThemes != 0) bonusFrames_.OnRemoval(SeledCardFillValRes, SeledCardFillValRes);
    HideMaskCube0();
    HideMaskCube1();
    CreateExp1(p);
    StartupNewRemove(tapped);
    tapped->SetName("zzz0");
    CardAmounts -= 1;
    if (SeledGroup >= 0 && SeledGroup < static_cast<int>(CardAmountGroup.size()))
        CardAmountGroup[static_cast<size_t>(SeledGroup)] -= 1;
    AfterRemoval();
    FollowRemainingCubes();
}

void Board::AfterRemoval() {
    if (CardAmounts == 0) FinalDelayTime = kFinalDelaySeconds;
}

void Board::FollowRemainingCubes() {
    const int g = SeledGroup;
    if (g < 0 || g >= static_cast<int>(MastObjsGroupsCenter.size()) || g >= static_cast<int>(CardAmountGroup.size()))
        return;
    // An emptied group keeps its last centre: the camera stays where the player was.
    if (CardAmountGroup[static_cast<size_t>(g)] <= 0) return;
    const Vector3 before = MastObjsGroupsCenter[static_cast<size_t>(g)];
    groups_.ComputeCentre(g);
    if (Distance(before, MastObjsGroupsCenter[static_cast<size_t>(g)]) > kCentreDriftMax)
        groups_.AimAt(g);
    else
        MastObjsGroupsCenter[static_cast<size_t>(g)] = before;
}

int Board::GetTouchedIndexXY(const std::string& name, int /*flag*/) {
    TouchLocShape = -1;
    const auto cell = ParseCellName(name);
    if (!cell) return 0;
    SeledNameRes = name;
    SeledIndexRes = cell->index;
    SeledCardTypeRes = cell->faceType;
    SeledCardValRes = cell->value;
    SeledCardFillValRes = cell->fillValue;
    return 1;
}

void Board::ChangeToNewGroup(int group) {
    // Aim at what is left of the group, not at where it stood when last centred.
    groups_.ComputeCentre(group);
    groups_.AimAt(group);
    ChangeGroupMaterialsToNormal(group);
    ChangeGroupMaterialsToDark(group);
    SeledGroup = group;
    PlayScriptState::PlayAudioIndex = kAudioIdChange;
    SeledCount = 0;
    HideMaskCube0();
    HideMaskCube1();
}

void Board::ChangeGroupMaterialsToNormal(int group) {
    cubes_.ForEachOfGroup(group, CardDefAmounts, [](GameObject* cube, int k) { PaintFace(*cube, k); });
}

void Board::ChangeGroupMaterialsToDark(int group) {
    cubes_.ForEachOfGroup(group, CardDefAmounts, [this](GameObject* cube, int k) { PaintCard(*cube, k, SelMode); });
}

void Board::ShowMaskCube0(const Vector3& euler, const Vector3& position) {
    GameObject* mask = childCubeMask0.Get();
    if (mask == nullptr) return;
    mask->GetTransform().SetEulerAngles(euler);
    mask->GetTransform().SetPosition(position);
    mask->SetActive(true);
}

void Board::HideMaskCube0() {
    if (GameObject* mask = childCubeMask0.Get()) mask->SetActive(false);
}

void Board::HideMaskCube1() {
    if (GameObject* mask = childCubeMask1.Get()) mask->SetActive(false);
}

namespace {
void ReplaceEffect(ObjRef& slot, const Vector3& position) {
    if (GameObject* old = slot.Get()) Destroy(old);
    slot.Reset();
    if (const auto wave = Resources::Load<Prefab>("Playing/MyShockwave")) slot = Instantiate(*wave, position);
}
}  // namespace

void Board::CreateExp0(const Vector3& position) {
    ReplaceEffect(SeledExp0, position);
}
void Board::CreateExp1(const Vector3& position) {
    ReplaceEffect(SeledExp1, position);
}

void Board::StartupNewRemove(GameObject* cube) {
    if (cube == nullptr) return;
    for (int i = 0; i < CubeObjectRemoveMax; ++i) {
        const auto ui = static_cast<size_t>(i);
        if (CubeObjectStatus[ui] != 0) continue;
        CubeObjectObjs[ui] = cube;
        CubeObjectRemoveTime[ui] = kShrinkSeconds;
        CubeObjectStatus[ui] = 1;
        return;
    }
}
