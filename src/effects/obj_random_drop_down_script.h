#pragma once
// Falls for one second at a random speed of 5 to 7 after a random delay of 0.3 to 0.75 s, so
// that a group of such objects drops in a staggered way; each is removed when its second is over.

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

class ObjRandomDropDownScript : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    engine::Vector3 NewPosition{0.0f};
    engine::Vector3 OrgPosition{0.0f};
    float Speed = 2.0f;
    float MoveTime = 0.0f;

private:
    float DelayTime = 0.5f;
};
