#pragma once
// Frame clock, set by the engine before the behaviours of a frame run.

namespace engine {

struct Time {
    static inline float deltaTime = 0.0f;  ///< scaled frame time, seconds
    static inline float unscaledDeltaTime = 0.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float time = 0.0f;                  ///< scaled time since start
    static inline float realtimeSinceStartup = 0.0f;  ///< unscaled; simulated in headless runs
    static inline float timeScale = 1.0f;
    static inline int frameCount = 0;
};

}  // namespace engine
