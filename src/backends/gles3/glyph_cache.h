#pragma once
// Glyphs of TrueType fonts rasterised on demand (FontRaster) into one single-channel atlas, per
// font and pixel size, and text laid out into glyph quads. No GL here: the renderer uploads the
// atlas rows that changed.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/screen.h"

namespace engine {

/// One glyph quad in layout pixels (y up) and its atlas uv (v up, row 0 at the bottom).
struct GlyphQuad {
    Rect box;
    Rect uv;
};

/// How a block of text is placed.
struct TextLayout {
    float pixelHeight = 14.0f;  ///< ascent to descent, pixels
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 1.0f;
    float wrapWidth = 0.0f;  ///< > 0: break lines at spaces to stay within it
    float cutRight = 0.0f;   ///< > 0: drop glyphs that pass this x (truncation)
};

class GlyphCache {
public:
    static constexpr int kAtlasSize = 1024;

    GlyphCache();
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    /// Lays `utf8` out inside `box` (its corner and size in pixels, origin bottom left) as the
    /// anchor says; appends the quads. For a point anchor pass a box of zero size.
    void Layout(const Font& font, std::string_view utf8, const TextLayout& layout, const Rect& box,
                std::vector<GlyphQuad>& out);

    /// The atlas, kAtlasSize squared, one byte per pixel, row 0 at the bottom.
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    /// Rows [first, last) changed since the last call; empty when none.
    std::pair<int, int> TakeDirtyRows();
    /// Forgets every glyph when the atlas is nearly full (call between frames).
    void TrimIfFull();

private:
    struct Glyph {
        Rect box;  ///< relative to the pen on the baseline, pixels, y up
        Rect uv;
        float advance = 0.0f;
    };
    struct Face;
    Face* FaceOf(const Font& font);
    const Glyph& GlyphOf(Face& face, int pixelHeight, char32_t codepoint);
    bool Reserve(int w, int h, int& x, int& y);

    // layout
    /// A layout's face at its raster size; `scale` sizes the quads past the raster range.
    struct Sizing {
        Face* face = nullptr;
        int raster = 0;
        float scale = 1.0f;
        float ascent = 0.0f;
        float descent = 0.0f;
        float lineHeight = 0.0f;
    };
    /// A line as a [begin, end) range of the decoded text, with its width.
    struct Line {
        size_t begin;
        size_t end;
        float width;
    };
    float AdvanceOf(const Sizing& size, char32_t c, char32_t next);
    void BreakLines(const Sizing& size, const std::u32string& text, float wrapWidth, std::vector<Line>& lines);
    void PlaceLines(const Sizing& size, const std::u32string& text, const std::vector<Line>& lines,
                    const TextLayout& layout, const Rect& box, std::vector<GlyphQuad>& out);

    std::vector<std::uint8_t> pixels_;
    std::map<const void*, std::unique_ptr<Face>> faces_;
    std::map<std::tuple<const Face*, int, char32_t>, Glyph> glyphs_;
    int shelfX_ = 1;
    int shelfY_ = 1;
    int shelfHeight_ = 0;
    int dirtyFirst_ = kAtlasSize;
    int dirtyLast_ = 0;
};

}  // namespace engine
