// The one place stb_truetype is compiled (static, so nothing of it leaks into other objects).

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/font_raster.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wpedantic"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {

// A parsed font. stb_truetype's info points into the file's bytes without owning them, so data
// must keep them alive for as long as info is used.
struct FontRaster::Impl {
    Font::Bytes data;
    stbtt_fontinfo info{};
};

// Leaves impl_ null when there is no data or parsing fails. The other methods check for that and
// answer with zeros or empty bitmaps, so a bad font needs no special handling by callers.
FontRaster::FontRaster(const Font& font) {
    if (!font.HasData()) return;
    auto impl = std::make_unique<Impl>();
    impl->data = font.Data();
    const unsigned char* bytes = impl->data->data();
    // Index 0 picks the first font when the bytes are a collection; a negative offset means no
    // font was recognised.
    const int offset = stbtt_GetFontOffsetForIndex(bytes, 0);
    if (offset < 0 || stbtt_InitFont(&impl->info, bytes, offset) == 0) {
        Log::Warning("render", "font " + font.Name() + ": not a TrueType font");
        return;
    }
    impl_ = std::move(impl);
}

FontRaster::~FontRaster() = default;

namespace {
// Factor from font units to pixels that makes ascent to descent span pixelHeight. With ascent 1500
// and descent -500, 20 pixels gives 20 / 2000 = 0.01. Negative heights count as zero.
float ScaleOf(const stbtt_fontinfo& info, float pixelHeight) {
    return stbtt_ScaleForPixelHeight(&info, std::max(pixelHeight, 0.0f));
}
}  // namespace

FontLineMetrics FontRaster::Metrics(float pixelHeight) const {
    if (!impl_) return {};
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    const float s = ScaleOf(impl_->info, pixelHeight);
    // Descent is normally negative, as it lies below the baseline, so a line's height is ascent -
    // descent.
    return {static_cast<float>(ascent) * s, static_cast<float>(descent) * s, static_cast<float>(gap) * s};
}

bool FontRaster::HasGlyph(char32_t codepoint) const {
    // Index 0 is the font's missing-glyph shape, so it counts as not found.
    return impl_ && stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint)) != 0;
}

float FontRaster::Advance(char32_t codepoint, float pixelHeight) const {
    if (!impl_) return 0.0f;
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * ScaleOf(impl_->info, pixelHeight);
}

float FontRaster::Kerning(char32_t left, char32_t right, float pixelHeight) const {
    if (!impl_) return 0.0f;
    // Usually negative, pulling a pair such as "AV" together, and zero for pairs the font does not
    // list.
    const int k = stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right));
    return static_cast<float>(k) * ScaleOf(impl_->info, pixelHeight);
}

GlyphBitmap FontRaster::Glyph(char32_t codepoint, float pixelHeight) const {
    GlyphBitmap g = GlyphBounds(codepoint, pixelHeight);
    // A blank such as a space returns here with its advance and no coverage bytes.
    if (!impl_ || g.bitmap.Empty()) return g;
    const float s = ScaleOf(impl_->info, pixelHeight);
    g.bitmap.alpha.assign(static_cast<size_t>(g.bitmap.width) * static_cast<size_t>(g.bitmap.height), 0);
    stbtt_MakeCodepointBitmap(&impl_->info, g.bitmap.alpha.data(), g.bitmap.width, g.bitmap.height, g.bitmap.width, s,
                              s, static_cast<int>(codepoint));
    return g;
}

// Size, offsets and advance without painting: alpha stays empty. Glyph builds on this, so measured
// and drawn boxes agree.
GlyphBitmap FontRaster::GlyphBounds(char32_t codepoint, float pixelHeight) const {
    GlyphBitmap g;
    if (!impl_) return g;
    const float s = ScaleOf(impl_->info, pixelHeight);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    // The box is relative to the pen with y pointing down, so y0 is negative above the baseline.
    // For y0 = -10 and y1 = 3 the bitmap is 13 rows high and its baseline lies 10 rows from the
    // top.
    stbtt_GetCodepointBitmapBox(&impl_->info, static_cast<int>(codepoint), s, s, &x0, &y0, &x1, &y1);
    g.advance = Advance(codepoint, pixelHeight);
    g.xOffset = x0;
    g.yOffset = y0;
    g.bitmap.width = std::max(x1 - x0, 0);
    g.bitmap.height = std::max(y1 - y0, 0);
    g.bitmap.baseline = -y0;
    return g;
}

float FontRaster::MeasureWidth(std::string_view utf8, float pixelHeight) const {
    const std::u32string text = DecodeUtf8(utf8);
    float width = 0.0f;
    for (size_t i = 0; i < text.size(); ++i) {
        width += Advance(text[i], pixelHeight);
        // Kerning belongs to a pair, so the last glyph adds only its advance.
        if (i + 1 < text.size()) width += Kerning(text[i], text[i + 1], pixelHeight);
    }
    return width;
}

