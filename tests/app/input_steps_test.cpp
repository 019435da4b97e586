/*
 * Checks how a script of steps, written as text, becomes a list of typed steps; nothing is played
 * here. Each case hands a string to ParseInputSteps and looks at the error and the steps that come
 * back. Semicolons part the steps, and an empty error means the whole script was read. One bad
 * step gives an error that begins by quoting it, and no steps at all, not even the good ones
 * before it. The authoring kind of script shares the verbs but reads some of their arguments
 * differently.
 */
#include "app/input_steps.h"

#include <gtest/gtest.h>

#include <string>

using engine::KeyCode;
using engine::Vector2;

namespace {

// One script holds all the forms, and the indexes below follow its order, so a step added in the
// middle shifts every later check. The empty steps made by the closing ";;" add nothing to the 19.
TEST(InputStepsTest, ReadsEveryVerb) {
    const ParsedSteps r = ParseInputSteps(
        " wait 1.5; tap 10,20 ;hold 30,40 0.8; drag 1,2 300,400; drag 1,2 3,4 1; pinch 200,300 2.5; "
        "pinch 200,300 0.5 2; wheel -3; key Ctrl+Shift+z; key PageUp; key 7; key Plus; resize 844x390; "
        "shot out/a b.png; state s.json; name level012; load; save; tap Cell_0003;;");
    ASSERT_EQ(r.error, "");
    // The checks below index straight into the list, so a wrong count has to stop the test here.
    ASSERT_EQ(r.steps.size(), 19u);
    const auto& s = r.steps;
    EXPECT_EQ(s[0].verb, StepVerb::Wait);
    EXPECT_FLOAT_EQ(s[0].seconds, 1.5f);
    // The kept text has lost the blank that stood before it in the script.
    EXPECT_EQ(s[0].text, "wait 1.5");
    EXPECT_EQ(s[1].verb, StepVerb::Tap);
    EXPECT_EQ(s[1].from, Vector2(10, 20));
    EXPECT_EQ(s[2].verb, StepVerb::Hold);
    EXPECT_FLOAT_EQ(s[2].seconds, 0.8f);
    EXPECT_EQ(s[3].verb, StepVerb::Drag);
    EXPECT_EQ(s[3].to, Vector2(300, 400));
    EXPECT_FLOAT_EQ(s[3].seconds, 0.3f) << "the default drag time";
    EXPECT_FLOAT_EQ(s[4].seconds, 1.0f);
    EXPECT_EQ(s[5].verb, StepVerb::Pinch);
    EXPECT_FLOAT_EQ(s[5].factor, 2.5f);
    EXPECT_FLOAT_EQ(s[5].seconds, 0.3f);
    // Here the spread factor comes first and the time second: "0.5 2" is a factor of 0.5 over 2
    // seconds.
    EXPECT_FLOAT_EQ(s[6].seconds, 2.0f);
    EXPECT_EQ(s[7].verb, StepVerb::Wheel);
    EXPECT_EQ(s[7].count, -3);
    // The letter's case does not matter, and a lower-case z adds no modifier of its own: the two
    // modifiers checked next come from the names before it.
    EXPECT_EQ(s[8].key, KeyCode::Z);
    EXPECT_EQ(s[8].modifiers, engine::kModifierCtrl | engine::kModifierShift);
    EXPECT_EQ(s[9].key, KeyCode::PageUp);
    EXPECT_EQ(s[9].modifiers, 0u);
    EXPECT_EQ(s[10].key, KeyCode::Digit7);
    EXPECT_EQ(s[11].key, KeyCode::Plus);
    EXPECT_EQ(s[12].verb, StepVerb::Resize);
    EXPECT_EQ(s[12].width, 844);
    EXPECT_EQ(s[12].height, 390);
    EXPECT_EQ(s[13].verb, StepVerb::Shot);
    EXPECT_EQ(s[13].argument, "out/a b.png") << "a file name is the rest of the step";
    EXPECT_EQ(s[14].verb, StepVerb::State);
    EXPECT_EQ(s[15].verb, StepVerb::Name);
    EXPECT_EQ(s[15].argument, "level012");
    EXPECT_EQ(s[16].verb, StepVerb::Load);
    EXPECT_EQ(s[17].verb, StepVerb::Save);
    // The same word "tap" gives another verb when a name follows it instead of X,Y; the name then
    // lands in the argument.
    EXPECT_EQ(s[18].verb, StepVerb::TapCell);
    EXPECT_EQ(s[18].argument, "Cell_0003");
    // Only the first script has a shot step; a state step writes a file too but does not count as
    // a picture.
    EXPECT_TRUE(StepsTakePictures(s));
    EXPECT_FALSE(StepsTakePictures(ParseInputSteps("tap 1,1; state a.json").steps));
}

// Letters read in either case, and minus reads both by its name and as the bare sign, even
// straight after the plus of a modifier.
TEST(InputStepsTest, EveryKeyNameReads) {
    const struct {
        const char* name;
        KeyCode key;
    } cases[] = {
        {"Left", KeyCode::LeftArrow},
        {"Right", KeyCode::RightArrow},
        {"Up", KeyCode::UpArrow},
        {"Down", KeyCode::DownArrow},
        {"PageUp", KeyCode::PageUp},
        {"PageDown", KeyCode::PageDown},
        {"Escape", KeyCode::Escape},
        {"Enter", KeyCode::Return},
        {"Backspace", KeyCode::Backspace},
        {"Plus", KeyCode::Plus},
        {"Minus", KeyCode::Minus},
        {"a", KeyCode::A},
        {"R", KeyCode::R},
        {"0", KeyCode::Digit0},
        {"Ctrl+-", KeyCode::Minus},
    };
    for (const auto& c : cases) {
        const ParsedSteps r = ParseInputSteps(std::string("key ") + c.name);
        ASSERT_EQ(r.error, "") << c.name;
        EXPECT_EQ(r.steps.at(0).key, c.key) << c.name;
    }
}

// Each expected text is only the start of the message, so the wording after it may grow. The first
// case puts a good "wait 1" before the bad step to show that the good one is dropped as well, and
// "state " shows that the step is quoted without its trailing blank.
TEST(InputStepsTest, ABadStepIsNamedWithWhatItWants) {
    const struct {
        const char* steps;
        const char* error;
    } cases[] = {
        {"wait 1; jump 3", "step 'jump 3': no such step"},
        {"wait", "step 'wait': wait wants seconds"},
        {"wait -1", "step 'wait -1': wait wants seconds"},
        {"wait 1 2", "step 'wait 1 2': wait wants seconds"},
        {"tap 3", "step 'tap 3': tap wants X,Y"},
        {"tap 3,", "step 'tap 3,': tap wants X,Y"},
        {"tap 1,2 3,4", "step 'tap 1,2 3,4': tap wants X,Y"},
        {"hold 1,2", "step 'hold 1,2': hold wants X,Y and seconds"},
        {"drag 1,2", "step 'drag 1,2': drag wants X1,Y1 X2,Y2"},
        {"drag 1,2 3,4 x", "step 'drag 1,2 3,4 x': drag wants X1,Y1 X2,Y2"},
        {"pinch 1,2 0", "step 'pinch 1,2 0': pinch wants X,Y, a spread factor above 0"},
        {"wheel 0", "step 'wheel 0': wheel wants a count of notches other than 0"},
        {"wheel 1.5", "step 'wheel 1.5': wheel wants a count"},
        {"key Hyper+Z", "step 'key Hyper+Z': key wants Left"},
        {"key F13", "step 'key F13': key wants Left"},
        {"resize 10x10", "step 'resize 10x10': resize wants WxH (64..8192 each)"},
        {"resize 800", "step 'resize 800': resize wants WxH"},
        {"shot", "step 'shot': shot wants a file name"},
        {"state ", "step 'state': state wants a file name"},
        {"load now", "step 'load now': load takes nothing after it"},
    };
    for (const auto& c : cases) {
        const ParsedSteps r = ParseInputSteps(c.steps);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.steps << " gave: " << r.error;
        EXPECT_TRUE(r.steps.empty()) << c.steps;
    }
}

// In this kind of script "wait 10" means ten frames and lands in count, where an ordinary script
// would read ten seconds. A fraction is therefore an error here.
TEST(InputStepsTest, AnAuthoringScriptWaitsInFramesAndKeepsItsVerbs) {
    const ParsedSteps r =
        ParseInputSteps("name level000; load; tap Cell_0003; key Right; wait 10; key R; save", StepScript::Authoring);
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.steps.size(), 7u);
    EXPECT_EQ(r.steps[4].verb, StepVerb::WaitFrames);
    EXPECT_EQ(r.steps[4].count, 10);
    EXPECT_NE(ParseInputSteps("wait 0.5", StepScript::Authoring).error, "") << "frames are whole";
    EXPECT_EQ(ParseInputSteps("name", StepScript::Authoring).error, "") << "an empty name clears the field";
}

}  // namespace
