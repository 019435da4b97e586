// The game killed at any moment (in play, in the end sequence, while it writes its
// preferences) never leaves a damaged preferences file and never loses a record or an unlock
// that had been written; a second copy on the same preferences stops at once.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "app/game_setup.h"
#include "engine/core/log.h"
#include "engine/store/json_file_prefs.h"
#include "engine/store/memory_prefs.h"
#include "engine/store/prefs_store.h"
#include "game/context/game_context.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;

// Every test works in its own directory, named after the process id and the test, so test
// processes running side by side never share a preferences file or its lock.
class CrashSafetyTest : public ::testing::Test {
protected:
    GameContext context;  // first: outlives the engine and its behaviours
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("orbit_crash_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, and a preferences or lock file left under the same
        // name would change what the first run finds.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        prefs_ = dir_ / "prefs.json";
    }
    void TearDown() override {
        // With an error code, a directory that cannot be deleted does not throw out of the
        // tear-down.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
    fs::path prefs_;
};

// All 36 runs share one preferences file, and after each the file is loaded here and compared with
// what earlier runs left in it. Run 7, for example, plays level 1 (7 % 6) in pyramid mode with
// seed 8, and plays out because 7 % 4 is 3.
TEST_F(CrashSafetyTest, KilledAtRandomMomentsKeepsEveryWrittenRecord) {
    std::mt19937 rng(4242);
    std::map<std::string, int> kept;  // every record and unlock seen in the file so far
    int killed = 0;
    for (int run = 0; run < 36; ++run) {
        const int level = run % 6;
        const pid_t pid = StartProgram(
            {"--headless", "--autoplay", "--theme", "0", "--level", std::to_string(level), "--mode",
             run % 2 == 0 ? "matching" : "pyramid", "--seed", std::to_string(run + 1), "--prefs", prefs_.string()},
            "/dev/null");
        // A failed fork gives -1, and kill(-1) further down would signal every process this user
        // may signal.
        ASSERT_GT(pid, 0);
        // Every fourth run plays out, so there are records to lose; the others die somewhere
        // between the start and the end sequence's save.
        if (run % 4 != 3) {
            // The delay is drawn from 0 to 0.45 seconds, so kills fall at different stages of a
            // run.
            std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 450000)(rng)));
            if (kill(pid, SIGKILL) == 0) ++killed;
        }
        int status = 0;
        // Waiting comes before any look at the file: once the child is reaped it can write no
        // more, and until then its pid cannot pass to another process.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (run % 4 == 3) {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "run " << run;
        }
        // A child killed before its first save may leave no file, so there is nothing to compare
        // yet.
        if (!fs::exists(prefs_)) continue;

        // The capture must exist before Load, because damage shows here only as a word in the log.
        engine::LogCapture log;
        const engine::PrefMap now = engine::JsonFilePrefs(prefs_).Load();
        ASSERT_FALSE(log.Contains("damaged")) << "run " << run;
        for (const auto& [key, value] : kept) {
            const auto it = now.find(key);
            ASSERT_NE(it, now.end()) << key << " lost by run " << run;
            ASSERT_TRUE(std::holds_alternative<int>(it->second));
            // Records may rise or stay but not fall: with 3 kept, a 3 or a 4 passes and a 2 fails.
            EXPECT_GE(std::get<int>(it->second), value) << key << " went back in run " << run;
        }
        // Remembered only after the comparison above, so each run is measured against earlier ones
        // and not against itself.
        for (const auto& [key, value] : now)
            if (key.rfind("Record", 0) == 0 && std::holds_alternative<int>(value)) kept[key] = std::get<int>(value);
    }
    // Nine runs play out (3, 7, up to 35), which leaves 27 to be signalled.
    EXPECT_GT(killed, 20);
    // Without records the loop over the kept values would compare nothing and pass, so the test
    // also demands that some were written.
    EXPECT_TRUE(kept.contains("RecordRunMax0"));
    EXPECT_GE(kept.size(), 6u);
}

