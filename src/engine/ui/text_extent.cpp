#include "engine/ui/text_extent.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/render/font_raster.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

// The glyph layout rasterises at a whole pixel size in this range and scales the quads beyond it.
constexpr int kMinRaster = 4;
constexpr int kMaxRaster = 160;

struct Measure {
    const FontRaster* raster = nullptr;  // nullptr: a fixed-width stand-in
    int size = 0;
    float scale = 1.0f;

    float Advance(char32_t c, char32_t next) const {
        if (raster == nullptr) return 0.6f * static_cast<float>(size) * scale;
        float a = raster->Advance(c, static_cast<float>(size));
        if (next != 0) a += raster->Kerning(c, next, static_cast<float>(size));
        return a * scale;
    }
};

struct Block {
    float width = 0.0f;
    float height = 0.0f;
};

// Lines broken at newlines and, past `wrapWidth` when it is set, at the last space that fits.
Block Lay(const Measure& m, const std::u32string& text, float wrapWidth, float lineSpacing, float cutWidth) {
    FontLineMetrics metrics{0.8f * static_cast<float>(m.size), -0.2f * static_cast<float>(m.size), 0.0f};
    if (m.raster != nullptr) metrics = m.raster->Metrics(static_cast<float>(m.size));
    const float ascent = metrics.ascent * m.scale;
    const float descent = metrics.descent * m.scale;
    const float lineHeight = metrics.LineHeight() * m.scale * lineSpacing;
    Block block;
    int lines = 0;
    size_t begin = 0;
    while (begin <= text.size()) {
        size_t end = begin;
        float width = 0.0f;
        size_t lastSpace = SIZE_MAX;
        float widthAtSpace = 0.0f;
        while (end < text.size() && text[end] != U'\n') {
            const char32_t next = end + 1 < text.size() ? text[end + 1] : 0;
            const float a = m.Advance(text[end], next == U'\n' ? 0 : next);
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
        block.width = std::max(block.width, cutWidth > 0.0f ? std::min(width, cutWidth) : width);
        ++lines;
        if (end >= text.size()) break;
        begin = end + 1;
    }
    block.height = lineHeight * static_cast<float>(lines - 1) + (ascent - descent);
    return block;
}

Rect Place(const Block& block, TextAnchor anchor, const Rect& box) {
    const int column = static_cast<int>(anchor) % 3;
    const int row = static_cast<int>(anchor) / 3;
    const float top = row == 0   ? box.y + box.h
                      : row == 1 ? box.y + box.h * 0.5f + block.height * 0.5f
                                 : box.y + block.height;
    const float left = column == 0   ? box.x
                       : column == 1 ? box.x + box.w * 0.5f - block.width * 0.5f
                                     : box.x + box.w - block.width;
    return {left, top - block.height, block.width, block.height};
}

Rect Extent(const Text& text, const FontRaster* raster, const Rect& box, float pixelsPerUnit, int fontSize) {
    const float pixels = static_cast<float>(fontSize) * (pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f);
    Measure m;
    m.raster = raster;
    m.size = std::clamp(static_cast<int>(std::lround(pixels)), kMinRaster, kMaxRaster);
    m.scale = pixels / static_cast<float>(m.size);
    if (text.text.empty()) return Place(Block{}, text.alignment, box);
    const float wrap = text.horizontalOverflow == HorizontalOverflow::Wrap ? box.w : 0.0f;
    const float cut = text.horizontalOverflow == HorizontalOverflow::Truncate ? box.w : 0.0f;
    return Place(Lay(m, DecodeUtf8(text.text), wrap, text.lineSpacing, cut), text.alignment, box);
}

std::shared_ptr<Font> FontOf(const Text& text) {
    if (text.font != nullptr && text.font->HasData()) return text.font;
    return Resources::Load<Font>(kDefaultFontPath);
}

bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

}  // namespace

Rect TextExtent(const Text& text, const Rect& box, float pixelsPerUnit) {
    const std::shared_ptr<Font> font = FontOf(text);
    if (font == nullptr || !font->HasData()) return Extent(text, nullptr, box, pixelsPerUnit, text.fontSize);
    const FontRaster raster(*font);
    return Extent(text, raster.Valid() ? &raster : nullptr, box, pixelsPerUnit, text.fontSize);
}

Rect TextExtent(const Text& text) {
    const RectTransform* rect = text.Owner().GetPart<RectTransform>();
    if (rect == nullptr) return {};
    return TextExtent(text, rect->WorldRect(), std::abs(text.Owner().GetTransform().LossyScale().y));
}

int FittingFontSize(const Text& text, const Rect& box, float pixelsPerUnit, int largest, int smallest) {
    const std::shared_ptr<Font> font = FontOf(text);
    std::unique_ptr<FontRaster> raster;
    if (font != nullptr && font->HasData()) raster = std::make_unique<FontRaster>(*font);
    const FontRaster* usable = raster != nullptr && raster->Valid() ? raster.get() : nullptr;
    for (int size = largest; size > smallest; --size)
        if (Inside(Extent(text, usable, box, pixelsPerUnit, size), box)) return size;
    return smallest;
}

}  // namespace engine
