/*
 * Keeps a local-space path and builds a world-space view from the object's current transform for
 * each query, so moving the object needs no resampling; listeners hear about changes through a
 * notification round.
 */
#include "engine/paths/path_creator.h"

#include "engine/scene/transform.h"

namespace engine {

void PathCreator::SetPath(BezierPath path) {
    path_ = std::move(path);
    NotifyPathChanged();
}

BezierPath PathCreator::WorldPath() const {
    return path_.Transformed(GetTransform().LocalToWorldMatrix());
}

Vector3 PathCreator::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
    return WorldPath().PointAtDistance(distance, end);
}

Quaternion PathCreator::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
    return WorldPath().RotationAtDistance(distance, end);
}

float PathCreator::GetClosestDistanceAlongPath(const Vector3& worldPoint) const {
    return WorldPath().ClosestDistanceToPoint(worldPoint);
}

void PathCreator::OnPathUpdated(const Object& listener, std::function<void()> fn) {
    listeners_.push_back(Listener{listener.Id(), std::move(fn)});
}

// Owners are looked up again right before each call because an earlier listener may have destroyed
// a later one. Subscriptions added during the round first run in the next.
void PathCreator::NotifyPathChanged() {
    std::erase_if(listeners_, [](const Listener& l) { return Object::Lookup(l.owner) == nullptr; });
    const auto listeners = listeners_;  // a listener may subscribe again
    for (const auto& l : listeners)
        if (Object::Lookup(l.owner) != nullptr) l.fn();
}

}  // namespace engine
