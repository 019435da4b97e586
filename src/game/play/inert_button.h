#pragma once
// Button behaviour that scenes may carry; its handler does nothing.

#include "engine/scene/behaviour.h"

class InertButton : public engine::Behaviour {
public:
    void OnStart() override {}

    // button handlers
    void OnButton() {}
};
