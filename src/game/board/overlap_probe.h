#pragma once
// Overlap probe: while the play scene's check window is open, marks cubes that lie inside one
// another where they rest and reports their cell names on screen. The probes of one board share a tally; the
// board connects each cube's probe to it as the cube is made.

#include <array>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

struct LevelPlay;

/// What the probes of one board share: the level's check window and alert text, and the
/// overlaps counted so far.
struct OverlapReports {
    explicit OverlapReports(LevelPlay& level) : play(level) {}
    LevelPlay& play;
    int counted = 0;

    bool WindowOpen() const;
};

class OverlapProbe : public engine::Behaviour {
public:
    static constexpr int kMaxCountedOverlaps = 10;

    /// Connects the probes on the parts of `cube` to `reports`; a probe left unconnected
    /// never reports.
    static void ConnectCube(engine::Node& cube, OverlapReports& reports);
    void Connect(OverlapReports& reports) { reports_ = &reports; }

private:
    /// The overlap markers, one a counted report.
    std::array<engine::NodeRef, kMaxCountedOverlaps> markers_{};
    /// The probe's trigger volumes take part in physics only while the window is open: outside
    /// it no report is handled, and a board of a thousand probes would cost every step.
    void EnableTriggers(bool on);
    bool WindowOpen() const { return reports_ != nullptr && reports_->WindowOpen(); }
    bool triggersOn_ = true;
    OverlapReports* reports_ = nullptr;

    void OnStart() override;
    void OnUpdate() override;
    void OnOverlap(engine::Collider& other) override;
    void OnContact(engine::Collider& other) override;
};
