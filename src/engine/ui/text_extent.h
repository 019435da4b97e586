#pragma once
// Where a UI text's glyphs go: the block the renderer lays the text out in (advances and line
// heights, as the glyph layout places them), and the largest font size whose block fits a rect.
// Layout checks and fitting read these; the renderer draws with the same rules.

#include "engine/render/screen.h"

namespace engine {

class Text;

/// The text's block inside `box` (screen pixels, origin bottom left) when one font unit is
/// `pixelsPerUnit` pixels: wrapped or cut as its overflow says, placed as its alignment says.
/// Zero-sized at the anchor for empty text; without a usable font, measured as a fixed-width one.
Rect TextExtent(const Text& text, const Rect& box, float pixelsPerUnit);
/// The same for a text on its own widget (its RectTransform and scale); empty without a rect.
Rect TextExtent(const Text& text);

/// The largest font size from `largest` down to `smallest` whose block fits inside `box` (for
/// wrapped text: the lines' height too); `smallest` when none does.
int FittingFontSize(const Text& text, const Rect& box, float pixelsPerUnit, int largest, int smallest);

}  // namespace engine
