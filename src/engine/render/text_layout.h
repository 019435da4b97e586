#pragma once
// Text laid out into glyph boxes: lines broken at newlines and, when wrapping, at spaces, the
// block placed in a box as its anchor says. The renderer draws what this lays out and the state
// report measures it, so the two cannot drift apart. Where a glyph's shape comes from is the
// caller's: the renderer's glyph atlas, or TextMeasure.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/screen.h"

namespace engine {

class FontRaster;
struct GlyphBitmap;

/// How a block of text is placed.
struct TextLayout {
    float pixelHeight = 14.0f;  ///< ascent to descent, pixels
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 1.0f;
    float wrapWidth = 0.0f;  ///< > 0: break lines at spaces to stay within it
    float cutRight = 0.0f;   ///< > 0: drop glyphs that pass this x (truncation)
};

/// A glyph as the layout needs it: its box relative to the pen on the baseline (pixels, y up)
/// and how far it moves the pen. A glyph with an empty box (a space) draws nothing.
struct GlyphMetrics {
    Rect box;
    float advance = 0.0f;
};

/// The box of a rasterised glyph relative to the pen on the baseline, y up.
Rect GlyphBox(const GlyphBitmap& glyph);

/// One glyph placed: its box in layout pixels (origin bottom left) and the metrics it came from.
struct PlacedGlyph {
    Rect box;
    const GlyphMetrics* glyph = nullptr;
};

/// The glyph of `codepoint` rasterised at `rasterPixels`; the reference must stay valid until
/// the layout returns.
using GlyphSource = std::function<const GlyphMetrics&(int rasterPixels, char32_t codepoint)>;

/// Lays `utf8` out inside `box` (corner and size in pixels, origin bottom left) as `layout` says
/// and appends the glyphs that draw. Text is rasterised between 4 and 160 pixels; larger or
/// smaller text scales the boxes. For a point anchor pass a box of zero size.
void LayOutText(const FontRaster& face, const GlyphSource& glyphs, std::string_view utf8, const TextLayout& layout,
                const Rect& box, std::vector<PlacedGlyph>& out);

/// The smallest rectangle holding every box; nothing for no glyphs.
bool BoundsOf(const std::vector<PlacedGlyph>& glyphs, Rect& bounds);

}  // namespace engine
