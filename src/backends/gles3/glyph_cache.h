#pragma once
// Glyphs of TrueType fonts rasterised on demand (FontRaster) into one single-channel atlas, per
// font and pixel size, and text laid out (engine/render/text_layout.h) into glyph quads. No GL
// here: the renderer uploads the atlas rows that changed.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/screen.h"
#include "engine/render/text_layout.h"

namespace engine {

/// One glyph quad in layout pixels (y up) and its atlas uv (v up, row 0 at the bottom).
struct GlyphQuad {
    Rect box;
    Rect uv;
};

class GlyphCache {
public:
    /// The atlas starts small (a level shows a few dozen letters) and doubles when it fills.
    static constexpr int kFirstSize = 512;
    static constexpr int kMaxSize = 1024;

    GlyphCache();
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    /// Lays `utf8` out inside `box` (its corner and size in pixels, origin bottom left) as the
    /// anchor says; appends the quads. For a point anchor pass a box of zero size.
    void Layout(const Font& font, std::string_view utf8, const TextLayout& layout, const Rect& box,
                std::vector<GlyphQuad>& out);

    /// The atlas, Size() squared, one byte per pixel, row 0 at the bottom; its texel (0, 0) is
    /// solid, for plain colours (read it at uv (0, 0)).
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    int Size() const { return size_; }
    /// Rows [first, last) changed since the last call; empty when none.
    std::pair<int, int> TakeDirtyRows();
    /// When the atlas is nearly full, or a glyph found no room: forgets every glyph, in an atlas
    /// twice the size while it may grow (call between frames).
    void TrimIfFull();
    /// A glyph found no room since the last trim: it is not drawn until the next frame.
    bool Overflowed() const { return overflowed_; }
    /// How many times the atlas started over: quads of an earlier epoch may show other glyphs.
    std::uint64_t Epoch() const { return epoch_; }

private:
    /// Its atlas uv beside what the layout needs.
    struct Glyph : GlyphMetrics {
        Rect uv;
    };
    struct Face;
    Face* FaceOf(const Font& font);
    const Glyph& GlyphOf(Face& face, int pixelHeight, char32_t codepoint);
    bool Reserve(int w, int h, int& x, int& y);

    int size_ = kFirstSize;
    bool overflowed_ = false;
    std::vector<std::uint8_t> pixels_;
    std::map<const void*, std::unique_ptr<Face>> faces_;
    std::map<std::tuple<const Face*, int, char32_t>, Glyph> glyphs_;
    int shelfX_ = 1;
    int shelfY_ = 1;
    int shelfHeight_ = 0;
    int dirtyFirst_ = kMaxSize;
    int dirtyLast_ = 0;
    std::uint64_t epoch_ = 0;
    std::vector<PlacedGlyph> placed_;  // one layout's glyphs, kept for its capacity
};

}  // namespace engine
