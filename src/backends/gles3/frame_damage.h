#pragma once
// Which pixels a new frame can change against the last one drawn, so the renderer redraws only
// those into the frame it keeps. Each thing a frame draws (a mesh instance, a quad) gets a hash of
// all that decides its pixels and the framebuffer box it can touch; a thing found in one frame and
// not in the other damages its box (where it was, where it is); a camera's view is part of all it
// draws. What moves every pixel at once — the framebuffer's or the screen's size, the glyph atlas
// starting over — damages the whole frame. No GL here.

#include <cstdint>
#include <utility>
#include <vector>

#include "backends/gles3/frame_builder.h"

namespace engine {

/// Pixels [x0, x1) x [y0, y1) of a framebuffer, origin at the bottom left as in GL.
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    /// Grows to hold `other` too (an empty box holds nothing).
    void Join(const PixelBox& other);
    PixelBox Intersection(const PixelBox& other) const;
    bool operator==(const PixelBox&) const = default;
};

/// What one frame draws, as far as damage goes.
struct FrameFootprint {
    int width = 0;
    int height = 0;
    std::uint64_t whole = 0;                                 ///< what changes every pixel
    std::vector<std::pair<std::uint64_t, PixelBox>> things;  ///< sorted by hash
};

/// The footprint of `frame` drawn into a `width` x `height` framebuffer; `glyphEpoch` counts the
/// times the glyph atlas started over.
FrameFootprint FootprintOf(const Frame& frame, int width, int height, std::uint64_t glyphEpoch);

/// The box to draw again to turn a framebuffer holding `before` into `after`: empty when nothing
/// changed, the whole framebuffer when `before` is of another size or another whole.
PixelBox Damage(const FrameFootprint& before, const FrameFootprint& after);

}  // namespace engine
