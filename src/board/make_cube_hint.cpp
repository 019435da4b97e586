// Hints: find a removable pair (or a lone King in Pyramid mode) and mark it; the shuffle.

#include <string>
#include <utility>
#include <vector>

#include "board/cell_name.h"
#include "board/make_cube.h"
#include "board/pairing_rule.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/scene/world.h"
#include "state/play_state.h"
#include "state/selection_state.h"

using namespace engine;

namespace {
constexpr float kHintSeconds = 10.5f;
constexpr float kHintLockSeconds = 0.15f;
constexpr float kReshuffleLockSeconds = 1.2f;

GameObject* GroupObject(int group) {
    if (group < 0 || group >= static_cast<int>(MakeCube::MastObjsGroups.size())) return nullptr;
    return MakeCube::MastObjsGroups[static_cast<size_t>(group)].Get();
}

// Value of a cube still in play, or 0 for anything else under a group.
int PlayValue(const GameObject& cube) {
    if (!IsCubeInPlay(cube.Name())) return 0;
    const auto cell = ParseCellName(cube.Name());
    return cell ? cell->value : 0;
}

void DestroyMarker(ObjRef& marker) {
    if (GameObject* m = marker.Get()) Destroy(m);
    marker.Reset();
}

// A hint marker over `cube`, turned like it.
ObjRef CreateMarker(const GameObject& cube) {
    const auto prefab = Resources::Load<Prefab>("BasePokerOrg/pk__hint");
    if (prefab == nullptr) {
        Log::Warning("board", "missing template BasePokerOrg/pk__hint");
        return {};
    }
    GameObject* marker = Instantiate(*prefab, cube.GetTransform().Position(), Vector3(270.0f, 0.0f, 0.0f));
    if (marker != nullptr) marker->GetTransform().SetEulerAngles(cube.GetTransform().EulerAngles());
    return marker;
}
}  // namespace

void MakeCube::SetHint(int /*ignored*/) {
    if (BusyTime > 0.0f || ShowHintTime > 0.0f) return;
    const int group = FindHint();
    if (group < 0) return;  // nothing to show, and no hint used
    if (group != SeledGroup) ChangeToNewGroup(group);

    DestroyMarker(childCubeHint0);
    if (const GameObject* cube = HintObj0.Get()) childCubeHint0 = CreateMarker(*cube);
    DestroyMarker(childCubeHint1);
    if (FindHintOneCount == 2) {
        if (const GameObject* cube = HintObj1.Get()) childCubeHint1 = CreateMarker(*cube);
    }

    HideMaskCube0();
    HideMaskCube1();
    SeledContinueCount = 0;  // a hint breaks the streak
    SeledContinueTime = 0.0f;
    if (MenuScriptState::HintCount > 0) MenuScriptState::HintCount -= 1;
    PlayScriptState::Sounds->RequestInstead(Sound::Hint, {Sound::GroupChange});  // over the group-change sound
    SeledCount = 0;
    ShowHintTime = kHintSeconds;
    BusyTime = kHintLockSeconds;
}

// The current group first, then every group by number; a pair before a lone King.
int MakeCube::FindHint() {
    HintObj0.Reset();
    HintObj1.Reset();
    auto tryGroup = [this](int g) {
        if (FindHintOneGroup(g)) {
            FindHintOneCount = 2;
            return true;
        }
        if (FindHintOneGroupK(g)) {
            FindHintOneCount = 1;
            return true;
        }
        return false;
    };
    if (SeledGroup >= 0 && tryGroup(SeledGroup)) return SeledGroup;
    for (int h = 0; h < DefGroupMax; ++h)
        if (tryGroup(h)) return h;
    FindHintOneCount = 0;
    return -1;
}

// The first removable pair of the group in child order.
bool MakeCube::FindHintOneGroup(int group) {
    const GameObject* g = GroupObject(group);
    if (g == nullptr) return false;
    const int n = g->ChildCount();
    for (int i = 0; i < n; ++i) {
        GameObject* a = g->GetChild(i);
        const int va = PlayValue(*a);
        if (va == 0) continue;
        for (int j = 0; j < n; ++j) {
            GameObject* b = g->GetChild(j);
            const int vb = PlayValue(*b);
            if (vb == 0 || b->Name() == a->Name()) continue;
            if (!IsPair(SelMode, va, vb)) continue;
            HintObj0 = a;
            HintObj1 = b;
            return true;
        }
    }
    return false;
}

// The group's first card that the mode removes alone: a King in Pyramid, none in Matching.
bool MakeCube::FindHintOneGroupK(int group) {
    const GameObject* g = GroupObject(group);
    if (g == nullptr) return false;
    for (int i = 0; i < g->ChildCount(); ++i) {
        GameObject* cube = g->GetChild(i);
        if (!RemovedAlone(SelMode, PlayValue(*cube))) continue;
        HintObj0 = cube;
        HintObj1 = cube;
        return true;
    }
    return false;
}

// Cancels selection, hint markers and the streak, then deals the faces of the cubes in play
// again and uses up one shuffle.
void MakeCube::SetReshuffle(int /*ignored*/) {
    if (BusyTime > 0.0f) return;
    BusyTime = kReshuffleLockSeconds;
    HideMaskCube0();
    HideMaskCube1();
    SeledCount = 0;
    DestroyMarker(childCubeHint0);
    DestroyMarker(childCubeHint1);
    SeledContinueCount = 0;
    SeledContinueTime = 0.0f;

    RedealFaces();
    // The hint that was showing marked faces that have moved: let the player ask again.
    if (ShowHintTime > 0.0f) ShowHintTime = 0.001f;
    if (MenuScriptState::ShuffleCount > 0) MenuScriptState::ShuffleCount -= 1;
    PlayScriptState::Sounds->Request(Sound::Reshuffle);
}

void MakeCube::RedealFaces() {
    for (int g = 0; g < DefGroupMax; ++g) {
        GameObject* group = GroupObject(g);
        if (group == nullptr) continue;
        std::vector<std::pair<GameObject*, int>> cubes;  // cube and its cell index
        std::vector<int> faces;
        for (int c = 0; c < group->ChildCount(); ++c) {
            GameObject* cube = group->GetChild(c);
            if (!IsCubeInPlay(cube->Name())) continue;
            const auto cell = ParseCellName(cube->Name());
            if (!cell || FindTabDefIdx(cell->fillValue) < 0) continue;
            cubes.emplace_back(cube, cell->index);
            faces.push_back(cell->fillValue);
        }
        // Fisher-Yates over the group's own faces: the same cards, in other places.
        for (size_t i = faces.size(); i > 1; --i)
            std::swap(faces[i - 1], faces[static_cast<size_t>(Random::Range(0, static_cast<int>(i)))]);
        for (size_t k = 0; k < cubes.size(); ++k) {
            auto [cube, index] = cubes[k];
            const int faceIndex = FindTabDefIdx(faces[k]);
            cube->SetName(MakeCellName(index, faces[k]));
            if (index >= 0 && index < static_cast<int>(childCubeMaterialsIdx.size()))
                childCubeMaterialsIdx[static_cast<size_t>(index)] = faceIndex;
            ChangeMaterialsToDark(cube, faceIndex);
        }
    }
}
