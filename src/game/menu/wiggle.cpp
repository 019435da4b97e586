/*
 * Shakes a widget by writing an offset from its rest place each frame, until the time runs out.
 */
#include "game/menu/wiggle.h"

#include <cmath>

#include "engine/core/frame_clock.h"
#include "engine/scene/node.h"

using namespace engine;

void Wiggle::Restart() {
    // During a shake the widget stands off its place, so rest_ is kept.
    if (!Running()) rest_ = Owner().GetTransform().LocalPosition();
    time_ = 0.0f;
}

void Wiggle::OnUpdate() {
    if (!Running()) return;
    time_ += FrameClock::frameTime;
    if (time_ >= duration) {
        Apply(0.0f);
        time_ = -1.0f;
        return;
    }
    // Halfway through, an amplitude of 16 has faded to 8.
    const float fade = 1.0f - time_ / duration;
    Apply(amplitude * fade * std::sin(2.0f * Scalar::kPi * shakesPerSecond * time_));
}

void Wiggle::Apply(float offset) {
    Transform& t = Owner().GetTransform();
    // Somebody else placed the widget since the last frame: that is its place now.
    const Vector3 expected = rest_ + Vector3(applied_, 0.0f, 0.0f);
    if (Distance(t.LocalPosition(), expected) > 1e-3f) rest_ = t.LocalPosition();
    t.SetLocalPosition(rest_ + Vector3(offset, 0.0f, 0.0f));
    applied_ = offset;
}
