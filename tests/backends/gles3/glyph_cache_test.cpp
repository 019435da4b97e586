// What the renderer's glyph atlas lays out and what TextMeasure measures are the same layout:
// the state report's text rectangles are where the glyphs are drawn.

#include "backends/gles3/glyph_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/embedded_font.h"
#include "engine/render/text_measure.h"

using namespace engine;

namespace {

TEST(GlyphCacheTest, DrawnGlyphsCoverWhatTheMeasureSays) {
    const auto font = EmbeddedFont();
    ASSERT_NE(font, nullptr);
    const struct {
        const char* text;
        TextLayout layout;
        Rect box;
    } cases[] = {
        {"Score:120", {40.0f, TextAnchor::MiddleLeft}, {10, 20, 300, 60}},
        {"Level Clear!", {72.0f, TextAnchor::MiddleCenter, TextAlignment::Center}, {0, 0, 800, 120}},
        {"Two cards adding up to 13; a King alone",
         {38.0f, TextAnchor::UpperLeft, TextAlignment::Left, 1.0f, 300.0f},
         {5, 5, 300, 400}},
        {"cut at the edge", {30.0f, TextAnchor::LowerRight, TextAlignment::Right, 1.0f, 0.0f, 120.0f}, {0, 0, 200, 50}},
        {"big", {240.0f, TextAnchor::UpperCenter}, {0, 0, 500, 300}},
        {"   ", {20.0f}, {0, 0, 100, 30}},
    };
    GlyphCache cache;
    TextMeasure measure;
    for (const auto& c : cases) {
        std::vector<GlyphQuad> quads;
        cache.Layout(*font, c.text, c.layout, c.box, quads);
        const auto bounds = measure.Bounds(*font, c.text, c.layout, c.box);
        ASSERT_EQ(bounds.has_value(), !quads.empty()) << c.text;
        if (quads.empty()) continue;
        float x0 = quads[0].box.x, y0 = quads[0].box.y, x1 = x0, y1 = y0;
        for (const GlyphQuad& q : quads) {
            x0 = std::min(x0, q.box.x);
            y0 = std::min(y0, q.box.y);
            x1 = std::max(x1, q.box.x + q.box.w);
            y1 = std::max(y1, q.box.y + q.box.h);
        }
        EXPECT_FLOAT_EQ(bounds->x, x0) << c.text;
        EXPECT_FLOAT_EQ(bounds->y, y0) << c.text;
        EXPECT_FLOAT_EQ(bounds->x + bounds->w, x1) << c.text;
        EXPECT_FLOAT_EQ(bounds->y + bounds->h, y1) << c.text;
    }
}

// Letters that do not fit are left out for one frame: the atlas then doubles (up to its
// largest size) and every letter comes back, at uv coordinates of the new size.
TEST(GlyphCacheTest, AFullAtlasGrowsAndTheLettersComeBack) {
    const auto font = EmbeddedFont();
    ASSERT_NE(font, nullptr);
    GlyphCache cache;
    ASSERT_EQ(cache.Size(), GlyphCache::kFirstSize);
    const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const TextLayout big{150.0f, TextAnchor::LowerLeft};
    const auto drawn = [&] {
        std::vector<GlyphQuad> quads;
        cache.Layout(*font, text, big, {0, 0, 0, 0}, quads);
        int shown = 0;
        for (const GlyphQuad& q : quads) shown += q.uv.w > 0.0f ? 1 : 0;
        return shown;
    };
    EXPECT_LT(drawn(), static_cast<int>(text.size())) << "more than the first atlas holds";
    EXPECT_TRUE(cache.Overflowed());
    const std::uint64_t epoch = cache.Epoch();
    cache.TrimIfFull();
    EXPECT_EQ(cache.Size(), GlyphCache::kMaxSize);
    EXPECT_GT(cache.Epoch(), epoch);
    EXPECT_EQ(cache.Pixels().size(), static_cast<size_t>(GlyphCache::kMaxSize) * GlyphCache::kMaxSize);
    EXPECT_EQ(cache.Pixels()[0], 255) << "the solid texel";
    EXPECT_EQ(drawn(), static_cast<int>(text.size()));
    EXPECT_FALSE(cache.Overflowed());
    cache.TrimIfFull();
    EXPECT_EQ(cache.Size(), GlyphCache::kMaxSize) << "no bigger than the largest";

    // A letter larger than the largest atlas is left out for good, and grows nothing.
    std::vector<GlyphQuad> quads;
    cache.Layout(*font, "W", {1400.0f, TextAnchor::LowerLeft}, {0, 0, 0, 0}, quads);
    EXPECT_FALSE(cache.Overflowed());
}

}  // namespace
