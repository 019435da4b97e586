#pragma once
// A short side-to-side shake of a widget: the answer to a tap it refuses (a locked level). It
// moves the widget's local x about where the widget stands; when the layout moves the widget
// meanwhile, the shake goes on about the new place.

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"

class Wiggle : public engine::Behaviour {
public:
    float duration = 0.45f;   ///< seconds
    float amplitude = 16.0f;  ///< local units at the start; dies away to 0
    float shakesPerSecond = 7.0f;

    /// Starts the shake again from the widget's place now.
    void Restart();
    bool Running() const { return time_ >= 0.0f; }

    void OnUpdate() override;

private:
    void Apply(float offset);

    float time_ = -1.0f;
    engine::Vector3 rest_{0.0f};
    float applied_ = 0.0f;
};
