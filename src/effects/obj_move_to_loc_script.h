#pragma once
// Once switched on, waits its delay and then moves (local) toward NewPos while its move time
// lasts. It may stop short of NewPos; it never removes its object.

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

class ObjMoveToLocScript : public engine::Behaviour {
public:
    void Update() override;

    engine::Vector3 NewPos{0.0f};  // local target
    float Speed = 200.0f;
    float MoveTime = 0.0f;
    float DelayTime = 0.5f;
    bool StartFlag = false;
};
