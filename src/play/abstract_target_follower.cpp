/*
 * Runs a follow step at the tick chosen in m_UpdateType and keeps a target for it. The three
 * update methods each compare the type, so at most one of them leads to RunFollowStep, which looks
 * for a target if needed and then calls the derived FollowTarget. A search that finds nothing
 * leaves the old target in place.
 */
#include "play/abstract_target_follower.h"

#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

using namespace engine;

namespace {

// An inactive object ends the search of its whole subtree, so a match below an active root is
// itself active in the hierarchy. A parent is tested before its children.
GameObject* FindActiveTagged(GameObject& object, std::string_view tag) {
    if (!object.ActiveSelf()) return nullptr;
    if (object.Tag() == tag) return &object;
    for (int i = 0; i < object.ChildCount(); ++i)
        if (GameObject* found = FindActiveTagged(*object.GetChild(i), tag)) return found;
    return nullptr;
}

}  // namespace

void AbstractTargetFollower::Start() {
    if (NeedsTarget()) FindAndTargetPlayer();
}

void AbstractTargetFollower::FixedUpdate() {
    if (m_UpdateType == UpdateType::FixedUpdate) RunFollowStep(Time::fixedDeltaTime);
}

void AbstractTargetFollower::LateUpdate() {
    if (m_UpdateType == UpdateType::LateUpdate) RunFollowStep(Time::deltaTime);
}

void AbstractTargetFollower::ManualUpdate() {
    if (m_UpdateType == UpdateType::ManualUpdate) RunFollowStep(Time::deltaTime);
}

void AbstractTargetFollower::SetTarget(GameObject* newTarget) {
    m_Target = newTarget;
}

void AbstractTargetFollower::FindAndTargetPlayer() {
    if (!Engine::Exists()) return;
    // The world has no look-up by tag; a depth-first walk of the roots finds the same object.
    for (const auto& root : Engine::Current().GetWorld().Roots()) {
        if (GameObject* player = FindActiveTagged(*root, "Player")) {
            // Goes through the virtual SetTarget, so a derived class that overrides it also learns
            // of automatic targets.
            SetTarget(player);
            return;
        }
    }
}

// A deactivated target counts as lost, just like a destroyed one. With m_AutoTargetPlayer off, the
// target is left alone even when it is null.
bool AbstractTargetFollower::NeedsTarget() const {
    if (!m_AutoTargetPlayer) return false;
    const GameObject* target = m_Target.Get();
    return target == nullptr || !target->ActiveInHierarchy();
}

// FollowTarget is called even when the search found nothing, so overrides must handle a null
// target.
void AbstractTargetFollower::RunFollowStep(float deltaTime) {
    if (NeedsTarget()) FindAndTargetPlayer();
    FollowTarget(deltaTime);
}
