// Taps: selection, matching by the mode's rule, pair and single removal, group changes,
// camera target, materials, masks and effects.

#include <algorithm>

#include "board/cell_name.h"
#include "board/make_cube.h"
#include "board/pairing_rule.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/scene/world.h"
#include "state/play_state.h"

using namespace engine;

namespace {
constexpr float kTapLockSeconds = 0.15f;
constexpr float kShrinkSeconds = 0.3f;
constexpr float kFinalDelaySeconds = 0.3f;
// How far the centre of a group's remaining cubes may wander from the point the camera orbits
// before the camera follows it. In a portrait view at the start distance about 3 units either
// side of the centre are in sight; a group cleared from one side would otherwise leave its
// last cubes outside the picture.
constexpr float kCentreDriftMax = 1.5f;

// Every renderer of the cube's parts but "pk_back".
template <class Fn>
void ForEachFaceRenderer(GameObject& cube, Fn&& fn) {
    for (int c = 0; c < cube.ChildCount(); ++c) {
        GameObject* part = cube.GetChild(c);
        if (part->Name() == "pk_back") continue;
        for (MeshRenderer* r : part->GetComponentsInChildren<MeshRenderer>()) fn(*r);
    }
}
}  // namespace

// The cube of a cell name: its index is in the name, so the per-cube table finds it without a
// walk through the scene; any other object of that name is looked up the long way.
GameObject* MakeCube::FindCube(const std::string& name) const {
    if (const auto cell = ParseCellName(name);
        cell && cell->index >= 0 && cell->index < static_cast<int>(childCubeObjects.size()))
        if (GameObject* cube = childCubeObjects[static_cast<size_t>(cell->index)].Get();
            cube != nullptr && cube->Name() == name)
            return cube;
    return FindByName(name);
}

void MakeCube::SeledObject(const std::string& name) {
    if (BusyTime > 0.0f) return;
    // Only card cubes are tapped; any other name would act on the previous tap's fields.
    if (!IsCellName(name)) return;
    GameObject* cube = FindCube(name);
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
        CheckAddScore();
        SeledCount = 0;
        SetSeledAboveObj(0, SeledIndexRes, 1);
        RemoveSingle(cube, p);
        return;
    }
    if (SeledCount == 1) {
        if (name == SeledName0) return;
        if (IsPair(SelMode, SeledCardVal, SeledCardValRes)) {
            RemovePair(cube, p);
            return;
        }
        SeledContinueCount = 0;  // the streak is broken
        SeledContinueTime = 0.0f;
    }
    if (RemovedAlone(SelMode, SeledCardValRes)) {  // a King while another card was selected
        SeledCount = 0;
        SetSeledAboveObj(0, SeledIndexRes, 8);
        CheckAddScore();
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
    SetSeledAboveObj(0, SeledIndex, 9);
}

void MakeCube::RemovePair(GameObject* tapped, const Vector3& p) {
    SetSeledAboveObj(1, SeledIndexRes, 1);
    CheckBonusFrameObj(SeledCardFillVal, SeledCardFillValRes);
    CheckAddScore();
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
        CaleAllGroupCenter();
        SetToNewTaget(SeledGroup);
    }
    FollowRemainingCubes();
}

