#pragma once
// The drawing side of a backend: draws the engine's world (3D pass, then the screen-space UI and
// the immediate-mode labels) into the current framebuffer of a current GL context.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Engine;

class Renderer {
public:
    virtual ~Renderer() = default;
    /// Draws one frame into the bound framebuffer of `width` x `height` pixels.
    virtual void Draw(Engine& engine, int width, int height) = 0;
    /// True when the next frame may look different from the last one drawn.
    virtual bool Changed(Engine& engine) = 0;
    /// The bound framebuffer's pixels, RGBA8, bottom row first.
    virtual std::vector<std::uint8_t> ReadPixels(int width, int height) = 0;
};

/// The OpenGL ES 3 / WebGL 2 renderer; needs a current context.
std::unique_ptr<Renderer> CreateGles3Renderer();

}  // namespace engine
