// PLACEHOLDER renderer: clears the window to a calm blue-grey and draws nothing else, so the
// window backend runs before the real OpenGL ES 3 renderer arrives in this folder. Replace this
// file with the renderer; nothing else depends on it.

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

#include "platform/backend/renderer.h"

namespace engine {
namespace {

class PlaceholderRenderer final : public Renderer {
public:
    void Draw(Engine&, int width, int height) override {
        glViewport(0, 0, width, height);
        glClearColor(0.18f, 0.22f, 0.28f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawn_ = true;
    }
    // One picture is all it ever draws.
    bool Changed(Engine&) override { return !drawn_; }
    std::vector<std::uint8_t> ReadPixels(int width, int height) override {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        if (pixels.empty()) return pixels;
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // GL reads bottom row first; the contract is top row first.
        const std::size_t row = static_cast<std::size_t>(width) * 4;
        for (int y = 0; y < height / 2; ++y)
            std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                             pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                             pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
        return pixels;
    }

private:
    bool drawn_ = false;
};

}  // namespace

std::unique_ptr<Renderer> CreateGles3Renderer() {
    return std::make_unique<PlaceholderRenderer>();
}

}  // namespace engine
