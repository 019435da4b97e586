#pragma once
// Spins its object slowly, 10 degrees a second, about its own back axis.

#include "platform/core/behaviour.h"

class SelfRotate : public engine::Behaviour {
public:
    void Update() override;
};
