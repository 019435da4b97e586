#pragma once
// Where text would be drawn, without drawing it: the same layout the renderer draws (engine/
// render/text_layout.h) over glyph boxes read from the font, nothing rasterised. The state
// report measures the HUD's and the menus' texts with it.

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>

#include "engine/render/font.h"
#include "engine/render/text_layout.h"

namespace engine {

class FontRaster;

class TextMeasure {
public:
    TextMeasure();
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    /// The rectangle the glyphs of `utf8` cover when laid out in `box` (pixels, origin bottom
    /// left); nothing when no glyph would be drawn (empty text, blanks, a font without data).
    std::optional<Rect> Bounds(const Font& font, std::string_view utf8, const TextLayout& layout, const Rect& box);

private:
    const FontRaster* FaceOf(const Font& font);

    std::map<const void*, std::unique_ptr<FontRaster>> faces_;  // by the font's bytes, as the renderer keys them
    std::map<std::tuple<const FontRaster*, int, char32_t>, GlyphMetrics> glyphs_;
};

}  // namespace engine
