#pragma once
// Pictures of the running game without a display: the real renderer drawing into an offscreen
// EGL framebuffer, written as PNG files.

#include <memory>
#include <string>

namespace engine {
class Engine;
class OffscreenContext;
class Renderer;
}  // namespace engine

class OffscreenPictures {
public:
    OffscreenPictures();
    ~OffscreenPictures();

    /// Opens a `width` x `height` offscreen framebuffer and sets the engine's screen to that size.
    /// False (with the reason in Error()) when no EGL display can be had.
    bool Open(int width, int height);
    /// Draws the engine's world as it stands and writes it to `path`. False when that fails.
    bool Write(engine::Engine& eng, const std::string& path);
    /// Draws one frame without writing it (keeps the renderer's caches warm, for timings).
    void Draw(engine::Engine& eng);
    const std::string& Error() const { return error_; }
    engine::Renderer* GetRenderer() const { return renderer_.get(); }

private:
    std::unique_ptr<engine::OffscreenContext> context_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::string error_;
};
