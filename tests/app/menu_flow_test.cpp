// End to end: the program starts at the start scene, and autoplay reaches its levels through the
// menu and the grid by tapping their buttons; the grid then shows what was won.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/run_program.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/store/json_file_prefs.h"
#include "engine/store/memory_prefs.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/context/game_context.h"
#include "game/menu/main_menu.h"
#include "scenes/scenes.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

class MenuFlowTest : public ::testing::Test {
protected:
    GameContext context;  // first: outlives the engine and its behaviours
    void SetUp() override {
        dir = fs::temp_directory_path() / ("orbitpairs_flow_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The store lets go of the file in the directory before the directory is deleted, and
        // later tests start from an empty one.
        PrefsStore::UseBackend(std::make_unique<MemoryPrefs>());
        fs::remove_all(dir);
    }
    fs::path dir;
};

// Reads one text of a grid cell in the loaded scene. Cells count from 0 while the labels count
// from 1, so cell 1 shows "2". A cell that is not found gives a marker, which makes the failed
// comparison readable.
std::string CellText(int cell, const char* child) {
    Node* o = Find("MenuPanel/Canvas/GellsGroup/Cell" + std::to_string(cell) + "/" + child);
    return o != nullptr ? o->GetPart<Text>()->text : "<missing>";
}

// No scene is asked for, so the program picks its own way from the start scene to the menu within
// 120 frames. The output holds stdout and stderr together, so the empty string covers both.
TEST_F(MenuFlowTest, WithoutArgumentsTheGameOpensTheMenuFromTheStartSceneQuietly) {
    const std::string args = "--headless --frames 120 --prefs " + (dir / "p.json").string();
    auto r = RunProgram(args);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "") << "a normal run prints only warnings and errors";
    r = RunProgram(args + " --verbose");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("info: headless: ran 120 frames in scene 'Menu'"), std::string::npos) << r.output;
}

// Works in two halves: child processes play the levels and write the preferences, then this
// process opens the same file and builds the grid from it. The scores printed by the children are
// compared with what the grid displays.
TEST_F(MenuFlowTest, FirstLevelsOfBothThemesClearThroughTheMenusAndTheGridShowsTheirRecords) {
    for (const char* mode : {"matching", "pyramid"}) {
        // Both themes write to one file, so the second run must keep what the first one stored.
        // Each mode has its own file, or the second mode would find levels already cleared.
        const std::string prefs = (dir / (std::string(mode) + ".json")).string();
        int scores[2] = {0, 0};
        for (const int theme : {0, 1}) {
            const auto r = RunProgram("--headless --autoplay --via-menu --theme " + std::to_string(theme) +
                                      " --level 0 --mode " + mode + " --seed 4 --prefs " + prefs);
            ASSERT_EQ(r.status, 0) << r.output;
            const std::string cleared = "cleared theme=" + std::to_string(theme) + " level=0 mode=" + mode;
            const auto at = r.output.find(cleared);
            ASSERT_NE(at, std::string::npos) << r.output;
            const auto score = r.output.find("score=", at);
            // The search starts at the matching "cleared" line, and 6 skips "score="; stoi then
            // stops at the first character that is not a digit.
            scores[theme] = std::stoi(r.output.substr(score + 6));
        }

        // What the grid shows from the preferences those runs left.
        PrefsStore::UseBackend(std::make_unique<JsonFilePrefs>(prefs));
        EXPECT_EQ(PrefsStore::GetInt("SelMode"), std::string(mode) == "pyramid" ? 1 : 0)
            << "chosen in the mode sub-menu";
        // The default of -1 tells a page that was never stored from page 0.
        EXPECT_EQ(PrefsStore::GetInt("SelPage0", -1), 0) << "chosen in the grid";
        EXPECT_EQ(PrefsStore::GetInt("SelPage1", -1), 0) << "chosen in the grid";
        // Made anew for each mode and declared after the context, so it is gone before the context
        // is.
        Engine eng;
        RegisterScenes(context);
        for (const int theme : {0, 1}) {
            context.selection.theme = theme;
            ASSERT_TRUE(eng.LoadSceneNow("LevelChallenge"));
            // Half a second of game time passes before the texts are read.
            for (int i = 0; i < 30; ++i) eng.Tick(1.0f / 60.0f);
            EXPECT_EQ(CellText(0, "ScoreText"), "Best " + std::to_string(scores[theme])) << mode << " theme " << theme;
            EXPECT_EQ(CellText(0, "WinsText"), "Cleared 1x");
            // An open level has its number in LevelText0 and a locked one in LevelText1, so the
            // child's name checks the lock as well as the number.
            EXPECT_EQ(CellText(1, "LevelText0"), "2") << "the next level is open";
            EXPECT_EQ(CellText(2, "LevelText1"), "3") << "and the one after it locked";
        }
        // The scene goes while the engine, the context and this mode's preferences are all still
        // in place.
        eng.GetWorld().Clear();
    }
}

}  // namespace
