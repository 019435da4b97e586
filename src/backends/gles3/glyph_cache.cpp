/*
 * Turns text into quads that sample one shared atlas of rasterised glyphs. Layout finds the font's
 * face and hands the layout code a callback; that callback rasterises a glyph on first use, packs
 * it into the atlas in left-to-right shelves and remembers its uv. Changed rows gather in a dirty
 * range that TakeDirtyRows hands over and empties. TrimIfFull throws all glyphs away and raises
 * the epoch, so quads laid out before it must not be drawn with the atlas that follows.
 */
#include "backends/gles3/glyph_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/font_raster.h"

namespace engine {

struct GlyphCache::Face {
    std::unique_ptr<FontRaster> raster;
};

namespace {
constexpr int kGlyphPad = 1;

}  // namespace

GlyphCache::GlyphCache() : pixels_(static_cast<size_t>(kFirstSize) * kFirstSize, 0) {
    // A solid texel at (0, 0) for anything that wants a plain colour from this atlas.
    pixels_[0] = 255;
    dirtyFirst_ = 0;
    dirtyLast_ = 1;
}

GlyphCache::~GlyphCache() = default;

// Faces are keyed by the address of the font's data, so fonts sharing the data share a face. A
// font that fails to parse is stored as null, which keeps the warning to one per key.
GlyphCache::Face* GlyphCache::FaceOf(const Font& font) {
    if (!font.HasData()) return nullptr;
    const void* key = font.Data().get();
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second.get();
    auto face = std::make_unique<Face>();
    face->raster = std::make_unique<FontRaster>(font);
    if (!face->raster->Valid()) {
        Log::Warning("render", "font " + font.Name() + " is not a TrueType font; its text is not drawn");
        faces_[key] = nullptr;
        return nullptr;
    }
    Face* raw = face.get();
    faces_[key] = std::move(face);
    return raw;
}

// Fills the current shelf, then opens a new one above its tallest glyph. In an empty atlas a 10x12
// glyph lands at (1, 1), the next starts at x = 12, and the next shelf would start at y = 14.
bool GlyphCache::Reserve(int w, int h, int& x, int& y) {
    // Larger than the largest atlas: it will never fit, so no reason to grow.
    if (w + 2 * kGlyphPad > kMaxSize || h + 2 * kGlyphPad > kMaxSize) return false;
    if (shelfX_ + w + kGlyphPad > size_) {
        shelfY_ += shelfHeight_ + kGlyphPad;
        shelfX_ = 1;
        shelfHeight_ = 0;
    }
    if (w + 2 * kGlyphPad > size_ || shelfY_ + h + kGlyphPad > size_) {
        overflowed_ = true;
        return false;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kGlyphPad;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

const GlyphCache::Glyph& GlyphCache::GlyphOf(Face& face, int pixelHeight, char32_t codepoint) {
    const auto key = std::make_tuple(&face, pixelHeight, codepoint);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;

    Glyph g;
    const float px = static_cast<float>(pixelHeight);
    const GlyphBitmap glyph = face.raster->Glyph(codepoint, px);
    g.advance = glyph.advance;
    const int w = glyph.bitmap.width;
    const int h = glyph.bitmap.height;
    int ax = 0;
    int ay = 0;
    // A glyph without pixels or room is still cached with its advance, so the text keeps its
    // spacing and the glyph is not rasterised again before a trim.
    if (!glyph.bitmap.Empty() && Reserve(w, h, ax, ay)) {
        // The bitmap runs top row first; the atlas keeps row 0 at the bottom.
        for (int r = 0; r < h; ++r)
            std::copy_n(glyph.bitmap.alpha.data() + static_cast<size_t>(r) * static_cast<size_t>(w), w,
                        pixels_.data() + static_cast<size_t>(ay + h - 1 - r) * static_cast<size_t>(size_) +
                            static_cast<size_t>(ax));
        dirtyFirst_ = std::min(dirtyFirst_, ay);
        dirtyLast_ = std::max(dirtyLast_, ay + h);
        const float inv = 1.0f / static_cast<float>(size_);
        g.box = GlyphBox(glyph);
        g.uv = Rect{static_cast<float>(ax) * inv, static_cast<float>(ay) * inv, static_cast<float>(w) * inv,
                    static_cast<float>(h) * inv};
    }
    return glyphs_.emplace(key, g).first->second;
}

std::pair<int, int> GlyphCache::TakeDirtyRows() {
    if (dirtyFirst_ >= dirtyLast_) return {0, 0};
    const std::pair<int, int> rows{dirtyFirst_, dirtyLast_};
    dirtyFirst_ = size_;
    dirtyLast_ = 0;
    return rows;
}

void GlyphCache::TrimIfFull() {
    if (!overflowed_ && shelfY_ < size_ * 7 / 8) return;
    glyphs_.clear();
    ++epoch_;
    overflowed_ = false;
    if (size_ < kMaxSize) {
        size_ *= 2;
        pixels_.assign(static_cast<size_t>(size_) * static_cast<size_t>(size_), 0);
        pixels_[0] = 255;
    } else {
        // Starts at the second byte to keep the solid texel.
        std::fill(pixels_.begin() + 1, pixels_.end(), std::uint8_t{0});
    }
    shelfX_ = 1;
    shelfY_ = 1;
    shelfHeight_ = 0;
    dirtyFirst_ = 0;
    dirtyLast_ = size_;
}

void GlyphCache::Layout(const Font& font, std::string_view utf8, const TextLayout& layout, const Rect& box,
                        std::vector<GlyphQuad>& out) {
    Face* face = FaceOf(font);
    if (face == nullptr) return;
    placed_.clear();
    const GlyphSource glyphs = [this, face](int pixels, char32_t c) -> const GlyphMetrics& {
        return GlyphOf(*face, pixels, c);
    };
    LayOutText(*face->raster, glyphs, utf8, layout, box, placed_);
    // Every glyph placed is one of this cache's own.
    for (const PlacedGlyph& p : placed_) out.push_back(GlyphQuad{p.box, static_cast<const Glyph*>(p.glyph)->uv});
}

}  // namespace engine