namespace {
struct PenGlyph {
    char32_t c;
    float x;  // the pen on the baseline, pixels
};

// Pen positions of the glyphs; returns the width the picture needs.
int PlaceGlyphs(const FontRaster& raster, const stbtt_fontinfo& info, const std::u32string& text, float pixelHeight,
                std::vector<PenGlyph>& placed) {
    const float s = ScaleOf(info, pixelHeight);
    float pen = 0.0f;
    int right = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        placed.push_back({text[i], pen});
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        // The box is taken at the pen's fractional position, because a shifted glyph can cover one
        // more column. DrawGlyph must use the same fraction, or the width found here would not fit
        // what it paints.
        stbtt_GetCodepointBitmapBoxSubpixel(&info, static_cast<int>(text[i]), s, s, pen - std::floor(pen), 0.0f, &x0,
                                            &y0, &x1, &y1);
        // A glyph may reach past its own advance, as slanted letters do. With the pen at 10.6 and
        // x1 = 7 the ink ends at 10 + 7 = 17; the fraction is already in x1.
        right = std::max(right, static_cast<int>(std::floor(pen)) + x1);
        pen += raster.Advance(text[i], pixelHeight);
        if (i + 1 < text.size()) pen += raster.Kerning(text[i], text[i + 1], pixelHeight);
    }
    // The larger of the two keeps both a trailing space, which has no ink, and an overhanging last
    // glyph.
    return std::max(static_cast<int>(std::ceil(pen)), right);
}

// Adds one glyph's coverage into the picture at its place; `scratch` is reused between glyphs.
void DrawGlyph(const stbtt_fontinfo& info, float s, const PenGlyph& p, AlphaBitmap& out,
               std::vector<std::uint8_t>& scratch) {
    const float shift = p.x - std::floor(p.x);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetCodepointBitmapBoxSubpixel(&info, static_cast<int>(p.c), s, s, shift, 0.0f, &x0, &y0, &x1, &y1);
    const int w = x1 - x0;
    const int h = y1 - y0;
    if (w <= 0 || h <= 0) return;
    scratch.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    stbtt_MakeCodepointBitmapSubpixel(&info, scratch.data(), w, h, w, s, s, shift, 0.0f, static_cast<int>(p.c));
    // Can be negative when a first glyph reaches left of the pen; the loops below clip those
    // columns.
    const int ox = static_cast<int>(std::floor(p.x)) + x0;
    // Picture rows run downwards from the top: with the baseline at 12 and y0 = -9 the glyph
    // starts in row 3.
    const int oy = out.baseline + y0;
    for (int y = 0; y < h; ++y) {
        const int ty = oy + y;
        // Height and baseline are rounded separately, and a glyph may exceed the font's ascent or
        // descent, so rows outside the picture are skipped.
        if (ty < 0 || ty >= out.height) continue;
        for (int x = 0; x < w; ++x) {
            const int tx = ox + x;
            if (tx < 0 || tx >= out.width) continue;
            std::uint8_t& dst =
                out.alpha[static_cast<size_t>(ty) * static_cast<size_t>(out.width) + static_cast<size_t>(tx)];
            // Neighbouring glyphs may overlap by a pixel; adding keeps the seam solid.
            dst = static_cast<std::uint8_t>(
                std::min(255, dst + scratch[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]));
        }
    }
}
}  // namespace

AlphaBitmap FontRaster::Rasterize(std::string_view utf8, float pixelHeight) const {
    AlphaBitmap out;
    // The negated comparison also turns away NaN.
    if (!impl_ || !(pixelHeight > 0.0f)) return out;
    const std::u32string text = DecodeUtf8(utf8);
    const FontLineMetrics m = Metrics(pixelHeight);

    // Lay the glyphs out first, so the picture is made once at its final width.
    std::vector<PenGlyph> placed;
    out.width = PlaceGlyphs(*this, impl_->info, text, pixelHeight, placed);
    // With ascent 15.2 and descent -4.6 the picture is ceil(19.8) = 20 rows high and its baseline
    // is 15.
    out.height = static_cast<int>(std::ceil(m.ascent - m.descent));
    out.baseline = static_cast<int>(std::lround(m.ascent));
    if (out.Empty()) return out;
    out.alpha.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);

    const float s = ScaleOf(impl_->info, pixelHeight);
    std::vector<std::uint8_t> scratch;
    for (const PenGlyph& p : placed) DrawGlyph(impl_->info, s, p, out, scratch);
    return out;
}

// Parses the font anew on each call; for repeated drawing, keep a FontRaster instead.
AlphaBitmap RasterizeText(const Font& font, std::string_view utf8, float pixelHeight) {
    return FontRaster(font).Rasterize(utf8, pixelHeight);
}

// The lead byte tells how many continuation bytes follow, and each adds six bits: E2 82 AC starts
// as 0x2, becomes 0x82, then 0x20AC. Malformed input yields U+FFFD instead of failing.
std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    // Each code point uses at least one byte, so this is enough and the string never regrows.
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t c = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            c = b & 0x07;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        if (i + static_cast<size_t>(extra) >= utf8.size()) {  // cut short at the end
            out.push_back(U'\uFFFD');
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cb = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            if ((cb & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Skips only the lead byte, so the byte that broke the sequence is read afresh: C3 41
            // gives U+FFFD, then "A".
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace engine
