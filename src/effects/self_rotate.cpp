#include "effects/self_rotate.h"

#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"

using namespace engine;

namespace {
constexpr float kDegreesPerSecond = 10.0f;
}  // namespace

void SelfRotate::Update() {
    Transform& t = GetTransform();
    const float radians = kDegreesPerSecond * Time::deltaTime * Mathf::Deg2Rad;
    // Right-multiplied: the turn is about the object's own -forward, not the world's.
    t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(radians, -kForward));
}
