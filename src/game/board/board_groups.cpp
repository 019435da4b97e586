#include "game/board/board_groups.h"

#include <string>

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "game/context/board_state.h"
#include "game/rules/cell_name.h"

using namespace engine;

void BoardGroups::FindTarget() {
    target_ = Find("MastTargetObj");
}

void BoardGroups::FindObjects() {
    BoardState::cubeRoot = Find("MastObjs");
    for (int i = 0; i < kObjects; ++i) {
        Node* g = Find("MastObjs/Group" + std::to_string(i));
        BoardState::groupObjects[static_cast<size_t>(i)] = g;
        if (g == nullptr) continue;
        g->GetTransform().SetLocalPosition(Vector3(0.0f));
        g->GetTransform().SetLocalEulerAngles(Vector3(0.0f));  // groups carry no rotation
    }
}

Node* BoardGroups::Object(int group) {
    if (group < 0 || group >= kObjects) return nullptr;
    return BoardState::groupObjects[static_cast<size_t>(group)].Get();
}

void BoardGroups::ComputeAllCentres() {
    for (int g = 0; g < BoardState::DefGroupMax && g < static_cast<int>(BoardState::groupObjects.size()); ++g)
        ComputeCentre(g);
}

void BoardGroups::ComputeCentre(int g) {
    if (g < 0 || g >= static_cast<int>(BoardState::groupObjects.size())) return;
    Node* group = BoardState::groupObjects[static_cast<size_t>(g)].Get();
    if (group == nullptr) return;
    Vector3 sum(0.0f);
    int count = 0;
    for (int c = 0; c < group->ChildCount(); ++c) {
        const Node* child = group->GetChild(c);
        if (!IsCubeInPlay(child->Name())) continue;
        sum += child->GetTransform().LocalPosition();
        ++count;
    }
    const Vector3 average = count > 0 ? sum / static_cast<float>(count) : Vector3(0.0f, 3.0f, 0.0f);
    BoardState::groupCentres[static_cast<size_t>(g)] = average + group->GetTransform().LocalPosition();
}

void BoardGroups::AimAt(int group) {
    if (group < 0 || group >= static_cast<int>(BoardState::groupCentres.size())) return;
    AimAtPoint(BoardState::groupCentres[static_cast<size_t>(group)]);
}

void BoardGroups::AimAtPoint(const Vector3& p) {
    if (Node* target = target_.Get()) target->GetTransform().SetPosition({p.x, p.y - 4.0f, p.z});
}

int BoardGroups::FirstWithCards() {
    for (int g = 0; g < BoardState::DefGroupMax && g < static_cast<int>(BoardState::CardAmountGroup.size()); ++g)
        if (BoardState::CardAmountGroup[static_cast<size_t>(g)] > 0) return g;
    return -1;
}
