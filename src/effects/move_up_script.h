#pragma once
// Rises toward a point 200 units above where it started, after a delay and for its move time;
// the object is removed once delay and move time are over (at once with the default values).

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

class MoveUpScript : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    engine::Vector3 NewPosition{0.0f};
    engine::Vector3 OrgPosition{0.0f};
    float Speed = 2.5f;
    float MoveTime = 0.0f;
    float DelayTime = 0.1f;
};
