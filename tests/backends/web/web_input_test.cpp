// The browser's pointer events into the input snapshot, driven through the functions the page's
// callbacks call: one finger is the pointer, two are touches for the pinch, a tap that starts
// and ends between two frames still shows its press and its release.

#include "backends/web/web_input.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"

using namespace engine;

namespace {

// A 390 x 844 CSS-pixel canvas at a device pixel ratio of 3.
class WebInputTest : public ::testing::Test {
protected:
    WebInputTest() { web.SetSizes(390.0, 844.0, 1170, 2532); }

    // What the game sees in the next frame.
    const InputState& Frame() {
        input.BeginFrame();
        web.EndFrame();
        return input.State();
    }

    Input input;
    WebInput web{input};
};

TEST_F(WebInputTest, CssPointsBecomeDevicePixelsFromTheBottomLeft) {
    EXPECT_EQ(web.ToPixels(0.0, 0.0), Vector2(0.0f, 2532.0f));
    EXPECT_EQ(web.ToPixels(195.0, 844.0), Vector2(585.0f, 0.0f));
}

TEST_F(WebInputTest, OneFingerIsThePointerAndATapBetweenFramesKeepsItsRelease) {
    web.TouchStart(7, 100.0, 44.0);
    web.TouchEnd(7, 100.0, 44.0, false);
    const InputState& down = Frame();
    EXPECT_TRUE(down.pointerDown);
    EXPECT_FALSE(down.pointerUp);
    EXPECT_EQ(down.pointerPosition, Vector2(300.0f, 2400.0f));
    ASSERT_EQ(down.touches.size(), 1u);
    EXPECT_EQ(down.touches[0].phase, TouchPhase::Ended);

    const InputState& up = Frame();
    EXPECT_TRUE(up.pointerUp);
    EXPECT_FALSE(up.pointerHeld);
    EXPECT_TRUE(up.touches.empty());
}

TEST_F(WebInputTest, TwoFingersAreTwoTouchesAndOnlyTheFirstMovesThePointer) {
    web.TouchStart(1, 100.0, 400.0);
    web.TouchStart(2, 200.0, 400.0);
    const InputState& both = Frame();
    ASSERT_EQ(both.touches.size(), 2u);
    EXPECT_TRUE(both.pointerDown);

    web.TouchMove(2, 250.0, 400.0);
    const InputState& moved = Frame();
    ASSERT_EQ(moved.touches.size(), 2u);
    EXPECT_EQ(moved.touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(moved.touches[1].phase, TouchPhase::Moved);
    EXPECT_EQ(moved.touches[1].deltaPosition, Vector2(150.0f, 0.0f));
    EXPECT_FLOAT_EQ(glm::length(moved.touches[0].position - moved.touches[1].position), 450.0f);
    EXPECT_EQ(moved.pointerPosition, Vector2(300.0f, 1332.0f));  // still the first finger's place

    web.TouchEnd(2, 250.0, 400.0, true);
    const InputState& second = Frame();
    EXPECT_FALSE(second.pointerUp);  // the second finger is not the pointer
    EXPECT_TRUE(second.pointerHeld);
    EXPECT_EQ(second.touches[1].phase, TouchPhase::Canceled);

    web.TouchEnd(1, 100.0, 400.0, false);
    const InputState& first = Frame();
    EXPECT_TRUE(first.pointerUp);
    ASSERT_EQ(first.touches.size(), 1u);
}

TEST_F(WebInputTest, MouseWheelAndKeys) {
    web.MouseDown(10.0, 10.0);
    web.MouseMove(20.0, 10.0);
    const InputState& down = Frame();
    EXPECT_TRUE(down.pointerDown);
    EXPECT_EQ(down.pointerPosition, Vector2(60.0f, 2502.0f));
    web.MouseUp(20.0, 10.0);
    web.MouseUp(20.0, 10.0);  // a second release (outside the canvas) is no new click
    web.Wheel(1.0);           // toward the user: the game's negative scroll
    EXPECT_TRUE(web.Key("PageUp"));
    EXPECT_TRUE(web.Key("é"));
    EXPECT_FALSE(web.Key("Shift"));
    const InputState& next = Frame();
    EXPECT_TRUE(next.pointerUp);
    EXPECT_FLOAT_EQ(next.scroll, -1.0f);
    ASSERT_EQ(next.keysDown.size(), 1u);
    EXPECT_EQ(next.keysDown[0], KeyCode::PageUp);
    EXPECT_EQ(next.typed, "é");
    EXPECT_FALSE(Frame().pointerUp);

    // Letters, digits, arrows and signs are keys too; a letter also types.
    EXPECT_TRUE(web.Key("Z", kModifierShift));
    EXPECT_TRUE(web.Key("3"));
    EXPECT_TRUE(web.Key("ArrowLeft"));
    EXPECT_TRUE(web.Key("+"));
    const InputState& keys = Frame();
    EXPECT_EQ(keys.keysDown, (std::vector<KeyCode>{KeyCode::Z, KeyCode::Digit3, KeyCode::LeftArrow, KeyCode::Plus}));
    EXPECT_EQ(keys.typed, "Z3+");
    // With Ctrl or Cmd a key is a shortcut: it types nothing.
    EXPECT_TRUE(web.Key("z", kModifierCtrl));
    const InputState& undo = Frame();
    EXPECT_EQ(undo.keysDown, (std::vector<KeyCode>{KeyCode::Z}));
    EXPECT_EQ(undo.modifiers, kModifierCtrl);
    EXPECT_EQ(undo.typed, "");
}

}  // namespace
