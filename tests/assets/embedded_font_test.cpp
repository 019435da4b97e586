// The embedded font and the TrueType rasteriser over it.

#include "assets/embedded_font.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/font_raster.h"
#include "engine/scene/resources.h"

using namespace engine;

namespace {

// Tests text rasterising over the embedded font, unusable font data and sizes, and UTF-8 decoding,
// each in its own test. The first test must register the fonts before it loads one by path. The
// second builds its bad fonts by hand and asks for the good one directly, so it doesn't depend on
// that registration.
int InkedPixels(const AlphaBitmap& b) {
    int n = 0;
    // Only pixels more than about half covered count, so a faint smear of antialiasing can't pass
    // for drawn letters.
    for (const std::uint8_t a : b.alpha) n += a > 128 ? 1 : 0;
    return n;
}

TEST(EmbeddedFontTest, IsRegisteredAsTheDefaultFontAndRasterises) {
    RegisterFonts();
    const auto font = Resources::Load<Font>(kDefaultFontPath);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font, Resources::Load<Font>("Fonts/DejaVuSans-Bold"));
    ASSERT_TRUE(font->HasData());

    const FontRaster raster(*font);
    ASSERT_TRUE(raster.Valid());
    EXPECT_TRUE(raster.HasGlyph(U'K'));
    EXPECT_TRUE(raster.HasGlyph(U'é'));
    const AlphaBitmap text = raster.Rasterize("Level 12", 48.0f);
    ASSERT_FALSE(text.Empty());
    EXPECT_EQ(text.height, 48);
    // For 48 pixels the baseline must lie between 24 and 48, both excluded.
    EXPECT_GT(text.baseline, text.height / 2);
    EXPECT_LT(text.baseline, text.height);
    // The bitmap is whole pixels wide and the measured width is a fraction, hence the slack of 2.
    EXPECT_NEAR(static_cast<float>(text.width), raster.MeasureWidth("Level 12", 48.0f), 2.0f);
    EXPECT_GT(InkedPixels(text), 200);
    // Twice the height, about twice the width: glyphs scale, not just the box.
    const AlphaBitmap big = raster.Rasterize("Level 12", 96.0f);
    EXPECT_NEAR(static_cast<float>(big.width) / static_cast<float>(text.width), 2.0f, 0.1f);
    // An empty text has no width.
    EXPECT_EQ(raster.Rasterize("", 48.0f).width, 0);
}

TEST(EmbeddedFontTest, DamagedOrMissingFontDataGivesNothingAndDoesNotCrash) {
    const Font none;
    EXPECT_FALSE(FontRaster(none).Valid());
    EXPECT_TRUE(RasterizeText(none, "A", 32.0f).Empty());
    // Unlike `none`, this font does hold data, 64 equal bytes, so the refusal has to come from
    // reading them.
    const Font junk("junk", std::make_shared<const std::vector<std::uint8_t>>(64, std::uint8_t{0x5a}));
    const FontRaster raster(junk);
    EXPECT_FALSE(raster.Valid());
    EXPECT_TRUE(raster.Rasterize("A", 32.0f).Empty());
    EXPECT_EQ(raster.MeasureWidth("A", 32.0f), 0.0f);
    // A good font at a useless size.
    EXPECT_TRUE(RasterizeText(*EmbeddedFont(), "A", 0.0f).Empty());
    EXPECT_TRUE(RasterizeText(*EmbeddedFont(), "A", -5.0f).Empty());
}

// The euro sign shows the decoding: E2 82 AC gives the bits 2, 02 and 2C, and 2 << 12 | 2 << 6 |
// 0x2C is 0x20AC. A sequence cut short gives one U+FFFD, and a byte that breaks a sequence is
// still decoded by itself, so C3 41 gives U+FFFD and then A.
TEST(EmbeddedFontTest, DecodesUtf8AndMarksMalformedBytes) {
    const struct {
        std::string in;
        std::u32string out;
    } cases[] = {
        {"Ab", U"Ab"},
        {"\xC3\xA9", U"\u00E9"},              // é
        {"\xE2\x82\xAC", U"\u20AC"},          // €
        {"\xF0\x9F\x83\x8F", U"\U0001F0CF"},  // a joker card
        {"\xE2\x82", U"\uFFFD"},              // cut short
        {"\xC3"
         "A",
         U"\uFFFD"
         U"A"},  // not a continuation
        {"\xFF"
         "x",
         U"\uFFFD"
         U"x"},  // never valid
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeUtf8(c.in), c.out) << c.in;
}

}  // namespace
