#pragma once
// Drifts toward a world point at 1.5 units a second, starting in its second frame, for as long
// as it lives. It never removes its object.

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

class FreeMoveScript : public engine::Behaviour {
public:
    void Update() override;

    engine::Vector3 NewPosition{0.0f};  // world target

private:
    float MoveTime = 0.0f;
};
