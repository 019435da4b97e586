/*
 * Draws the world once at the current screen size, reads the pixels back, optionally averages them
 * down and writes a PNG. The renderer comes from the backend, and a backend without one gives an
 * error and no picture.
 */
#include "app/screenshot.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "backends/gles3/png_writer.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/runtime/backend.h"
#include "engine/runtime/engine.h"

namespace {
// RGBA rows, averaged over s × s blocks.
std::vector<std::uint8_t> Shrink(const std::vector<std::uint8_t>& px, int w, int h, int s) {
    // Whole blocks only: with w = 1280 and s = 3 the output is 426 wide and the last two columns
    // are dropped.
    const int ow = w / s;
    const int oh = h / s;
    std::vector<std::uint8_t> out(static_cast<size_t>(ow) * static_cast<size_t>(oh) * 4);
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < s; ++dy)
                    for (int dx = 0; dx < s; ++dx)
                        sum += px[(static_cast<size_t>(y * s + dy) * static_cast<size_t>(w) +
                                   static_cast<size_t>(x * s + dx)) *
                                      4 +
                                  static_cast<size_t>(c)];
                // Integer division rounds down: for s = 2, the values 10, 11, 12 and 14 sum to 47
                // and give 11.
                out[(static_cast<size_t>(y) * static_cast<size_t>(ow) + static_cast<size_t>(x)) * 4 +
                    static_cast<size_t>(c)] = static_cast<std::uint8_t>(sum / (s * s));
            }
    return out;
}
}  // namespace

bool WriteScreenshot(engine::Backend& backend, engine::Engine& eng, const std::string& path, int shrink) {
    engine::Renderer* renderer = backend.GetRenderer();
    if (renderer == nullptr) {
        engine::Log::Error("picture", std::string("no picture: the ") + backend.Name() + " backend draws nothing");
        return false;
    }
    const int w = engine::Screen::width;
    const int h = engine::Screen::height;
    renderer->Draw(eng, w, h);
    auto pixels = renderer->ReadPixels(w, h);
    if (shrink > 1) pixels = Shrink(pixels, w, h, shrink);
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // The size must match the buffer: a shrink of 1 or less left the pixels alone, so it divides
    // by 1 here, which also avoids dividing by zero.
    if (!engine::WritePng(path, w / std::max(shrink, 1), h / std::max(shrink, 1), pixels)) {
        engine::Log::Error("picture", "cannot write the picture " + path);
        return false;
    }
    return true;
}

std::string DemoPicturePath(const std::string& name) {
    // A relative name lands under build/; an absolute one replaces that folder, as path joining
    // does.
    return (std::filesystem::path("build") / name).string();
}
