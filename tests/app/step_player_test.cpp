// The step player on a bare engine: what each step puts into the input of each frame.

#include "app/step_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/render/screen_cases.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace {

// Scripts go through ParseInputSteps into a StepPlayer, which is advanced one frame at a time
// against a real engine. The player's Frame comes before the engine's Tick, and the input state is
// copied after the tick, so each recorded entry is what the game would see on that tick. The tests
// then check how many ticks a step takes and what the pointer, touches, keys and wheel hold on
// each of them.
constexpr float kStepFrame = 1.0f / 60.0f;

class StepPlayerTest : public ::testing::Test {
protected:
    // The restorer member is built with the fixture, before this runs, so the test size is set
    // under its care. A height of 800 makes the flip from top-left to bottom-left coordinates easy
    // to follow.
    void SetUp() override {
        Screen::width = 400;
        Screen::height = 800;
    }
    ScreenRestorer screen;

    /// Plays `steps` a frame at a time until done; the input of every tick.
    std::vector<InputState> Play(const std::string& steps, StepPlayer::Services services = {}) {
        const ParsedSteps parsed = ParseInputSteps(steps);
        // A script that fails to parse shows up here and not as a puzzling frame count later.
        EXPECT_EQ(parsed.error, "");
        StepPlayer player(parsed.steps, std::move(services));
        std::vector<InputState> frames;
        // The cap ends a script that never finishes after about 33 seconds of game time; the
        // longest one here needs 540 frames.
        for (int i = 0; i < 2000 && !player.Done(); ++i) {
            // Frame has to come before Tick, because it supplies the input which that tick then
            // takes up.
            player.Frame(eng, kStepFrame);
            if (player.Done()) break;  // the last step needed no tick of its own
            eng.Tick(kStepFrame);
            // Stores a copy, since the next tick changes the engine's state.
            frames.push_back(eng.GetInput().State());
        }
        return frames;
    }

    Engine eng;
};

TEST_F(StepPlayerTest, ATapPressesOnOneFrameAndReleasesOnTheNextAtTheBottomLeftPixel) {
    const auto frames = Play("tap 100,50");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_TRUE(frames[0].pointerDown);
    EXPECT_FALSE(frames[0].pointerUp);
    EXPECT_TRUE(frames[1].pointerUp);
    EXPECT_FALSE(frames[1].pointerDown);
    EXPECT_EQ(frames[0].pointerPosition, Vector2(100, 750)) << "50 from the top of 800 is 750 from the bottom";
    EXPECT_EQ(frames[1].pointerPosition, Vector2(100, 750));
}

TEST_F(StepPlayerTest, WaitsAndHoldsTakeTheirGameTime) {
    auto frames = Play("wait 0.5");
    EXPECT_EQ(frames.size(), 30u);
    frames = Play("hold 10,10 0.25");
    // A quarter second is 15 frames, so the press falls on index 0 and the release on index 15.
    ASSERT_EQ(frames.size(), 16u) << "the press, 14 frames held, the release a quarter second after the press";
    EXPECT_TRUE(frames.front().pointerDown);
    // Leaves out the press and the release. Writing `i + 1 < size` also avoids the unsigned wrap
    // that `size - 1` would have on an empty list.
    for (size_t i = 1; i + 1 < frames.size(); ++i) EXPECT_TRUE(frames[i].pointerHeld && !frames[i].pointerUp) << i;
    EXPECT_TRUE(frames.back().pointerUp);
    // Adding 1/60 as a float 540 times does not land exactly on 9, so a plain running sum could
    // ask for one frame too many.
    EXPECT_EQ(Play("wait 9").size(), 540u) << "no extra frame from summed frame times";
}

TEST_F(StepPlayerTest, ADragMovesEveryFrameFromItsStartToItsEnd) {
    const auto frames = Play("drag 0,800 300,500 0.1");
    ASSERT_EQ(frames.size(), 8u) << "press, six moves, release";
    EXPECT_TRUE(frames.front().pointerDown);
    // 800 from the top is the bottom edge, hence y 0. The drag up to 500 ends at 800 - 500 = 300,
    // so the y deltas are positive.
    EXPECT_EQ(frames.front().pointerPosition, Vector2(0, 0));
    for (size_t i = 1; i + 1 < frames.size(); ++i) {
        EXPECT_GT(frames[i].pointerDelta.x, 0.0f) << i;
        EXPECT_GT(frames[i].pointerDelta.y, 0.0f) << i;
        EXPECT_TRUE(frames[i].pointerHeld);
    }
    EXPECT_TRUE(frames.back().pointerUp);
    EXPECT_NEAR(frames.back().pointerPosition.x, 300.0f, 1e-3f);
    EXPECT_NEAR(frames.back().pointerPosition.y, 300.0f, 1e-3f);
}

