#pragma once
// The step several movers share: wait out the delay, then move toward a world target for the
// move time.

#include "platform/core/math.h"
#include "platform/scene/transform.h"

inline void StepDelayedMove(engine::Transform& t, float& delay, float& moveTime, const engine::Vector3& target,
                            float speed, float dt) {
    if (delay > 0.0f) {
        delay -= dt;
        return;
    }
    if (moveTime <= 0.0f) return;
    moveTime -= dt;
    t.SetPosition(engine::MoveTowards(t.Position(), target, speed * dt));
}