// Whether another process holds the lock on the preferences file.
bool LockHeld(const fs::path& prefs) {
    // Opened without O_CREAT: a missing lock file means nobody holds it, and the probe must not
    // create one.
    const int fd = open((prefs.string() + ".lock").c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    // LOCK_NB makes a taken lock fail at once instead of blocking the test until the holder ends.
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (!held) flock(fd, LOCK_UN);
    close(fd);
    return held;
}

TEST_F(CrashSafetyTest, ASecondCopyOnTheSamePreferencesStops) {
    const pid_t first = StartProgram({"--headless", "--frames", "100000000", "--prefs", prefs_.string()}, "/dev/null");
    ASSERT_GT(first, 0);
    // Polls for about five seconds (500 times 10 ms). Starting the second copy before the first
    // has the lock could let the second one win it.
    for (int i = 0; i < 500 && !LockHeld(prefs_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(LockHeld(prefs_));

    const RunResult second = RunProgram("--headless --frames 5 --prefs " + prefs_.string());
    EXPECT_EQ(second.status, 3);
    EXPECT_NE(second.output.find("already running"), std::string::npos) << second.output;
    const RunResult elsewhere = RunProgram("--headless --frames 5 --prefs " + (dir_ / "other.json").string());
    EXPECT_EQ(elsewhere.status, 0) << "another preferences file is another player: " << elsewhere.output;

    kill(first, SIGKILL);
    // SIGKILL takes effect in its own time; the lock is sure to be gone only once the process has
    // ended, so the next start waits for that.
    waitpid(first, nullptr, 0);
    const RunResult after = RunProgram("--headless --frames 5 --prefs " + prefs_.string());
    EXPECT_EQ(after.status, 0) << "the lock goes with the process that held it: " << after.output;
}

// Places where no lock file can be made: the game plays without saving and says what is wrong.
TEST_F(CrashSafetyTest, APlaceWithoutALockPlaysOnWithoutSavingAndSaysWhy) {
    std::ofstream(dir_ / "plain") << "x";
    // The link sits where the lock of linked.json belongs and points at a name that does not
    // exist. Creating the lock through it would make "elsewhere", which the last check rules out.
    fs::create_symlink(dir_ / "elsewhere", dir_ / "linked.json.lock");
    const struct {
        std::string prefs;
        const char* word;
    } cases[] = {
        {(dir_ / "plain" / "prefs.json").string(), "Not a directory"},
        {"/proc/self/mem", "/proc/self/mem.lock"},
        {(dir_ / "linked.json").string(), "is a link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefs);
        const RunResult r = RunProgram("--headless --level 0 --frames 200 --prefs " + c.prefs);
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find(c.word), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("playing on without saving"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("already running"), std::string::npos) << "no other copy holds it: " << r.output;
    }
    EXPECT_FALSE(fs::exists(dir_ / "linked.json")) << "nothing saved without the lock";
    EXPECT_FALSE(fs::exists(dir_ / "elsewhere"));
}

}  // namespace

namespace {

TEST(SaveTroubleTest, TheAlertLineSaysSoWhileSavesFail) {
    GameContext context;
    auto backend = std::make_unique<engine::MemoryPrefs>();
    // Taken before the move, the reference stays good only while the store keeps this backend; it
    // must not be used after the last line replaces it.
    engine::MemoryPrefs& memory = *backend;
    engine::PrefsStore::UseBackend(std::move(backend));
    memory.SetFailSaves(true);
    context.play.alertText = "\nOverlaps\nG0";
    engine::PrefsStore::SetInt("RecordScore0_0", 100);
    // Three failing frames in a row show that the line is added once and not once per frame.
    for (int frame = 0; frame < 3; ++frame) {
        engine::PrefsStore::Save();
        ShowSaveTrouble(context);
    }
    EXPECT_EQ(context.play.alertText, "\nOverlaps\nG0\nProgress cannot be saved") << "once, after what was there";
    memory.SetFailSaves(false);
    engine::PrefsStore::Save();
    ShowSaveTrouble(context);
    EXPECT_EQ(context.play.alertText, "\nOverlaps\nG0");
    // The backend is shared by the whole process, so a fresh one keeps this record out of later
    // tests.
    engine::PrefsStore::UseBackend(std::make_unique<engine::MemoryPrefs>());
}

}  // namespace
