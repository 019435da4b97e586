/*
 * Turns a UTF-8 string into positioned glyph boxes, with y pointing up. LayOutText picks a raster
 * size and a scale, decodes the text and has BreakLines split it into ranges; PlaceLines then
 * anchors the block in the box and appends one quad per visible glyph. Both passes measure with
 * Sizing::AdvanceOf, so line widths and pen positions agree on advances and kerning. GlyphBox and
 * BoundsOf are helpers for a glyph's box about its origin and for the extent of a placed run.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/font_raster.h"

namespace engine {
namespace {

// Sizes are rasterised within this range; larger text scales its boxes.
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 160;

// A layout's face at its raster size; `scale` sizes the boxes past the raster range.
struct Sizing {
    const FontRaster* face = nullptr;
    const GlyphSource* glyphs = nullptr;
    int raster = 0;
    float scale = 1.0f;
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineHeight = 0.0f;

    // PlaceLines stores the address of this result, so the glyph source must keep its metrics in
    // place for as long as the placed glyphs are used.
    const GlyphMetrics& Glyph(char32_t c) const { return (*glyphs)(raster, c); }
    // `next` is 0 at the end of a line, which leaves kerning out. Both values are measured at the
    // raster size and then scaled.
    float AdvanceOf(char32_t c, char32_t next) const {
        float a = Glyph(c).advance * scale;
        if (next != 0) a += face->Kerning(c, next, static_cast<float>(raster)) * scale;
        return a;
    }
};

// A line as a [begin, end) range of the decoded text, with its width.
struct Line {
    size_t begin;
    size_t end;
    float width;
};

// Lines at newlines and, past `wrapWidth` when it is set, at the last space that fits.
void BreakLines(const Sizing& size, const std::u32string& text, float wrapWidth, std::vector<Line>& lines) {
    size_t begin = 0;
    // The <= lets text ending in a newline produce a last empty line, and empty text one empty
    // line, so `lines` is never left empty.
    while (begin <= text.size()) {
        size_t end = begin;
        float width = 0.0f;
        size_t lastSpace = SIZE_MAX;
        float widthAtSpace = 0.0f;
        while (end < text.size() && text[end] != U'\n') {
            const char32_t next = end + 1 < text.size() ? text[end + 1] : 0;
            const float a = size.AdvanceOf(text[end], next == U'\n' ? 0 : next);
            if (wrapWidth > 0.0f && width + a > wrapWidth && end > begin) {
                if (lastSpace != SIZE_MAX) {
                    // Goes back to the last space. With advances of 10 and wrapWidth 35, "ab cde"
                    // overflows at "c"; the line becomes "ab" with width 20, and the next begins
                    // at "c".
                    end = lastSpace;
                    width = widthAtSpace;
                }
                break;
            }
            if (text[end] == U' ') {
                lastSpace = end;
                // Taken before the space's own advance is added, so a trailing space does not
                // shift centred or right-aligned lines.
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
void PlaceLines(const Sizing& size, const std::u32string& text, const std::vector<Line>& lines,
                const TextLayout& layout, const Rect& box, std::vector<PlacedGlyph>& out) {
    const float k = size.scale;
    float blockWidth = 0.0f;
    for (const Line& l : lines) blockWidth = std::max(blockWidth, l.width);
    // Line spacing counts only between lines. With line height 24, ascent 16 and descent -4, three
    // lines take 48 + 20 = 68. Needs at least one line, or size() - 1 wraps.
    const float blockHeight = size.lineHeight * static_cast<float>(lines.size() - 1) + (size.ascent - size.descent);

    // Relies on the anchor values running row by row from upper left: 5 gives column 2 and row 1,
    // the middle right.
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
        // Only the drawn position is rounded; `baseline` and `pen` keep their fractions, so
        // rounding errors do not add up along the text.
        const float y = snap > 0.0f ? std::round(baseline) : baseline;
        for (size_t i = l.begin; i < l.end; ++i) {
            const GlyphMetrics& g = size.Glyph(text[i]);
            const float x = snap > 0.0f ? std::round(pen) : pen;
            // Glyphs without a box, such as a space, emit no quad but still move the pen.
            if (g.box.w > 0.0f) {
                const Rect quad{x + g.box.x * k, y + g.box.y * k, g.box.w * k, g.box.h * k};
                // A glyph crossing the limit is dropped whole and ends its line; later lines are
                // still placed.
                if (layout.cutRight > 0.0f && quad.x + quad.w > layout.cutRight) break;
                out.push_back(PlacedGlyph{quad, &g});
            }
            pen += size.AdvanceOf(text[i], i + 1 < l.end ? text[i + 1] : 0);
        }
        baseline -= size.lineHeight;
    }
}

}  // namespace

// Appends to `out` without clearing it, and leaves it untouched when the face, text or height is
// unusable.
void LayOutText(const FontRaster& face, const GlyphSource& glyphs, std::string_view utf8, const TextLayout& layout,
                const Rect& box, std::vector<PlacedGlyph>& out) {
    if (!face.Valid() || utf8.empty() || !(layout.pixelHeight > 0.5f) || !std::isfinite(layout.pixelHeight)) return;
    Sizing size;
    size.face = &face;
    size.glyphs = &glyphs;
    size.raster = std::clamp(static_cast<int>(std::lround(layout.pixelHeight)), kMinPixels, kMaxPixels);
    // Height 320 is rasterised at 160 with scale 2, and 20.4 at 20 with scale 1.02. Whole heights
    // from 4 to 160 give exactly 1, which turns on pixel snapping in PlaceLines.
    size.scale = layout.pixelHeight / static_cast<float>(size.raster);
    const FontLineMetrics metrics = face.Metrics(static_cast<float>(size.raster));
    size.ascent = metrics.ascent * size.scale;
    size.descent = metrics.descent * size.scale;
    size.lineHeight = metrics.LineHeight() * size.scale * layout.lineSpacing;

    const std::u32string text = DecodeUtf8(utf8);
    std::vector<Line> lines;
    BreakLines(size, text, layout.wrapWidth, lines);
    PlaceLines(size, text, lines, layout, box, out);
}

// Flips the bitmap's downward y offset to y up: yOffset -12 with height 14 gives y = -2, so the
// box runs from 2 below the baseline to 12 above.
Rect GlyphBox(const GlyphBitmap& glyph) {
    const float w = static_cast<float>(glyph.bitmap.width);
    const float h = static_cast<float>(glyph.bitmap.height);
    return Rect{static_cast<float>(glyph.xOffset), -(static_cast<float>(glyph.yOffset) + h), w, h};
}

// Returns false for an empty list and leaves `bounds` as it was. Starting from the first box, not
// from zero, keeps the origin out of the result.
bool BoundsOf(const std::vector<PlacedGlyph>& glyphs, Rect& bounds) {
    if (glyphs.empty()) return false;
    float x0 = glyphs[0].box.x;
    float y0 = glyphs[0].box.y;
    float x1 = x0 + glyphs[0].box.w;
    float y1 = y0 + glyphs[0].box.h;
    for (const PlacedGlyph& g : glyphs) {
        x0 = std::min(x0, g.box.x);
        y0 = std::min(y0, g.box.y);
        x1 = std::max(x1, g.box.x + g.box.w);
        y1 = std::max(y1, g.box.y + g.box.h);
    }
    bounds = Rect{x0, y0, x1 - x0, y1 - y0};
    return true;
}

}  // namespace engine
