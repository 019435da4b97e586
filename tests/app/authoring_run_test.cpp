// End to end: an exported challenge level loaded into the authoring mode, one cell nudged and
// the layout saved.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/run_program.h"
#include "engine/files/files.h"

namespace fs = std::filesystem;

namespace {

// Keeps the layout records and drops other lines: a record opens with a quote and is longer than
// 30 characters, as the 45 of the one expected below. Testing the size first keeps line[0] off an
// empty line.
std::vector<std::string> LinesOfFile(const fs::path& path) {
    std::vector<std::string> out;
    for (const auto& line : engine::Files::ReadLines(path.string()))
        if (line.size() > 30 && line[0] == '"') out.push_back(line);
    return out;
}

TEST(AuthoringRunTest, ExportedLevelLoadsNudgesAndSavesOneRecordChanged) {
    // The process id keeps runs side by side apart, and remove_all clears what an earlier run with
    // the same id left.
    const fs::path dir = fs::temp_directory_path() / ("orbitpairs_author_e2e_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_EQ(RunProgram("--export-levels " + (dir / "levels").string()).status, 0);
    fs::create_directories(dir / "mjdef");
    fs::copy_file(dir / "levels" / "challenge" / "000.txt", dir / "mjdef" / "level000.txt");
    const auto original = LinesOfFile(dir / "mjdef" / "level000.txt");
    ASSERT_EQ(original.size(), 24u);

    // The cd goes ahead of the program, so prefs.json and the mjdef folder resolve inside the
    // test's directory. Cell numbers count from 0, so Cell_0003 is the fourth record, saved[3].
    const auto r = RunProgram(
        "--headless --frames 120 --prefs prefs.json --author-script \"name level000; load; tap "
        "Cell_0003; key Right; save\"",
        "cd " + dir.string() + " && ");
    ASSERT_EQ(r.status, 0) << r.output;
    const auto saved = LinesOfFile(dir / "mjdef" / "level000.txt");
    // Has to stop the test on a mismatch, because the loop below indexes both lists by the length
    // of one.
    ASSERT_EQ(saved.size(), original.size()) << r.output;
    int changed = 0;
    for (size_t i = 0; i < saved.size(); ++i) changed += saved[i] != original[i];
    EXPECT_EQ(changed, 1);
    // The fourth record, 0.05 further along x.
    EXPECT_EQ(saved[3], "\"000,0004,09969,00195,09920,0000,2250,0600*\"+");
    EXPECT_EQ(LinesOfFile(dir / "mjdef" / "mjdefs.txt"), saved);

    const auto bad = RunProgram("--headless --frames 5 --author-script \"jump\"");
    EXPECT_EQ(bad.status, 2);
    fs::remove_all(dir);
}

}  // namespace

namespace {

TEST(PickerScenesRunTest, PickersAndTheScrollListStartFromTheCommandLine) {
    const fs::path prefs = fs::temp_directory_path() / ("orbitpairs_pickers_" + std::to_string(::getpid()) + ".json");
    for (const char* scene : {"LevelView4", "LevelRand", "ScrollList"}) {
        const auto r =
            RunProgram(std::string("--headless --verbose --frames 20 --scene ") + scene + " --prefs " + prefs.string());
        EXPECT_EQ(r.status, 0) << scene << "\n" << r.output;
        // The exit status alone would not show which scene ran, so the output must name it.
        EXPECT_NE(r.output.find(std::string("in scene '") + scene + "'"), std::string::npos) << r.output;
    }
    fs::remove(prefs);
}

}  // namespace
