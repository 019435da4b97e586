#pragma once
// The contract every platform backend implements: headless, desktop (GLFW + GLES) and web.
// One file set per platform; CMake picks which are built.

#include <memory>
#include <string>

namespace engine {

class Engine;

struct BackendConfig {
    int width = 1080;  ///< window or framebuffer size in pixels
    int height = 1920;
    std::string title = "Orbit Pairs";
};

class Backend {
public:
    virtual ~Backend() = default;

    /// Opens what the platform needs (window, context, audio). False when it cannot.
    virtual bool Init(const BackendConfig& config) = 0;
    /// Feeds this frame's events into the engine's input. False when the user asked to quit.
    virtual bool PumpEvents(Engine& engine) = 0;
    /// Draws the world (called from the engine's render hook).
    virtual void Render(Engine& engine) = 0;
    /// Shows the frame.
    virtual void Present() = 0;
    /// Seconds of a monotonic clock.
    virtual double Now() const = 0;
    virtual const char* Name() const = 0;
};

/// No window, no GL: tests, autoplay and CI.
std::unique_ptr<Backend> CreateHeadlessBackend();

}  // namespace engine
