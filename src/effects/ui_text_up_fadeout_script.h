#pragma once
// Floating label: after its delay rises 120 pixels a second (local) for its life time, then
// rests until the destroy it asked for at start takes it away. The colour stays as it is.

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

class UiTextUpFadeoutScript : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    float Speed = 0.1f;  // kept for the scenes that set it; the rise has a fixed speed
    float LifeTime = 1.0f;
    float DelayTime = 0.3f;

private:
    engine::Vector3 NewPosition{0.0f};
    engine::Vector3 OrgPosition{0.0f};
};
