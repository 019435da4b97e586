/*
 * Finds the rectangle a text's glyphs cover and searches for a font size that fits a box. Both go
 * through Extent, which builds the layout with Text::LayoutIn, puts in the size to try and has
 * TextMeasure bound the glyphs. The text itself is never changed, so the caller applies the size
 * found.
 */
#include "engine/ui/text_extent.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/render/text_measure.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

// An empty or unmeasurable text: a point where its block would be anchored.
Rect AnchorPoint(TextAnchor anchor, const Rect& box) {
    const int column = static_cast<int>(anchor) % 3;
    const int row = static_cast<int>(anchor) / 3;
    // Row 0 is the top and y grows upward: row 0 gives box.y + box.h, row 2 gives box.y.
    return {box.x + box.w * 0.5f * static_cast<float>(column), box.y + box.h * (1.0f - 0.5f * static_cast<float>(row)),
            0.0f, 0.0f};
}

Rect Extent(const Text& text, const Font* font, TextMeasure& measure, const Rect& box, float pixelsPerUnit,
            int fontSize) {
    TextLayout layout = text.LayoutIn(box, pixelsPerUnit);
    // LayoutIn used the text's own fontSize; this replaces it with the size being tried.
    layout.pixelHeight = static_cast<float>(fontSize) * (pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f);
    if (font == nullptr) return AnchorPoint(text.alignment, box);
    const std::optional<Rect> glyphs = measure.Bounds(*font, text.text, layout, box);
    return glyphs ? *glyphs : AnchorPoint(text.alignment, box);
}

std::shared_ptr<Font> FontOf(const Text& text) {
    if (text.font != nullptr && text.font->HasData()) return text.font;
    return Resources::Load<Font>(kDefaultFontPath);
}

bool Inside(const Rect& inner, const Rect& outer) {
    // Half a pixel of overhang on each side still counts as fitting.
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

}  // namespace

Rect TextExtent(const Text& text, const Rect& box, float pixelsPerUnit) {
    TextMeasure measure;
    return Extent(text, FontOf(text).get(), measure, box, pixelsPerUnit, text.fontSize);
}

Rect TextExtent(const Text& text) {
    const RectTransform* rect = text.Owner().GetPart<RectTransform>();
    if (rect == nullptr) return {};
    // A mirrored widget has a negative scale, while the glyph height needs its magnitude.
    return TextExtent(text, rect->WorldRect(), std::abs(text.Owner().GetTransform().LossyScale().y));
}

int FittingFontSize(const Text& text, const Rect& box, float pixelsPerUnit, int largest, int smallest) {
    const std::shared_ptr<Font> font = FontOf(text);
    TextMeasure measure;
    // Tries sizes downward one by one. `smallest` is returned unmeasured, also when `largest` is
    // not above it.
    for (int size = largest; size > smallest; --size)
        if (Inside(Extent(text, font.get(), measure, box, pixelsPerUnit, size), box)) return size;
    return smallest;
}

}  // namespace engine
