// End to end: the built program in its window on a virtual X display, and without any display.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/run_program.h"

namespace fs = std::filesystem;

namespace {

class WindowRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("orbitpairs_window_e2e_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        prefs = (dir / "prefs.json").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    std::string prefs;
};

bool HasXvfb() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// Goes before the binary: a virtual X display of a phone's shape. Mesa's EGL and GLFW leave
// allocations behind in the libraries they unload, which LeakSanitizer can neither name nor
// suppress, so leak checks are off for the window runs of a sanitizer build (the rest stays on).
const std::string kXvfb =
    "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" xvfb-run -a -s '-screen 0 1080x1920x24' ";

TEST_F(WindowRunTest, OpensAnOpenGlEsWindowUnderXvfbRunsItsFramesAndExitsCleanly) {
    if (!HasXvfb()) GTEST_SKIP() << "no xvfb-run";
    const std::string stats = (dir / "figures" / "stats.json").string();
    const RunResult r = RunProgram(
        "--verbose --size 360x640 --theme 0 --level 3 --frames 30 --prefs " + prefs + " --stats " + stats, kXvfb);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("info: window: 360x640 open, OpenGL ES 3"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("info: play: level 3 starts"), std::string::npos) << "the level asked for starts";
    EXPECT_NE(r.output.find("info: glfw_gles: ran 30 frames"), std::string::npos) << r.output;

    // --frames counts the loop's passes, drawn or not; the cubes flying in are drawn.
    std::ifstream in(stats);
    const auto figures = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(figures.is_discarded()) << r.output;
    EXPECT_EQ(figures.value("frames_drawn", 0) + figures.value("frames_skipped", 0), 30) << figures.dump();
    EXPECT_GT(figures.value("frames_drawn", 0), 0) << figures.dump();
    const auto& ms = figures["frame_ms"];
    EXPECT_GT(ms.value("median", 0.0), 0.0) << figures.dump();
    EXPECT_LE(ms.value("median", 0.0), ms.value("max", 0.0)) << figures.dump();
}

TEST_F(WindowRunTest, StoppingTheWindowedGameSavesTheGameInProgress) {
    if (!HasXvfb()) GTEST_SKIP() << "no xvfb-run";
    // Eight seconds of real time: the cubes have flown in and play has begun. SIGTERM ends the
    // run the way closing the window does.
    const RunResult r = RunProgram("--level 0 --prefs " + prefs, kXvfb + "timeout --preserve-status -s TERM 8 ");
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(prefs);
    const auto saved = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(saved.is_discarded()) << r.output;
    EXPECT_EQ(saved.value("RPCount", 0), 24) << "every cube of the first level, none removed";
}

TEST_F(WindowRunTest, WithoutADisplayItSaysSoOnceAndPlaysTheFirstLevelItself) {
    const RunResult r = RunProgram("--seed 4 --prefs " + prefs, "env -u DISPLAY -u WAYLAND_DISPLAY ");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("no display, so the game plays itself offscreen"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("cleared theme=0 level=0 mode=matching"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("GLFW error"), std::string::npos) << "no window is even tried";
}

}  // namespace
