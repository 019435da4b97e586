#include "game/board/board_groups.h"

#include <string>

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "game/board/board_state.h"
#include "game/context/game_context.h"
#include "game/rules/cell_name.h"

using namespace engine;

void BoardGroups::FindTarget() {
    target_ = Find("MastTargetObj");
}

void BoardGroups::FindObjects() {
    for (int i = 0; i < kObjects; ++i) {
        Node* g = Find("MastObjs/Group" + std::to_string(i));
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
        if (!IsCubeInPlay(child->Name())) continue;
        sum += child->GetTransform().LocalPosition();
        ++count;
    }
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
