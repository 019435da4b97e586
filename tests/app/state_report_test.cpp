// The state report through scripted input: on a level and on the menu, its names from run to
// run, its cubes' hit against what a tap does, and the final dialog owning the input.

#include "app/state_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/scripted_game.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "game/board/board.h"
#include "game/play/orbit_camera.h"
#include "game/play/play_area.h"

using nlohmann::json;

namespace {

// Each test plays a step script on a headless ScriptedGame and reads the JSON that a `state NAME`
// step kept under that name. The helpers search such a report and turn its rectangles and cube
// positions back into `X,Y` text, so one report decides where the next script taps. The pointers
// they return lead into the report they were given, which must therefore outlive them. Runs are
// compared with one another on the strength of the fixed default seed and frame time.
std::vector<std::string> WidgetNames(const json& report) {
    std::vector<std::string> names;
    for (const json& w : report.at("widgets")) names.push_back(w.at("name"));
    return names;
}

// Names are full paths such as `Panel/MenuPanel/Canvas/TextTiles`. The first match wins, and
// nullptr means no widget has that name, so callers assert on it before dereferencing.
const json* Widget(const json& report, const std::string& name) {
    for (const json& w : report.at("widgets"))
        if (w.at("name") == name) return &w;
    return nullptr;
}

// "X,Y" of a rectangle's centre, for a tap step.
std::string Centre(const json& rect) {
    // Report rectangles and tap steps both count from the top left, so no flip is needed: x 100
    // and w 40 give 120.000000.
    return std::to_string(static_cast<float>(rect["x"]) + static_cast<float>(rect["w"]) * 0.5f) + "," +
           std::to_string(static_cast<float>(rect["y"]) + static_cast<float>(rect["h"]) * 0.5f);
}

// A cube's x and y are already a point on the screen, so unlike a widget's rectangle they need no
// halving.
std::string At(const json& cube) {
    return std::to_string(static_cast<float>(cube["x"])) + "," + std::to_string(static_cast<float>(cube["y"]));
}

// The first cube whose hit is `hit`, or nullptr.
const json* CubeWithHit(const json& report, bool hit) {
    for (const json& c : report.at("cubes"))
        if (c.at("hit") == hit) return &c;
    return nullptr;
}

// Points on an edge count as inside. Both arguments must use the same origin, as the parts of one
// report do.
bool Inside(const json& point, const json& rect) {
    const float x = point["x"];
    const float y = point["y"];
    return x >= rect["x"] && y >= rect["y"] && x <= static_cast<float>(rect["x"]) + static_cast<float>(rect["w"]) &&
           y <= static_cast<float>(rect["y"]) + static_cast<float>(rect["h"]);
}

// Builds a new game on every call and returns a copy, because the game and its reports are gone
// afterwards. The script has to name its report `s`; any other name leaves an empty object here.
json PlayedLevel(const std::string& steps) {
    ScriptedGame game(390, 844);
    EXPECT_TRUE(game.StartLevel(0, 1));
    game.Play(steps);
    return game.State("s");
}

TEST(StateReportTest, ALevelReportsEveryKeyFromTheLayoutAndCameraItDrawsWith) {
    ScriptedGame game(390, 844);
    ASSERT_TRUE(game.StartLevel(0, 1));
    // Nine seconds are 540 frames at the default frame time, which leaves the cubes time to fly in
    // before their positions are read.
    game.Play("wait 9; state s");
    const json& s = game.State("s");
    for (const char* key :
         {"scene", "theme", "level", "mode", "score", "best", "cards_left", "selected", "hints_left", "shuffles_left",
          "dialog", "window", "safe_area", "play_area", "widgets", "cubes", "board_rect", "camera_distance"})
        EXPECT_TRUE(s.contains(key)) << key;
    EXPECT_EQ(s["scene"], "MainGame1");
    EXPECT_EQ(s["level"], 1) << "from 0, as the command line counts";
    EXPECT_EQ(s["mode"], "matching");
    EXPECT_EQ(s["cards_left"], 24);
    EXPECT_EQ(s["hints_left"], 5);
    EXPECT_TRUE(s["dialog"].is_null());
    EXPECT_EQ(s["window"], (json{{"w", 390.0}, {"h", 844.0}}));
    EXPECT_GT(static_cast<float>(s["camera_distance"]), 1.0f);

    // The play area turned to the top-left origin.
    const engine::Rect area = PlayArea();
    // PlayArea measures from the bottom, so its upper edge is y + h and its distance from the top
    // is 844 minus that: y 100 and h 600 would give 144.
    EXPECT_NEAR(static_cast<float>(s["play_area"]["y"]), 844.0f - (area.y + area.h), 0.01f);
    EXPECT_NEAR(static_cast<float>(s["play_area"]["h"]), area.h, 0.01f);

    const std::vector<std::string> names = WidgetNames(s);
    // The set drops repeats, so the sizes match only when no name occurs twice. Widget depends on
    // this, since it would never reach a second widget of the same name.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "names are unique";
    const json* cards = Widget(s, "Panel/MenuPanel/Canvas/TextTiles");
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ((*cards)["text"], "Card:24");
    ASSERT_TRUE(cards->contains("text_rect"));
    // A report that merely repeated the widget's own rectangle as its text rectangle would pass
    // the check above but fail here.
    EXPECT_LT(static_cast<float>((*cards)["text_rect"]["w"]), static_cast<float>((*cards)["rect"]["w"]));
    const json* button = Widget(s, "Panel/MenuPanel/Canvas/ButtonShuffle1");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ((*button)["text"], "");
    EXPECT_FALSE(button->contains("text_rect")) << "a widget without text has no text rectangle";

    ASSERT_EQ(s["cubes"].size(), 24u);
    for (const json& c : s["cubes"]) EXPECT_TRUE(Inside(c, s["board_rect"])) << c;
    EXPECT_NE(CubeWithHit(s, true), nullptr);
}

TEST(StateReportTest, TwoRunsNameTheSameWidgetsAndTheMenuHasNoBoard) {
    const json first = PlayedLevel("wait 9; state s");
    const json second = PlayedLevel("wait 9; state s");
    EXPECT_EQ(WidgetNames(first), WidgetNames(second));
    // Compares the whole arrays, so the order, positions and hits of the cubes must all repeat
    // exactly.
    EXPECT_EQ(first["cubes"], second["cubes"]);

    json menus[2];
    for (json& menu : menus) {
        ScriptedGame game(390, 844);
        ASSERT_TRUE(game.StartScene("Menu"));
        game.Play("wait 3; state m");
        // The game is destroyed at the end of each pass, so the report is copied out first.
        menu = game.State("m");
    }
    EXPECT_EQ(WidgetNames(menus[0]), WidgetNames(menus[1]));
    const json& m = menus[0];
    EXPECT_EQ(m["scene"], "Menu");
    // Without a board these keys are left out altogether, while `cubes` stays as an empty array
    // that a reader can still loop over.
    EXPECT_FALSE(m.contains("play_area"));
    EXPECT_FALSE(m.contains("board_rect"));
    EXPECT_TRUE(m["cubes"].empty());
    const json* challenge = Widget(m, "MenuGroup/pb_challenge/Text");
    ASSERT_NE(challenge, nullptr);
    EXPECT_EQ((*challenge)["text"], "Challenge");
    EXPECT_EQ((*challenge)["enabled"], true);
}

TEST(StateReportTest, ACubesHitSaysWhatATapThereDoes) {
    const json before = PlayedLevel("wait 9; state s");
    // Both pointers lead into `before`, which lives to the end of the test.
    const json* reached = CubeWithHit(before, true);
    const json* hidden = CubeWithHit(before, false);
    ASSERT_NE(reached, nullptr);
    ASSERT_NE(hidden, nullptr) << "level 1 has cubes behind others";

    // This is another game, but it deals the same cubes, so a position read from `before` still
    // fits. The wait ahead of the tap has to match the one `before` used.
    const json tapped = PlayedLevel("wait 9; tap " + At(*reached) + "; wait 0.3; state s");
    EXPECT_EQ(tapped["selected"], json::array({(*reached)["name"]}));
    const json missed = PlayedLevel("wait 9; tap " + At(*hidden) + "; wait 0.3; state s");
    // The tap may select the cube in front or nothing at all; only the hidden cube itself must
    // stay unselected.
    for (const json& name : missed["selected"]) EXPECT_NE(name, (*hidden)["name"]);
}

// With the final dialog up nothing behind it reacts: not the HUD's buttons, not a cube, not the
// camera; the dialog's own buttons do.
TEST(StateReportTest, TheFinalDialogOwnsTheInput) {
    ScriptedGame game(390, 844);
    ASSERT_TRUE(game.StartLevel(0, 1));
    game.Play("wait 9; state playing");
    const json& playing = game.State("playing");
    // Picked before the dialog opens, because afterwards no cube reports a hit.
    const json* cube = CubeWithHit(playing, true);
    ASSERT_NE(cube, nullptr);

    // The level ends as the board ends it; its cubes stay behind the dialog for the test.
    Board::Of(engine::Find("Scripts"))->State().cleared = true;
    // Each state step in this test has its own name, so the earlier report, which `cube` points
    // into, is not replaced.
    game.Play("wait 1.5; state open");
    const json& open = game.State("open");
    ASSERT_EQ(open["dialog"], "FinalPanel0");
    const json* exit = Widget(open, "Panel/MenuPanel/Canvas/ButtonExit");
    const json* sound = Widget(open, "Panel/MenuPanel/Canvas/ButtonSoundOn");
    const json* next = Widget(open, "Panel/FinalPanel0/Canvas/ButtonNext");
    ASSERT_TRUE(exit != nullptr && sound != nullptr && next != nullptr);
    // Covered widgets stay in the report with their rectangles, which is what lets the script
    // below tap them anyway.
    EXPECT_TRUE((*exit)["covered"]);
    EXPECT_FALSE((*next)["covered"]);
    for (const json& c : open["cubes"]) EXPECT_FALSE(c["hit"]) << c;

    const auto* rig = engine::Find("Cameras/FreeLookCameraRig")->GetPart<OrbitCamera>();
    // The angle and the sound setting are noted before the blocked input, so the later checks
    // compare against this run's own values and not against assumed defaults.
    const float look = rig->LookAngle();
    const bool soundOn = game.Context().settings.soundOn;
    // Tries the sound button, the exit button, a cube and a 350-pixel sideways drag in turn. The
    // waits give an unwanted reaction time to show up in the report.
    game.Play("tap " + Centre((*sound)["rect"]) + "; wait 0.6; tap " + Centre((*exit)["rect"]) + "; wait 0.6; tap " +
              At(*cube) + "; wait 0.3; drag 20,500 370,520 0.5; wait 1; state behind");
    const json& behind = game.State("behind");
    EXPECT_EQ(behind["scene"], "MainGame1") << "the HUD's exit stayed shut";
    EXPECT_EQ(behind["dialog"], "FinalPanel0");
    EXPECT_EQ(game.Context().settings.soundOn, soundOn);
    EXPECT_TRUE(behind["selected"].empty());
    EXPECT_FLOAT_EQ(rig->LookAngle(), look) << "no orbit behind the dialog";

    // Goes last because this button does react: it moves the game from level 1 to level 2 and
    // closes the dialog that the checks above need.
    game.Play("tap " + Centre((*next)["rect"]) + "; wait 1; state next");
    EXPECT_EQ(game.State("next")["level"], 2);
    EXPECT_TRUE(game.State("next")["dialog"].is_null());
}

}  // namespace
