// End to end: the program plays levels by itself through the camera and the tap ray.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "app/run_program.h"

namespace fs = std::filesystem;

namespace {

// The number after "key=" in the first line that starts with `prefix`.
int Field(const std::string& output, const std::string& prefix, const std::string& key) {
    std::smatch m;
    // The prefix must open a line, and [^\n]* keeps the key on that same line. The \b stops a key
    // from matching the tail of a longer word. Group 1 is the line start, so the number is group
    // 2: "cleared ... cards=24 " with key "cards" gives 24. A failed search gives -1, which the
    // unsigned digits can never produce.
    const std::regex re("(^|\\n)" + prefix + "[^\\n]*\\b" + key + "=(\\d+)");
    return std::regex_search(output, m, re) ? std::stoi(m[2]) : -1;
}

// Gives a test its own directory and preferences path. The program runs as a separate process, so
// the file at that path is how one run hands its state to the next and to the checks.
class AutoplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("orbitpairs_autoplay_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        prefs = (dir / "prefs.json").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    nlohmann::json PrefsStore() const {
        std::ifstream in(prefs);
        // With exceptions off, a missing or malformed file gives a discarded value instead of
        // throwing. Reading a key from that value would throw, hence the is_discarded check in the
        // first test.
        return nlohmann::json::parse(in, nullptr, false);
    }

    fs::path dir;
    std::string prefs;
};

TEST_F(AutoplayTest, FirstLevelClearsInBothModesAndStoresRecordAndUnlock) {
    for (const char* mode : {"matching", "pyramid"}) {
        // Both modes are checked under the same record keys, so the second must not start from
        // what the first stored; the count of 1 depends on it.
        fs::remove(prefs);
        const auto r = RunProgram(std::string("--headless --autoplay --theme 0 --level 0 --mode ") + mode +
                                  " --seed 5 --prefs " + prefs);
        ASSERT_EQ(r.status, 0) << r.output;
        ASSERT_NE(r.output.find(std::string("cleared theme=0 level=0 mode=") + mode + " cards=24 "), std::string::npos)
            << r.output;
        const int score = Field(r.output, "cleared", "score");
        // A lower bound of 120: ten points for each of the 12 pairs in 24 cards. The exact score
        // is then compared with the stored record.
        EXPECT_GE(score, 24 / 2 * 10);
        const auto p = PrefsStore();
        ASSERT_FALSE(p.is_discarded());
        EXPECT_EQ(p.value("RecordScore0_0", -1), score) << mode;
        EXPECT_EQ(p.value("RecordCount0_0", -1), 1) << mode;
        EXPECT_EQ(p.value("RecordRunMax0", -1), 1) << mode;
    }
}

// It taps where the game says a tap reaches a cube, so a short landscape screen plays as well.
TEST_F(AutoplayTest, ClearsOnEveryShapeOfScreen) {
    for (const char* size : {"844x390", "1280x720", "390x844"}) {
        for (const char* level : {"--theme 0 --level 1", "--theme 1 --level 0"}) {
            SCOPED_TRACE(std::string(size) + " " + level);
            fs::remove(prefs);
            const auto r = RunProgram(std::string("--headless --autoplay --size ") + size + " " + level +
                                      " --seed 2 --prefs " + prefs);
            ASSERT_EQ(r.status, 0) << r.output;
            EXPECT_NE(r.output.find("cleared theme="), std::string::npos) << r.output;
        }
    }
}

TEST_F(AutoplayTest, LeavingSavesAndContinuingResumesWithTheSameCardsAndScore) {
    const std::string common = " --headless --autoplay --theme 0 --level 3 --mode matching --seed 9 --prefs " + prefs;
    const auto left = RunProgram(common + " --leave-after 5");
    ASSERT_EQ(left.status, 0) << left.output;
    const int cardsLeft = Field(left.output, "left", "cards");
    const int scoreLeft = Field(left.output, "left", "score");
    // Catches a board already cleared as well as a missing "left" line, for which Field gives -1.
    ASSERT_GT(cardsLeft, 0) << left.output;
    EXPECT_EQ(PrefsStore().value("RPCount", -1), cardsLeft);

    // Names no theme, level or mode, so the "theme=0 level=3 mode=matching" expected below can
    // come only from the saved game.
    const auto resumed = RunProgram("--headless --autoplay --continue --prefs " + prefs);
    ASSERT_EQ(resumed.status, 0) << resumed.output;
    EXPECT_EQ(Field(resumed.output, "resumed", "cards"), cardsLeft) << resumed.output;
    EXPECT_EQ(Field(resumed.output, "resumed", "score"), scoreLeft) << resumed.output;
    EXPECT_NE(resumed.output.find("cleared theme=0 level=3 mode=matching"), std::string::npos) << resumed.output;
    EXPECT_GT(Field(resumed.output, "cleared", "score"), scoreLeft);
}

TEST_F(AutoplayTest, ContinueWithoutASavedGameSaysSo) {
    const auto r = RunProgram("--headless --continue --frames 10 --prefs " + prefs);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("no saved game"), std::string::npos) << r.output;

    // A saved game whose level cannot be read is refused and dropped, not played as level 0.
    std::ofstream(prefs) << R"({"RPCount": 2, "RPLevel": "3", "RPThemes": 0, "RPMode": 0, "RPScore": 2820,)"
                         << R"( "RecordScore0_0": 100})";
    // RPLevel is written as the string "3" while the other fields are numbers, which makes the
    // level unreadable.
    const auto bad = RunProgram("--headless --autoplay --continue --prefs " + prefs);
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.output.find("the saved game cannot be continued: its level (RPLevel) cannot be read"),
              std::string::npos)
        << bad.output;
    EXPECT_EQ(PrefsStore().value("RPCount", -1), 0) << "dropped";
    // Dropping the saved game must leave the player's records in the same file untouched.
    EXPECT_EQ(PrefsStore().value("RecordScore0_0", -1), 100);
}

}  // namespace
