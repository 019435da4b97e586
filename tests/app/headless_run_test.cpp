// End to end: the built program, run as a player or a maintainer would.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/run_program.h"
#include "engine/files/files.h"
#include "game/levels/level_catalogue.h"
#include "game/rules/layout_records.h"

namespace fs = std::filesystem;

namespace {

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("orbitpairs_e2e_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(HeadlessRunTest, FirstChallengeLevelFliesInAndOpensForPlay) {
    const auto r = RunProgram("--headless --verbose --scene MainGame1 --frames 600 --seed 3 --prefs " +
                              (dir / "prefs.json").string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("info: play: level 0: the cards are in place, play begins"), std::string::npos) << r.output;
}

TEST_F(HeadlessRunTest, ALevelAskedForStartsWithoutAutoplay) {
    const auto r = RunProgram("--headless --verbose --theme 0 --level 7 --mode pyramid --frames 3 --prefs " +
                              (dir / "prefs.json").string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("info: play: level 7 starts"), std::string::npos) << r.output;
}

// Starts the program with `args` (its output into `log`), waits until its log shows play has
// begun, sends `signal` and waits for it to end; its exit status, or -1.
int SignalOnceInPlay(const std::vector<std::string>& args, const fs::path& log, int signal) {
    fs::remove(log);  // the last run's lines must not count
    const pid_t pid = StartProgram(args, log.string());
    if (pid < 0) return -1;  // never kill(-1, …): that signals every process we may signal
    const auto inPlay = [&log] {
        std::ifstream in(log);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.find("play begins") != std::string::npos;
    };
    for (int i = 0; i < 6000 && !inPlay(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Without a window, SIGTERM and SIGINT end the run as closing the window does: the game in
// progress is saved, status 0. A run on its own plays level 0 (24 cards) and stays in play; an
// autoplay of a large level is stopped part way and says where.
TEST_F(HeadlessRunTest, SigtermAndSigintSaveTheGameInProgress) {
    const std::string prefs = (dir / "prefs.json").string();
    const fs::path log = dir / "run.log";
    const auto saved = [&prefs](const std::string& key) {
        for (const auto& line : engine::Files::ReadLines(prefs))
            if (const auto at = line.find("\"" + key + "\": "); at != std::string::npos)
                return std::stoi(line.substr(at + key.size() + 4));
        return -1;
    };
    const auto output = [&log] {
        std::string text;
        for (const auto& line : engine::Files::ReadLines(log.string())) text += line + "\n";
        return text;
    };
    fs::remove(prefs);
    int status = SignalOnceInPlay(
        {"--headless", "--verbose", "--level", "0", "--frames", "100000000", "--prefs", prefs}, log, SIGTERM);
    EXPECT_EQ(status, 0) << output();
    EXPECT_EQ(saved("RPCount"), 24) << "every card of level 0, none removed";

    fs::remove(prefs);
    status = SignalOnceInPlay(
        {"--headless", "--verbose", "--autoplay", "--theme", "1", "--level", "100", "--seed", "2", "--prefs", prefs},
        log, SIGINT);
    const std::string text = output();
    EXPECT_EQ(status, 0) << text;
    const auto at = text.find("stopped by SIGINT theme=1 level=100 mode=matching cards=");
    ASSERT_NE(at, std::string::npos) << text;
    const int cards = std::stoi(text.substr(text.find("cards=", at) + 6));
    EXPECT_GT(cards, 0);
    EXPECT_EQ(saved("RPCount"), cards);
}

TEST_F(HeadlessRunTest, UnknownSceneAndBadOptionsExitWithAMessage) {
    auto r = RunProgram("--headless --scene NoSuchScene --frames 1 --prefs " + (dir / "p.json").string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("scene not registered: NoSuchScene"), std::string::npos) << r.output;
    r = RunProgram("--frames many");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("usage:"), std::string::npos);
}

// A scripted run ends a second after its last step unless --frames says otherwise; a bad step
// stops it before it starts, and a run that ends before its steps do says so.
TEST_F(HeadlessRunTest, ScriptedStepsRunAndTheRunEndsASecondAfterTheLast) {
    const std::string prefs = " --prefs " + (dir / "prefs.json").string();
    const fs::path report = dir / "out" / "menu.json";
    auto r = RunProgram("--headless --verbose --size 390x844 --scene Menu --input \"wait 0.5; state " +
                        report.string() + "\"" + prefs);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("state " + report.string()), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("ran 90 frames in scene 'Menu'"), std::string::npos) << r.output;
    const std::string text = engine::Files::ReadLines(report.string()).at(0);
    EXPECT_NE(text.find("\"window\":{\"w\":390.0,\"h\":844.0}"), std::string::npos) << "--size holds headless too";

    r = RunProgram("--headless --verbose --scene Menu --frames 20 --input \"wait 0.5; state " + report.string() + "\"" +
                   prefs);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("the run ended after 20 frames, before step 'wait 0.5'"), std::string::npos) << r.output;

    r = RunProgram("--headless --input \"tap 1\"" + prefs);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("orbitpairs: --input: step 'tap 1': tap wants X,Y"), std::string::npos) << r.output;
}

TEST_F(HeadlessRunTest, ExportWritesEveryLevelAsALayoutFile) {
    const auto r = RunProgram("--export-levels " + (dir / "levels").string());
    ASSERT_EQ(r.status, 0) << r.output;
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir / "levels")) files += e.is_regular_file();
    const LevelCatalogue& levels = LevelCatalogue::Embedded();
    EXPECT_EQ(files, levels.ChallengeLevelCount() + static_cast<int>(levels.AdventureOnlyLayouts().size()) +
                         levels.AdventureLevelCount());
    EXPECT_TRUE(fs::exists(dir / "levels" / "challenge" / "000.txt"));
    EXPECT_TRUE(fs::exists(dir / "levels" / "table9" / "59.txt"));
    EXPECT_TRUE(fs::exists(dir / "levels" / "adventure" / "179.txt"));
    // The files read back, record for record, through the layout-file reader.
    std::string level0;
    for (const auto& line : engine::Files::ReadLines((dir / "levels" / "challenge" / "000.txt").string()))
        if (auto record = ReadLayoutLine(line, true)) level0 += *record;
    EXPECT_EQ(level0, levels.ChallengeLevel(0));
}

}  // namespace
