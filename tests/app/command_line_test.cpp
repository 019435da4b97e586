/*
 * Checks how a list of arguments becomes options or an error message. ParseCommandLine is called
 * in this process, without a program name in front, and returns both: an empty error means the
 * line was accepted. Step scripts go on to ParseInputSteps, which splits the accepted text into
 * steps. The help text is held against the parser so that the two cannot drift apart. No program
 * is started, and the one file written is a temporary script.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/input_steps.h"
#include "engine/files/files.h"
#include "game/levels/level_catalogue.h"

namespace {

// One long line shows that the options do not disturb one another. It mixes a value given as the
// next argument with one joined by an equals sign (--ads=demo), and takes the highest level, 179.
// The mode name becomes a number: pyramid is 1.
TEST(CommandLineTest, ReadsEveryOption) {
    const auto r = ParseCommandLine({"--headless", "--frames",  "600",        "--dt",       "0.02",
                                     "--scene",    "MainGame1", "--seed",     "42",         "--prefs",
                                     "p.json",     "--mode",    "pyramid",    "--level",    "179",
                                     "--theme",    "1",         "--ads=demo", "--autoplay", "--continue",
                                     "--size",     "720x1280",  "--verbose",  "--stats",    "out/stats.json"});
    ASSERT_EQ(r.error, "");
    const CommandLine& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600);
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    EXPECT_EQ(o.scene, "MainGame1");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.prefsFile, "p.json");
    EXPECT_EQ(o.mode, 1);
    EXPECT_EQ(o.level, 179);
    EXPECT_EQ(o.theme, 1);
    EXPECT_EQ(o.ads, "demo");
    EXPECT_TRUE(o.autoplay);
    EXPECT_TRUE(o.continueGame);
    EXPECT_TRUE(o.levelAsked);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_TRUE(o.verbose);
    EXPECT_EQ(o.statsFile, "out/stats.json");

    // An empty command line is valid and shows the defaults, among them a 540 x 960 window.
    const CommandLine none = ParseCommandLine({}).options;
    EXPECT_FALSE(none.levelAsked) << "no level asked: the first scene starts";
    EXPECT_FALSE(none.verbose);
    EXPECT_EQ(none.width, 540);
    EXPECT_EQ(none.height, 960);
}

// Each case pairs a refused command line with a part of its message, so the rest of the wording
// may change freely. Several sit on an edge: level 180 is one past the last, 540x960x2 has text
// after a valid size, and 1e-45 is above zero yet too small to be a usable step.
TEST(CommandLineTest, BadInputIsNamed) {
    const struct {
        std::vector<std::string> args;
        const char* fragment;
    } cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames wants a count"},
        {{"--frames", "-1"}, "--frames wants a count"},
        {{"--dt", "0"}, "--dt wants seconds"},
        {{"--level", "180"}, "--level wants 0..179"},
        {{"--mode", "solitaire"}, "--mode wants matching or pyramid"},
        {{"--theme", "2"}, "--theme wants 0 or 1"},
        {{"--seed", "x"}, "--seed wants a number"},
        {{"--ads", "real"}, "--ads wants none or demo"},
        {{"--fly"}, "unknown option '--fly'"},
        {{"--size", "540"}, "--size wants WxH"},
        {{"--size", "10x960"}, "--size wants WxH"},
        {{"--size", "540x960x2"}, "--size wants WxH"},
        {{"--dt", "1e-45"}, "--dt wants seconds"},
        {{"--dt", "2"}, "--dt wants seconds"},
        {{"--prefs", ""}, "--prefs wants a name"},
        {{"--export-levels", ""}, "--export-levels wants a name"},
        {{"--screenshot", ""}, "--screenshot wants a name"},
        {{"--scene", ""}, "--scene wants a name"},
        {{"--input", "wait 1; tap 3"}, "--input: step 'tap 3': tap wants X,Y"},
        {{"--input-file", "/no/such/steps.txt"}, "--input-file: cannot read '/no/such/steps.txt'"},
        {{"--input-file", ""}, "--input-file wants a name"},
        {{"--input", "wait 1", "--input", "wait 2"}, "give the steps once"},
        {{"--input", "wait 1", "--autoplay"}, "--input and --autoplay"},
        {{"--author-script", "name a; jump"}, "--author-script: step 'jump': no such step"},
        {{"--author-script", "wait 0.5"}, "--author-script: step 'wait 0.5': wait wants a count of frames"},
        {{"--stats", ""}, "--stats wants a name"},
    };
    for (const auto& c : cases) {
        const auto r = ParseCommandLine(c.args);
        // An argument list accepted by mistake fails here too, since its empty error cannot
        // contain the fragment.
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
    }
}

TEST(CommandLineTest, StepsComeFromTheOptionOrAFileOfLines) {
    const auto r = ParseCommandLine({"--input", "tap 10,20; state s.json"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.inputGiven);
    EXPECT_EQ(r.options.input, "tap 10,20; state s.json");

    const std::string path = ::testing::TempDir() + "orbitpairs_steps.txt";
    // The file has a comment line and a blank line, which must not count, and uses both
    // separators, the line break and the semicolon. That leaves four steps: wait, tap, wait and
    // state, so steps[3] is the state step with help.json.
    engine::Files::Create(path, "# open the help\nwait 1\ntap 195,612; wait 0.5\n\nstate help.json\n");
    const auto file = ParseCommandLine({"--input-file", path});
    ASSERT_EQ(file.error, "");
    const ParsedSteps steps = ParseInputSteps(file.options.input);
    ASSERT_EQ(steps.error, "");
    ASSERT_EQ(steps.steps.size(), 4u) << file.options.input;
    EXPECT_EQ(steps.steps[3].argument, "help.json");
    std::remove(path.c_str());

    EXPECT_NE(Usage().find("--input STEPS"), std::string::npos);
    EXPECT_NE(Usage().find("--input-file FILE"), std::string::npos);
}

// The help names the same level range the parser accepts, both from the level data.
TEST(CommandLineTest, HelpGivesTheLevelRangeTheParserTakes) {
    const auto counts = LevelCatalogue::Embedded().LevelCountsByTheme();
    const int last = std::min(counts[0], counts[1]) - 1;  // a level number every theme has
    // The line break after the number makes the match exact: without it, a help text giving a
    // longer number that begins with the same digits would pass.
    EXPECT_NE(Usage().find("level number 0.." + std::to_string(last) + "\n"), std::string::npos) << Usage();
    // The last level and the one after it bracket the limit: with 180 levels in the smaller theme,
    // 179 is taken and 180 refused.
    EXPECT_TRUE(ParseCommandLine({"--level", std::to_string(last)}).error.empty());
    EXPECT_FALSE(ParseCommandLine({"--level", std::to_string(last + 1)}).error.empty());
}

}  // namespace