TEST_F(StepPlayerTest, APinchSpreadsTwoTouchesAcrossItsPoint) {
    const auto frames = Play("pinch 200,400 2 0.1");
    // Needs at least three frames, so that the first, the second and the last are different ones.
    ASSERT_GE(frames.size(), 3u);
    // Positive only while the second touch lies to the right of the first. The factor 2 takes it
    // from 100 to 200 pixels.
    const auto spread = [](const InputState& s) { return s.touches.at(1).position.x - s.touches.at(0).position.x; };
    ASSERT_EQ(frames.front().touches.size(), 2u);
    EXPECT_EQ(frames.front().touches[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(spread(frames.front()), 100.0f);
    EXPECT_FLOAT_EQ(frames.front().touches[0].position.y, 400.0f);
    EXPECT_TRUE(frames.front().pointerDown) << "the first finger is the pointer";
    EXPECT_EQ(frames[1].touches[0].phase, TouchPhase::Moved);
    // A finger that lifts is still listed on the frame it ends, with its last position.
    EXPECT_EQ(frames.back().touches.at(0).phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(spread(frames.back()), 200.0f);
    EXPECT_TRUE(frames.back().pointerUp);
}

TEST_F(StepPlayerTest, WheelNotchesComeOneAFrameAndKeysWithTheirModifiers) {
    auto frames = Play("wheel -2");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_FLOAT_EQ(frames[0].scroll, -1.0f);
    EXPECT_FLOAT_EQ(frames[1].scroll, -1.0f);

    frames = Play("key Ctrl+Z; key Shift+a; tap 1,1");
    // Each key takes one frame and the tap two. The tap is there to show the input on the frame
    // after the last key.
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].keysDown, std::vector<KeyCode>{KeyCode::Z});
    EXPECT_EQ(frames[0].modifiers, kModifierCtrl);
    EXPECT_EQ(frames[0].typed, "") << "a shortcut types nothing";
    EXPECT_EQ(frames[1].keysDown, std::vector<KeyCode>{KeyCode::A});
    EXPECT_EQ(frames[1].modifiers, kModifierShift);
    EXPECT_EQ(frames[1].typed, "A");
    EXPECT_EQ(frames[2].modifiers, 0u) << "let go with the next frame";
    EXPECT_TRUE(frames[2].keysHeld.empty());
}

TEST_F(StepPlayerTest, PicturesAndReportsRunAtOnceThroughTheServicesAndAResizeTakesAFrame) {
    std::vector<std::string> calls;
    StepPlayer::Services services;
    services.shot = [&](const std::string& path) {
        calls.push_back("shot " + path);
        return true;
    };
    services.state = [&](const std::string& path) {
        // Recording the width proves that the resize had taken effect before the report was asked
        // for.
        calls.push_back("state " + path + " at " + std::to_string(Screen::width));
        // One path fails on purpose; the steps before it must still have run in order.
        return path != "bad.json";
    };
    const auto frames = Play("resize 844x390; state a.json; tap 1,1; shot b.png; state bad.json", services);
    EXPECT_EQ(frames.size(), 3u) << "the resize's frame and the tap's two";
    EXPECT_EQ(Screen::width, 844) << "headless, the screen takes the size";
    EXPECT_EQ(Screen::height, 390);
    EXPECT_EQ(calls, (std::vector<std::string>{"state a.json at 844", "shot b.png", "state bad.json at 844"}));

    StepPlayer none(ParseInputSteps("shot c.png; state d.json").steps, {});
    // Neither step needs a tick, so a single Frame finishes both, and each one without a service
    // counts as a failure.
    none.Frame(eng, kStepFrame);
    EXPECT_TRUE(none.Done());
    EXPECT_EQ(none.Failures(), 2) << "a run that cannot write them says so";
}

TEST_F(StepPlayerTest, AuthoringPacingWaitsBeforeTheFirstStepAndBetweenSteps) {
    // Under Authoring the wait counts frames: ten seconds would be 600 frames, far beyond this
    // loop. The pacing is 5 frames before the first step and 3 between steps.
    StepPlayer player(ParseInputSteps("key R; wait 10; key F", StepScript::Authoring).steps, {}, {5, 3});
    std::vector<int> keyFrames;
    // Counts from 1 to match the numbers below. Running on to 40, well past the last key at 19,
    // lets the time since the end grow above zero.
    for (int frame = 1; frame <= 40; ++frame) {
        player.Frame(eng, kStepFrame);
        eng.Tick(kStepFrame);
        // A key is in keysDown only on the frame it goes down, so each press is recorded once.
        if (!eng.GetInput().State().keysDown.empty()) keyFrames.push_back(frame);
    }
    EXPECT_TRUE(player.Done());
    // R on the fifth frame, its release on the sixth; three frames on the wait step runs, ten
    // frames later F.
    EXPECT_EQ(keyFrames, (std::vector<int>{5, 19}));
    EXPECT_GT(player.SecondsSinceDone(), 0.0f);
}

}  // namespace
