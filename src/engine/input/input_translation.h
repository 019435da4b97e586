#pragma once
// What the desktop and the web backends share when they turn their events into the engine's
// input snapshot: event points into engine pixels, the count of events seen, and the release
// that came in the same frame as its press, handed over a frame later so that the game sees the
// press and the release apart.

#include <cstdint>
#include <optional>

#include "engine/core/math.h"

namespace engine {

class Input;

class InputTranslation {
public:
    /// Events seen so far; the driver draws a frame when this moved.
    std::uint64_t EventCount() const { return events_; }

    /// The size the events are measured in and the framebuffer's size in pixels; they differ on
    /// high-density screens. Counts as an event.
    void SetSizes(double eventWidth, double eventHeight, int pixelWidth, int pixelHeight);
    /// An event point (origin top left) in engine pixels (origin bottom left).
    Vector2 ToPixels(double x, double y) const;

protected:
    explicit InputTranslation(Input& input) : input_(input) {}

    void CountEvent() { ++events_; }
    /// A press; a release still held from this frame is handed over first (a second click).
    void PressAt(const Vector2& p);
    /// A release, held for the next frame when its press came in this one.
    void ReleaseAt(const Vector2& p);
    /// Hands over a held release, if any.
    void HandOverHeldRelease();

    Input& input_;

private:
    double scaleX_ = 1.0;
    double scaleY_ = 1.0;
    int pixelHeight_ = 0;
    std::optional<Vector2> heldRelease_;
    std::uint64_t events_ = 0;
};

}  // namespace engine
