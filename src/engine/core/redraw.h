#pragma once
// Why the frame being ticked must be drawn. Whatever changes the picture over time says so in
// each frame it runs (tweens, particles, the hint marker, camera motion, adverts, the menu's
// decoration): Redraw::Animate(). The engine adds input, the backends the window's own asks
// (exposed, resized) and a caller a forced draw. Engine::DecideDraw reads the reasons once a
// frame; with none, the renderer's own look at the picture has the last word, so a change
// nobody announced (a text set by a timer) still shows.

#include <cstdint>

namespace engine {

class Redraw {
public:
    enum Reason : std::uint32_t {
        kNone = 0,
        kInput = 1u << 0,      ///< input arrived this frame
        kAnimation = 1u << 1,  ///< something moves: draw, and keep the frames coming
        kWindow = 1u << 2,     ///< the window or canvas was exposed, resized or shown again
        kForced = 1u << 3,     ///< a caller wants this frame drawn (a picture, a scripted shot)
        kScene = 1u << 4,      ///< a scene was loaded
        kChanged = 1u << 5,    ///< none of the above, but the picture differs from the last one drawn
    };

    /// Something on screen moves in this frame.
    static void Animate() { pending_ |= kAnimation; }
    /// Adds `reasons` to the frame being gathered.
    static void Request(std::uint32_t reasons) { pending_ |= reasons; }
    /// A timed change is due in `seconds` of real time (a countdown's next digit): an idle
    /// loop wakes by then. The earliest of a frame's asks counts.
    static void WakeIn(float seconds) {
        if (seconds < wakeIn_) wakeIn_ = seconds > 0.0f ? seconds : 0.0f;
    }

    /// The reasons gathered so far this frame.
    static std::uint32_t Pending() { return pending_; }
    /// Seconds until the earliest timed change asked for this frame; a large number for none.
    static float NextWake() { return wakeIn_; }

    /// Starts gathering a new frame's reasons (the engine, after deciding).
    static void Clear() {
        pending_ = kNone;
        wakeIn_ = kNoWake;
    }

    static constexpr float kNoWake = 1.0e9f;

private:
    static inline std::uint32_t pending_ = kNone;
    static inline float wakeIn_ = kNoWake;
};

}  // namespace engine
