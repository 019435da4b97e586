/*
 * Checks which log lines get printed, how they are worded and what a LogCapture sees. A line can
 * go two ways: to the writer, subject to the threshold and the quiet switch, and to the innermost
 * live capture, which ignores both. The fixture swaps in a writer that stores lines in `printed`,
 * so both routes can be compared. Threshold, quiet switch and writer are global, so they are reset
 * after each fixture test.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Catches what the log prints, and leaves the threshold, quiet switch and writer as it found them.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Log::Threshold();
        Log::SetWriter([this](LogLevel, std::string_view line) { printed.emplace_back(line); });
    }
    void TearDown() override {
        // The writer holds `this`, so it has to go before the fixture is destroyed.
        Log::SetWriter(nullptr);
        Log::SetThreshold(saved_);
        Log::SetQuiet(false);
    }
    std::vector<std::string> printed;

private:
    LogLevel saved_ = LogLevel::kWarning;
};

TEST_F(LogTest, AThresholdPrintsItsLevelAndTheMoreSevereOnesButCapturesEveryLine) {
    // Ordered from most to least severe, so row t of the table is true up to column t. With the
    // warning threshold (t = 1), an info line (l = 2) is not printed but is still captured.
    const LogLevel levels[] = {LogLevel::kError, LogLevel::kWarning, LogLevel::kInfo, LogLevel::kDebug};
    // printed[threshold][level]
    const bool expected[4][4] = {
        {true, false, false, false},
        {true, true, false, false},
        {true, true, true, false},
        {true, true, true, true},
    };
    for (int t = 0; t < 4; ++t) {
        Log::SetThreshold(levels[t]);
        for (int l = 0; l < 4; ++l) {
            SCOPED_TRACE(std::string(LogLevelName(levels[t])) + " threshold, " + std::string(LogLevelName(levels[l])));
            // `printed` belongs to the fixture and would keep lines from earlier passes, whereas
            // the capture is new each time.
            printed.clear();
            LogCapture capture;
            Log::Write(levels[l], "prefs", "a line");
            // Prints must give the same answer as the writer actually does, so both are held
            // against one table entry.
            EXPECT_EQ(Log::Prints(levels[l]), expected[t][l]);
            EXPECT_EQ(printed.size(), expected[t][l] ? 1u : 0u);
            ASSERT_EQ(capture.Lines().size(), 1u) << "a capture sees every level";
            EXPECT_EQ(capture.Lines()[0], std::string(LogLevelName(levels[l])) + ": prefs: a line");
        }
    }
}

TEST_F(LogTest, EachLevelHasItsPrefixAndASubsystemIsOptional) {
    // The lowest threshold, so that all five lines reach the writer.
    Log::SetThreshold(LogLevel::kDebug);
    Log::Error("window", "GLFW error 1");
    Log::Warning("prefs", "file damaged");
    Log::Info("audio", "OpenAL on the default device");
    Log::Debug("play", "level 3 starts");
    Log::Warning("", "no subsystem");
    EXPECT_EQ(printed, (std::vector<std::string>{"error: window: GLFW error 1", "warning: prefs: file damaged",
                                                 "info: audio: OpenAL on the default device",
                                                 "debug: play: level 3 starts", "warning: no subsystem"}));
}

TEST_F(LogTest, QuietPrintsNothingButCapturesStillSeeTheLines) {
    Log::SetQuiet(true);
    LogCapture outer;
    {
        LogCapture inner;
        Log::Error("core", "inner");
        EXPECT_TRUE(inner.Contains("error: core: inner"));
    }
    Log::Error("core", "outer");
    EXPECT_TRUE(printed.empty());
    // The text matches both lines, so a count of 2 would mean the inner line had reached the outer
    // capture too.
    EXPECT_EQ(outer.Count("error: core: "), 1) << "a nested capture takes the lines while it lives";
}

// Verbose guarantees at least info: it lifts "error" to info but leaves the more talkative "debug"
// alone. Names are case-sensitive, and an empty or unknown one counts as warning, so "DEBUG" gives
// warning and "everything" with verbose gives info.
TEST(LogThresholdTest, OrbitLogPicksTheLevelAndVerboseRaisesItToInfo) {
    const struct {
        const char* orbitLog;
        bool verbose;
        LogLevel threshold;
    } cases[] = {
        {"", false, LogLevel::kWarning},      {"", true, LogLevel::kInfo},
        {"debug", false, LogLevel::kDebug},   {"debug", true, LogLevel::kDebug},
        {"info", false, LogLevel::kInfo},     {"error", false, LogLevel::kError},
        {"error", true, LogLevel::kInfo},     {"warning", false, LogLevel::kWarning},
        {"DEBUG", false, LogLevel::kWarning}, {"everything", true, LogLevel::kInfo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.orbitLog) + (c.verbose ? " --verbose" : ""));
        EXPECT_EQ(Log::ThresholdFor(c.verbose, c.orbitLog), c.threshold);
    }
    // The flag's name is not a level name, so parsing it yields no value.
    EXPECT_FALSE(Log::ParseLevel("verbose"));
    EXPECT_EQ(Log::ParseLevel("info"), LogLevel::kInfo);
}

}  // namespace
}  // namespace engine
