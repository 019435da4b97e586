#pragma once
// Frame clock, set by the engine before the behaviours of a frame run.

namespace engine {

struct FrameClock {
    static inline float frameTime = 0.0f;  ///< scaled frame time, seconds
    static inline float realFrameTime = 0.0f;
    static inline float fixedStepTime = 0.02f;
    static inline float gameTime = 0.0f;  ///< scaled time since start
    static inline float realTime = 0.0f;  ///< unscaled; simulated in headless runs
    static inline float speed = 1.0f;
    static inline int frameIndex = 0;
};

}  // namespace engine
