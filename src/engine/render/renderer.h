#pragma once
// What draws the world of a backend with a screen. One implementation (backend/gles3/) serves
// the desktop and the web; headless has none.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Engine;

class Renderer {
public:
    virtual ~Renderer() = default;

    /// Draws the current frame of `engine` into the bound framebuffer of `width` x `height` pixels.
    virtual void Draw(Engine& engine, int width, int height) = 0;
    /// True when the next frame may differ from the last one drawn; the window backend skips
    /// drawing (and presenting) otherwise.
    virtual bool Changed(Engine& engine) = 0;
    /// The pixels of the last drawn frame, RGBA8, top row first.
    virtual std::vector<std::uint8_t> ReadPixels(int width, int height) = 0;
};

/// What the renderer may assume of the framebuffer it draws into (the target).
struct RendererOptions {
    /// The target holds what was drawn into it until drawn over (an offscreen framebuffer, a
    /// window whose swaps preserve the back buffer): a frame draws again only what changed, there.
    /// Otherwise the renderer keeps the frame in a framebuffer of its own and copies it whole to
    /// the target each frame, so the target needs neither depth nor multisampling.
    bool targetKeepsPixels = false;
    /// Samples a pixel of the renderer's own framebuffer (0: no multisampling).
    int samples = 0;
};

/// The OpenGL ES 3.0 / WebGL 2 renderer. Needs a current context.
std::unique_ptr<Renderer> CreateGles3Renderer(const RendererOptions& options = {});

}  // namespace engine
