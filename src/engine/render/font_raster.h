#pragma once
// TrueType text to coverage pictures (stb_truetype behind a small API). The renderer builds its
// glyph pages with it and the card atlas letters its faces with it.
//
// Bitmaps here run top row first (as text is laid out); callers that fill a Texture flip rows.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/font.h"

namespace engine {

/// One channel of coverage, 0 clear .. 255 solid, row 0 at the TOP.
struct AlphaBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
    /// Rows from the top row down to the text's baseline.
    int baseline = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    /// Coverage at (x, y), 0 outside.
    std::uint8_t At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return alpha[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

/// Vertical metrics of a font at a pixel height, in pixels (descent is negative).
struct FontLineMetrics {
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineGap = 0.0f;
    float LineHeight() const { return ascent - descent + lineGap; }
};

/// One glyph's picture and placement: its top-left pixel sits at (pen x + xOffset, baseline +
/// yOffset), y down; the pen then moves by `advance`.
struct GlyphBitmap {
    AlphaBitmap bitmap;
    int xOffset = 0;
    int yOffset = 0;
    float advance = 0.0f;
};

/// A parsed TrueType font. Keeps the font's bytes alive; cheap to make, safe to copy around by
/// pointer. "pixelHeight" everywhere is ascent minus descent in pixels.
class FontRaster {
public:
    explicit FontRaster(const Font& font);
    ~FontRaster();
    FontRaster(const FontRaster&) = delete;
    FontRaster& operator=(const FontRaster&) = delete;

    /// The bytes parsed as a TrueType font (a font without data, or damaged data, is not).
    bool Valid() const { return impl_ != nullptr; }

    FontLineMetrics Metrics(float pixelHeight) const;
    /// Whether the font has a glyph for `codepoint` (others draw as the font's missing glyph).
    bool HasGlyph(char32_t codepoint) const;
    /// Advance of one glyph, without kerning.
    float Advance(char32_t codepoint, float pixelHeight) const;
    /// Extra advance between `left` and `right` (usually negative or 0).
    float Kerning(char32_t left, char32_t right, float pixelHeight) const;
    GlyphBitmap Glyph(char32_t codepoint, float pixelHeight) const;
    /// The same without the coverage: the bitmap's size and placement, its `alpha` empty.
    GlyphBitmap GlyphBounds(char32_t codepoint, float pixelHeight) const;
    /// Width of one line of UTF-8 text: advances plus kerning.
    float MeasureWidth(std::string_view utf8, float pixelHeight) const;
    /// One line of UTF-8 text, `ceil(ascent - descent)` rows tall with the baseline at the
    /// ascent, as wide as the advances (plus any overhang of the last glyph).
    AlphaBitmap Rasterize(std::string_view utf8, float pixelHeight) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Shorthand for FontRaster(font).Rasterize(...): empty for an unusable font.
AlphaBitmap RasterizeText(const Font& font, std::string_view utf8, float pixelHeight);

/// UTF-8 to code points; a malformed byte reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace engine
