#pragma once
// UI text drawn inside the widget's RectTransform.

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/part.h"
#include "engine/render/font.h"
#include "engine/render/text_layout.h"

namespace engine {

/// What happens to a line wider than the rect: wrap onto the next line, cut it at the edge, or let it run past.
enum class HorizontalOverflow { Wrap, Truncate, Overflow };

class Text : public Part {
public:
    std::string text;
    /// Pixels (reference resolution) of one line's glyph height.
    int fontSize = 14;
    Vector4 color{0.2f, 0.2f, 0.2f, 1.0f};
    /// Where the text block sits inside the rect.
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    float lineSpacing = 1.0f;
    /// Nullptr: the renderer's default font.
    std::shared_ptr<Font> font;
    /// Off by default: labels do not swallow taps meant for what lies below (set it for tappable text).
    bool raycastTarget = false;
    bool enabled = true;

    /// How the text is laid out in its widget's `rect` (screen pixels) at the widget's `scale`.
    TextLayout LayoutIn(const Rect& rect, float scale) const;
};

}  // namespace engine
