// Where text glyphs are drawn, the font size that fits a rect, and the part that
// keeps a text fitted as it changes.

#include "engine/ui/text_extent.h"

#include <gtest/gtest.h>

#include <string>

#include "assets/embedded_font.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_fit.h"

using namespace engine;

namespace {

// The engine is a member, so its world exists before SetUp and before a test body creates nodes.
// Fonts are registered ahead of each body because the tests measure real glyphs.
class TextExtentTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterFonts(); }

    // Each label is centred on (200, 300). With the default middle pivot, a size of 200 x 100
    // covers x 100 to 300 and y 250 to 350, which is the box the first test compares with.
    Text* MakeText(const std::string& s, TextAnchor anchor, HorizontalOverflow overflow, const Vector2& size) {
        Node* o = CreateNode("Label");
        o->GetTransform().SetPosition({200.0f, 300.0f, 0.0f});
        o->AddPart<RectTransform>()->size = size;
        auto* t = o->AddPart<Text>();
        t->text = s;
        t->fontSize = 40;
        t->alignment = anchor;
        t->horizontalOverflow = overflow;
        return t;
    }
    // Allows half a pixel on each side, so rounding at a glyph's edge does not count as sticking
    // out.
    static bool Inside(const Rect& a, const Rect& b) {
        return a.x >= b.x - 0.5f && a.y >= b.y - 0.5f && a.x + a.w <= b.x + b.w + 0.5f && a.y + a.h <= b.y + b.h + 0.5f;
    }

    Engine eng;
};

TEST_F(TextExtentTest, BlocksFollowOverflowAndAlignment) {
    const Rect box{100.0f, 250.0f, 200.0f, 100.0f};
    const Text* one = MakeText("Shuffle and more", TextAnchor::MiddleCenter, HorizontalOverflow::Overflow, {200, 100});
    const Rect wide = TextExtent(*one);
    EXPECT_GT(wide.w, box.w) << "one line runs past a narrow rect";
    EXPECT_NEAR(wide.x + wide.w * 0.5f, 200.0f, 2.0f) << "centred on the rect";
    EXPECT_NEAR(wide.y + wide.h * 0.5f, 300.0f, 6.0f);

    const Text* wrapped = MakeText("Shuffle and more", TextAnchor::UpperLeft, HorizontalOverflow::Wrap, {200, 100});
    const Rect lines = TextExtent(*wrapped);
    EXPECT_LE(lines.w, box.w);
    // wide.h is the height of one line, so more than 1.5 times that takes a second line.
    EXPECT_GT(lines.h, 1.5f * wide.h) << "wrapped onto two lines";
    EXPECT_NEAR(lines.x, box.x, 4.0f);
    // y grows upwards, so the top edge is y + h, here 350.
    EXPECT_NEAR(lines.y + lines.h, box.y + box.h, 10.0f) << "hung from the top edge";

    const Text* cut = MakeText("Shuffle and more", TextAnchor::MiddleLeft, HorizontalOverflow::Truncate, {200, 100});
    EXPECT_LE(TextExtent(*cut).w, box.w);

    const Text* none = MakeText("", TextAnchor::MiddleCenter, HorizontalOverflow::Overflow, {200, 100});
    EXPECT_EQ(TextExtent(*none).w, 0.0f);
}

TEST_F(TextExtentTest, FittingSizeIsTheLargestThatFits) {
    const Text* t = MakeText("Shuffle", TextAnchor::MiddleCenter, HorizontalOverflow::Overflow, {100, 60});
    // The label's own rect: 200 - 50 = 150 and 300 - 30 = 270.
    const Rect box{150.0f, 270.0f, 100.0f, 60.0f};
    const int size = FittingFontSize(*t, box, 1.0f, 40, 8);
    // At 40 the search would have stopped at its upper limit, and the check of size + 1 below
    // would prove nothing.
    ASSERT_LT(size, 40);
    // A second label takes the trial sizes, so t goes unchanged into the later calls.
    Text* probe = MakeText("Shuffle", TextAnchor::MiddleCenter, HorizontalOverflow::Overflow, {100, 60});
    probe->fontSize = size;
    EXPECT_TRUE(Inside(TextExtent(*probe), box));
    probe->fontSize = size + 1;
    EXPECT_FALSE(Inside(TextExtent(*probe), box));
    EXPECT_EQ(FittingFontSize(*t, {0, 0, 1000, 200}, 1.0f, 40, 8), 40) << "room to spare";
    EXPECT_EQ(FittingFontSize(*t, {0, 0, 4, 4}, 1.0f, 40, 8), 8) << "nothing fits: the smallest";
    EXPECT_LT(FittingFontSize(*t, box, 2.0f, 40, 8), size) << "a larger scale fits a smaller size";
}

TEST_F(TextExtentTest, TextFitFollowsTheTextAndTheRect) {
    Text* t = MakeText("Hint", TextAnchor::MiddleCenter, HorizontalOverflow::Overflow, {100, 60});
    auto* fit = t->Owner().AddPart<TextFit>();
    fit->largest = 40;
    fit->smallest = 8;
    eng.Tick(0.016f);
    EXPECT_EQ(t->fontSize, 40);
    t->text = "Shuffle";
    eng.Tick(0.016f);
    const int shrunk = t->fontSize;
    EXPECT_LT(shrunk, 40);
    EXPECT_TRUE(Inside(TextExtent(*t), t->Owner().GetPart<RectTransform>()->WorldRect()));
    // Only the width grows and the height stays 60, so it was the width that held the size down.
    t->Owner().GetPart<RectTransform>()->size = Vector2(400.0f, 60.0f);
    eng.Tick(0.016f);
    EXPECT_EQ(t->fontSize, 40) << "a wider rect gives the room back";
}

}  // namespace
