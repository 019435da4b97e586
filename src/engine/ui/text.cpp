/*
 * Turns a text's settings into a TextLayout for one rect and scale; a scale of zero or less counts
 * as 1.
 */
#include "engine/ui/text.h"

namespace engine {

TextLayout Text::LayoutIn(const Rect& rect, float scale) const {
    TextLayout layout;
    layout.pixelHeight = static_cast<float>(fontSize) * (scale > 0.0f ? scale : 1.0f);
    layout.anchor = alignment;
    // Anchors run three to a row, so the remainder is the column.
    layout.alignment = static_cast<TextAlignment>(static_cast<int>(alignment) % 3);
    layout.lineSpacing = lineSpacing;
    if (horizontalOverflow == HorizontalOverflow::Wrap) layout.wrapWidth = rect.w;
    if (horizontalOverflow == HorizontalOverflow::Truncate) layout.cutRight = rect.x + rect.w;
    return layout;
}

}  // namespace engine
