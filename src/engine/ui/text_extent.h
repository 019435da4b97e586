#pragma once
// Where a UI text's glyphs go, and the largest font size whose glyphs fit a rect. Measured with
// TextMeasure, so fitting, the state report and the renderer share one layout.

#include "engine/render/screen.h"

namespace engine {

class Text;

/// The text's block inside `box` (screen pixels, origin bottom left) when one font unit is
/// `pixelsPerUnit` pixels: wrapped or cut as its overflow says, placed as its alignment says.
/// The rectangle the drawn glyphs cover; zero-sized at the anchor for empty text or no usable font.
Rect TextExtent(const Text& text, const Rect& box, float pixelsPerUnit);
/// The same for a text on its own widget (its RectTransform and scale); empty without a rect.
Rect TextExtent(const Text& text);

/// The largest font size from `largest` down to `smallest` whose block fits inside `box` (for
/// wrapped text: every line); `smallest` when none does.
int FittingFontSize(const Text& text, const Rect& box, float pixelsPerUnit, int largest, int smallest);

}  // namespace engine
