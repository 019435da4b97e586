#pragma once
// Overlap probe: while the play scene's check window is open, marks cubes that lie inside one
// another and reports their cell names on screen.

#include <array>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "game/context/board_state.h"

class OverlapProbe : public engine::Behaviour, public OverlapProbeState {
public:
    static constexpr int kMaxCountedOverlaps = 10;

    std::array<engine::NodeRef, 100> childCubeMask{};
    engine::Quaternion quatAng{1.0f, 0.0f, 0.0f, 0.0f};

private:
    /// The probe's trigger volumes take part in physics only while the window is open: outside
    /// it no report is handled, and a board of a thousand probes would cost every step.
    void EnableTriggers(bool on);
    bool triggersOn_ = true;

    void OnStart() override;
    void OnUpdate() override;
    void OnOverlap(engine::Collider& other) override;
    void OnContact(engine::Collider& other) override;
};
