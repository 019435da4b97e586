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
// Sizes are rasterised within this range; larger text scales its quads.
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 160;
constexpr int kPad = 1;

}  // namespace

GlyphCache::GlyphCache() : pixels_(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0) {
    // A solid texel at (0, 0) for anything that wants a plain colour from this atlas.
    pixels_[0] = 255;
    dirtyFirst_ = 0;
    dirtyLast_ = 1;
}

GlyphCache::~GlyphCache() = default;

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

bool GlyphCache::Reserve(int w, int h, int& x, int& y) {
    if (w + 2 * kPad > kAtlasSize || h + 2 * kPad > kAtlasSize) return false;
    if (shelfX_ + w + kPad > kAtlasSize) {
        shelfY_ += shelfHeight_ + kPad;
        shelfX_ = 1;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPad > kAtlasSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPad;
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
    if (!glyph.bitmap.Empty() && Reserve(w, h, ax, ay)) {
        // The bitmap runs top row first; the atlas keeps row 0 at the bottom.
        for (int r = 0; r < h; ++r)
            std::copy_n(glyph.bitmap.alpha.data() + static_cast<size_t>(r) * static_cast<size_t>(w), w,
                        pixels_.data() + static_cast<size_t>(ay + h - 1 - r) * kAtlasSize + static_cast<size_t>(ax));
        dirtyFirst_ = std::min(dirtyFirst_, ay);
        dirtyLast_ = std::max(dirtyLast_, ay + h);
        const float inv = 1.0f / static_cast<float>(kAtlasSize);
        g.box = Rect{static_cast<float>(glyph.xOffset), static_cast<float>(-(glyph.yOffset + h)), static_cast<float>(w),
                     static_cast<float>(h)};
        g.uv = Rect{static_cast<float>(ax) * inv, static_cast<float>(ay) * inv, static_cast<float>(w) * inv,
                    static_cast<float>(h) * inv};
    }
    return glyphs_.emplace(key, g).first->second;
}

std::pair<int, int> GlyphCache::TakeDirtyRows() {
    if (dirtyFirst_ >= dirtyLast_) return {0, 0};
    const std::pair<int, int> rows{dirtyFirst_, dirtyLast_};
    dirtyFirst_ = kAtlasSize;
    dirtyLast_ = 0;
    return rows;
}

void GlyphCache::TrimIfFull() {
    if (shelfY_ < kAtlasSize * 7 / 8) return;
    glyphs_.clear();
    std::fill(pixels_.begin() + 1, pixels_.end(), std::uint8_t{0});
    shelfX_ = 1;
    shelfY_ = 1;
    shelfHeight_ = 0;
    dirtyFirst_ = 0;
    dirtyLast_ = kAtlasSize;
}

void GlyphCache::Layout(const Font& font, std::string_view utf8, const TextLayout& layout, const Rect& box,
                        std::vector<GlyphQuad>& out) {
    Face* face = FaceOf(font);
    if (face == nullptr || utf8.empty() || !(layout.pixelHeight > 0.5f) || !std::isfinite(layout.pixelHeight)) return;
    Sizing size;
    size.face = face;
    size.raster = std::clamp(static_cast<int>(std::lround(layout.pixelHeight)), kMinPixels, kMaxPixels);
    size.scale = layout.pixelHeight / static_cast<float>(size.raster);
    const FontLineMetrics metrics = face->raster->Metrics(static_cast<float>(size.raster));
    size.ascent = metrics.ascent * size.scale;
    size.descent = metrics.descent * size.scale;
    size.lineHeight = metrics.LineHeight() * size.scale * layout.lineSpacing;

    const std::u32string text = DecodeUtf8(utf8);
    std::vector<Line> lines;
    BreakLines(size, text, layout.wrapWidth, lines);
    PlaceLines(size, text, lines, layout, box, out);
}

float GlyphCache::AdvanceOf(const Sizing& size, char32_t c, char32_t next) {
    float a = GlyphOf(*size.face, size.raster, c).advance * size.scale;
    if (next != 0) a += size.face->raster->Kerning(c, next, static_cast<float>(size.raster)) * size.scale;
    return a;
}

// Lines at newlines and, past `wrapWidth` when it is set, at the last space that fits.
void GlyphCache::BreakLines(const Sizing& size, const std::u32string& text, float wrapWidth, std::vector<Line>& lines) {
    size_t begin = 0;
    while (begin <= text.size()) {
        size_t end = begin;
        float width = 0.0f;
        size_t lastSpace = SIZE_MAX;
        float widthAtSpace = 0.0f;
        while (end < text.size() && text[end] != U'\n') {
            const char32_t next = end + 1 < text.size() ? text[end + 1] : 0;
            const float a = AdvanceOf(size, text[end], next == U'\n' ? 0 : next);
            if (wrapWidth > 0.0f && width + a > wrapWidth && end > begin) {
                if (lastSpace != SIZE_MAX) {
                    end = lastSpace;
                    width = widthAtSpace;
                }
                break;
            }
            if (text[end] == U' ') {
                lastSpace = end;
                widthAtSpace = width;
            }
            width += a;
            ++end;
        }
        lines.push_back(Line{begin, end, width});
        if (end >= text.size()) break;
        begin = end + 1;  // skip the newline or the space the line broke at
    }
}

// The block of lines placed in the box as the anchor says, each line aligned within the block.
void GlyphCache::PlaceLines(const Sizing& size, const std::u32string& text, const std::vector<Line>& lines,
                            const TextLayout& layout, const Rect& box, std::vector<GlyphQuad>& out) {
    const float k = size.scale;
    float blockWidth = 0.0f;
    for (const Line& l : lines) blockWidth = std::max(blockWidth, l.width);
    const float blockHeight = size.lineHeight * static_cast<float>(lines.size() - 1) + (size.ascent - size.descent);

    const int column = static_cast<int>(layout.anchor) % 3;  // left, centre, right
    const int row = static_cast<int>(layout.anchor) / 3;     // upper, middle, lower
    const float top = row == 0   ? box.y + box.h
                      : row == 1 ? box.y + box.h * 0.5f + blockHeight * 0.5f
                                 : box.y + blockHeight;
    const float blockLeft = column == 0   ? box.x
                            : column == 1 ? box.x + box.w * 0.5f - blockWidth * 0.5f
                                          : box.x + box.w - blockWidth;
    const float snap = k == 1.0f ? 1.0f : 0.0f;  // whole pixels keep small text crisp
    float baseline = top - size.ascent;
    for (const Line& l : lines) {
        float pen = blockLeft;
        if (layout.alignment == TextAlignment::Center) pen += (blockWidth - l.width) * 0.5f;
        if (layout.alignment == TextAlignment::Right) pen += blockWidth - l.width;
        const float y = snap > 0.0f ? std::round(baseline) : baseline;
        for (size_t i = l.begin; i < l.end; ++i) {
            const Glyph& g = GlyphOf(*size.face, size.raster, text[i]);
            const float x = snap > 0.0f ? std::round(pen) : pen;
            if (g.box.w > 0.0f) {
                const Rect quad{x + g.box.x * k, y + g.box.y * k, g.box.w * k, g.box.h * k};
                if (layout.cutRight > 0.0f && quad.x + quad.w > layout.cutRight) break;
                out.push_back(GlyphQuad{quad, g.uv});
            }
            pen += AdvanceOf(size, text[i], i + 1 < l.end ? text[i + 1] : 0);
        }
        baseline -= size.lineHeight;
    }
}

}  // namespace engine
