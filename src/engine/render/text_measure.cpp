/*
 * Measures text by laying it out over computed glyph boxes and taking the bounds of what was
 * placed. Parsed faces and glyph metrics are cached for the object's lifetime, so measuring again
 * repeats only the layout.
 */
#include "engine/render/text_measure.h"

#include <vector>

#include "engine/render/font_raster.h"

namespace engine {

TextMeasure::TextMeasure() = default;
TextMeasure::~TextMeasure() = default;

const FontRaster* TextMeasure::FaceOf(const Font& font) {
    if (!font.HasData()) return nullptr;
    auto& face = faces_[font.Data().get()];
    // A font that fails to parse keeps its invalid entry, so later calls do not parse it again.
    if (face == nullptr) face = std::make_unique<FontRaster>(font);
    return face->Valid() ? face.get() : nullptr;
}

std::optional<Rect> TextMeasure::Bounds(const Font& font, std::string_view utf8, const TextLayout& layout,
                                        const Rect& box) {
    const FontRaster* face = FaceOf(font);
    if (face == nullptr) return std::nullopt;
    const GlyphSource glyphs = [this, face](int pixels, char32_t c) -> const GlyphMetrics& {
        const auto key = std::make_tuple(face, pixels, c);
        auto it = glyphs_.find(key);
        if (it != glyphs_.end()) return it->second;
        const GlyphBitmap g = face->GlyphBounds(c, static_cast<float>(pixels));
        GlyphMetrics m;
        m.advance = g.advance;
        if (!g.bitmap.Empty()) m.box = GlyphBox(g);
        // Map nodes stay put on insertion, so this reference survives later lookups.
        return glyphs_.emplace(key, m).first->second;
    };
    std::vector<PlacedGlyph> placed;
    LayOutText(*face, glyphs, utf8, layout, box, placed);
    Rect bounds;
    if (!BoundsOf(placed, bounds)) return std::nullopt;
    return bounds;
}

}  // namespace engine
