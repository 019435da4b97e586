/*
 * Keeps track of where each group of cubes sits, so that the camera can be aimed at a group and
 * frame it. The group nodes and their centres are stored in the shared board state, while cube
 * places, angles and group numbers are read from the cube table. FindObjects has to fill the nodes
 * before a centre can be computed, and aiming uses the centre computed last, so a moved group or
 * removed cube shows there only after ComputeCentre runs again.
 */
#include "game/board/board_groups.h"

#include <algorithm>
#include <string>

#include "engine/physics/physics.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "game/board/board_state.h"
#include "game/board/cube_table.h"
#include "game/context/game_context.h"
#include "game/rules/cell_name.h"

using namespace engine;

namespace {
// Half the size of a cube's solid box, as its collider has it; every cube of a board is alike.
Vector3 HalfBox(const Node& cube) {
    for (const BoxCollider* box : cube.FindParts<BoxCollider>())
        if (!box->isTrigger) return box->size * 0.5f;
    return Vector3(0.5f);
}
}  // namespace

void BoardGroups::FindTarget() {
    target_ = Find("MastTargetObj");
}

void BoardGroups::FindObjects() {
    for (int i = 0; i < kObjects; ++i) {
        Node* g = Find("MastObjs/Group" + std::to_string(i));
        // A missing group is stored as null too, so no node of an earlier search stays behind.
        state_.groupObjects[static_cast<size_t>(i)] = g;
        if (g == nullptr) continue;
        g->GetTransform().SetLocalPosition(Vector3(0.0f));
        g->GetTransform().SetLocalEulerAngles(Vector3(0.0f));  // groups carry no rotation
    }
}

Node* BoardGroups::Object(int group) const {
    if (group < 0 || group >= kObjects) return nullptr;
    return state_.groupObjects[static_cast<size_t>(group)].Get();
}

void BoardGroups::ComputeAllCentres() {
    for (int g = 0; g < context_.play.groupCount && g < static_cast<int>(state_.groupObjects.size()); ++g)
        ComputeCentre(g);
}

void BoardGroups::ComputeCentre(int g) {
    if (g < 0 || g >= static_cast<int>(state_.groupObjects.size())) return;
    Node* group = state_.groupObjects[static_cast<size_t>(g)].Get();
    if (group == nullptr) return;
    Vector3 sum(0.0f);
    int count = 0;
    for (int c = 0; c < group->ChildCount(); ++c) {
        const Node* child = group->GetChild(c);
        // A cube taken out of play may still be a child until the frame ends, so its name decides.
        if (!IsCubeInPlay(child->Name())) continue;
        sum += child->GetTransform().LocalPosition();
        ++count;
    }
    // Cubes at (1, 2, 0) and (3, 4, 0) in a group at (10, 0, 0) give (12, 3, 0). The count test
    // also avoids dividing by zero.
    const Vector3 average = count > 0 ? sum / static_cast<float>(count) : Vector3(0.0f, 3.0f, 0.0f);
    state_.groupCentres[static_cast<size_t>(g)] = average + group->GetTransform().LocalPosition();
}

void BoardGroups::AimAt(int group) {
    if (group < 0 || group >= static_cast<int>(state_.groupCentres.size())) return;
    AimAtPoint(state_.groupCentres[static_cast<size_t>(group)]);
}

void BoardGroups::AimAtPoint(const Vector3& p) {
    if (Node* target = target_.Get()) target->GetTransform().SetPosition({p.x, p.y - 4.0f, p.z});
}

int BoardGroups::FirstWithCards() const {
    for (int g = 0; g < context_.play.groupCount && g < static_cast<int>(state_.cardsLeftInGroup.size()); ++g)
        if (state_.cardsLeftInGroup[static_cast<size_t>(g)] > 0) return g;
    return -1;
}

void BoardGroups::AppendCubeBoxes(int group, std::vector<Obb>& out) const {
    const int n = std::min(cubes_.count, cubes_.Room());
    // Negative means not measured yet; the first cube in play sets it for the rest.
    Vector3 half(-1.0f);
    for (int i = 0; i < n; ++i) {
        const auto ui = static_cast<size_t>(i);
        if (cubes_.groups[ui] != group) continue;
        const Node* cube = cubes_.objects[ui].Get();
        if (cube == nullptr || !IsCubeInPlay(cube->Name())) continue;
        if (half.x < 0.0f) half = HalfBox(*cube);
        const Transform& t = cube->GetTransform();
        Obb box;
        // During the fly-in the node's own transform is not yet the landing place, so the table's
        // values are used.
        box.center = state_.flyInDone ? t.Position() : cubes_.places[ui];
        box.rotation = state_.flyInDone ? t.Rotation() : QuaternionFromEuler(cubes_.angles[ui]);
        box.halfExtents = half;
        out.push_back(box);
    }
}