void MakeCube::RemoveSingle(GameObject* tapped, const Vector3& p) {
    CheckBonusFrameObj(SeledCardFillValRes, SeledCardFillValRes);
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

void MakeCube::AfterRemoval() {
    if (CardAmounts == 0) FinalDelayTime = kFinalDelaySeconds;
}

void MakeCube::FollowRemainingCubes() {
    const int g = SeledGroup;
    if (g < 0 || g >= static_cast<int>(MastObjsGroupsCenter.size()) || g >= static_cast<int>(CardAmountGroup.size()))
        return;
    // An emptied group keeps its last centre: the camera stays where the player was.
    if (CardAmountGroup[static_cast<size_t>(g)] <= 0) return;
    const Vector3 before = MastObjsGroupsCenter[static_cast<size_t>(g)];
    CaleGroupCenter(g);
    if (Distance(before, MastObjsGroupsCenter[static_cast<size_t>(g)]) > kCentreDriftMax)
        SetToNewTaget(g);
    else
        MastObjsGroupsCenter[static_cast<size_t>(g)] = before;
}

int MakeCube::GetTouchedIndexXY(const std::string& name, int /*flag*/) {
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

void MakeCube::ChangeToNewGroup(int group) {
    // Aim at what is left of the group, not at where it stood when last centred.
    CaleGroupCenter(group);
    SetToNewTaget(group);
    ChangeGroupMaterialsToNormal(group);
    ChangeGroupMaterialsToDark(group);
    SeledGroup = group;
    PlayScriptState::Sounds->Request(Sound::GroupChange);
    SeledCount = 0;
    HideMaskCube0();
    HideMaskCube1();
}

void MakeCube::SetToNewTaget(int group) {
    if (group < 0 || group >= static_cast<int>(MastObjsGroupsCenter.size())) return;
    ChangeTargetObjects(MastObjsGroupsCenter[static_cast<size_t>(group)]);
}

void MakeCube::ChangeTargetObjects(const Vector3& p) {
    if (GameObject* target = MastTargetObj.Get()) target->GetTransform().SetPosition({p.x, p.y - 4.0f, p.z});
}

int MakeCube::FoundNewTargetExist() const {
    for (int g = 0; g < DefGroupMax && g < static_cast<int>(CardAmountGroup.size()); ++g)
        if (CardAmountGroup[static_cast<size_t>(g)] > 0) return g;
    return -1;
}

template <class Fn>
void MakeCube::ForEachCubeOfGroup(int group, Fn&& fn) {
    const int n = std::min(CardDefAmounts, static_cast<int>(childCubeObjects.size()));
    for (int i = 0; i < n; ++i) {
        const auto ui = static_cast<size_t>(i);
        if (childCubeGroup[ui] != group) continue;
        if (GameObject* cube = childCubeObjects[ui].Get()) fn(cube, childCubeMaterialsIdx[ui]);
    }
}

void MakeCube::ChangeGroupMaterialsToNormal(int group) {
    ForEachCubeOfGroup(group, [this](GameObject* cube, int k) { ChangeMaterialsToNormal(cube, k); });
}

void MakeCube::ChangeGroupMaterialsToDark(int group) {
    ForEachCubeOfGroup(group, [this](GameObject* cube, int k) { ChangeMaterialsToDark(cube, k); });
}

void MakeCube::ChangeMaterialsToNormal(GameObject* cube, int faceIndex) {
    if (cube == nullptr || faceIndex < 0 || faceIndex >= CardStyleMax) return;
    const auto face =
        Resources::Load<Material>("CellMaterials/Poker/" + TabDefMeterialPoker[static_cast<size_t>(faceIndex)]);
    ForEachFaceRenderer(*cube, [&](MeshRenderer& r) { r.SetMaterial(1, face); });
}

void MakeCube::ChangeMaterialsToDark(GameObject* cube, int faceIndex) {
    if (cube == nullptr || faceIndex < 0 || faceIndex >= CardStyleMax) return;
    const auto back =
        Resources::Load<Material>(std::string("CellMaterials/PokerBack/pk_back") + (SelMode == 1 ? "2" : "0"));
    const auto face =
        Resources::Load<Material>("CellMaterials/Poker/" + TabDefMeterialPoker[static_cast<size_t>(faceIndex)]);
    ForEachFaceRenderer(*cube, [&](MeshRenderer& r) {
        r.SetMaterial(0, back);
        r.SetMaterial(1, face);
    });
}

void MakeCube::ShowMaskCube0(const Vector3& euler, const Vector3& position) {
    GameObject* mask = childCubeMask0.Get();
    if (mask == nullptr) return;
    mask->GetTransform().SetEulerAngles(euler);
    mask->GetTransform().SetPosition(position);
    mask->SetActive(true);
}

void MakeCube::HideMaskCube0() {
    if (GameObject* mask = childCubeMask0.Get()) mask->SetActive(false);
}

void MakeCube::HideMaskCube1() {
    if (GameObject* mask = childCubeMask1.Get()) mask->SetActive(false);
}

namespace {
void ReplaceEffect(ObjRef& slot, const Vector3& position) {
    if (GameObject* old = slot.Get()) Destroy(old);
    slot.Reset();
    if (const auto wave = Resources::Load<Prefab>("Playing/MyShockwave")) slot = Instantiate(*wave, position);
}
}  // namespace

void MakeCube::CreateExp0(const Vector3& position) {
    ReplaceEffect(SeledExp0, position);
}
void MakeCube::CreateExp1(const Vector3& position) {
    ReplaceEffect(SeledExp1, position);
}

void MakeCube::StartupNewRemove(GameObject* cube) {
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
