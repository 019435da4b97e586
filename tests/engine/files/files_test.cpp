/*
 * Exercises the file helpers on a real file system, inside a scratch folder that the fixture makes
 * and removes around each test. Line reading, existence checks and appending come first, then
 * whole-file reads with their outcomes, then replacement through a temp file. Where logging is
 * part of the contract, a LogCapture is opened before the calls and its lines are checked
 * afterwards. Replace and ReadWhole report through an error text, which the tests search for a
 * telling word.
 */
#include "engine/files/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own. The process id and the test name in its path keep
// parallel runs apart.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("orbit_files_" + std::to_string(::getpid()) + "_" + info->name());
        // Process ids get reused, so a run that crashed earlier may have left this very folder
        // behind.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports failure without throwing, so a failed cleanup does not
        // disturb the test's own result.
        fs::remove_all(dir_, ec);
    }

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(FilesTest, ReadLinesSplitsOnNewlineOnly) {
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"trailing newline", "\"a\"+\n\"b\"+\n", {"\"a\"+", "\"b\"+"}},
        {"no trailing newline", "a\nb", {"a", "b"}},
        {"empty file", "", {}},
        {"only a newline", "\n", {""}},
        {"blank lines kept", "a\n\nb\n\n", {"a", "", "b", ""}},
        {"carriage returns kept", "x\r\ny\r\n", {"x\r", "y\r"}},
        {"lone carriage return is no break", "x\ry", {"x\ry"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = PathOf("lines.txt");
        ASSERT_TRUE(Files::Create(path, c.text));
        EXPECT_EQ(Files::ReadLines(path), c.lines);
    }
}

TEST_F(FilesTest, MissingFileOrFolderReadsAsNothing) {
    fs::create_directories(dir_ / "folder");
    // Absence is an ordinary answer for these calls, so the capture has to stay empty through all
    // three paths.
    LogCapture cap;
    for (const std::string& path : {PathOf("missing.txt"), PathOf("folder"), PathOf("no/such/dir.txt")}) {
        EXPECT_FALSE(Files::Exists(path)) << path;
        EXPECT_TRUE(Files::ReadLines(path).empty()) << path;
    }
    EXPECT_TRUE(cap.Lines().empty());
}

TEST_F(FilesTest, AppendCreatesThenExtendsAndCreateTruncates) {
    const std::string path = PathOf("mjdefs01.txt");
    ASSERT_TRUE(Files::Append(path, "one\n"));
    EXPECT_TRUE(Files::Exists(path));
    // No newline follows "two" and the next append brings it. If Append added one by itself, a
    // blank line would show up between "two" and "three".
    ASSERT_TRUE(Files::Append(path, "two"));
    ASSERT_TRUE(Files::Append(path, "\nthree\n"));
    EXPECT_EQ(Files::ReadLines(path), (std::vector<std::string>{"one", "two", "three"}));

    ASSERT_TRUE(Files::Create(path, "fresh"));
    EXPECT_EQ(Files::ReadLines(path), std::vector<std::string>{"fresh"});
}

TEST_F(FilesTest, WriteIntoMissingFolderFailsWithOneLine) {
    LogCapture cap;
    EXPECT_FALSE(Files::Create(PathOf("nope/a.txt"), "x"));
    EXPECT_FALSE(Files::Append(PathOf("nope/a.txt"), "x"));
    EXPECT_EQ(cap.Lines().size(), 2u);
    // A failed Create or Append must not make the folder as a side effect. Replace, tested further
    // down, does make it.
    EXPECT_FALSE(fs::exists(dir_ / "nope"));
}

TEST_F(FilesTest, RelativePathsResolveAgainstTheWorkingDirectory) {
    const fs::path previous = fs::current_path();
    fs::current_path(dir_);
    const bool created = Files::Create("Headdefs.txt", "\"h\"+\n");
    const bool exists = Files::Exists("Headdefs.txt");
    const auto lines = Files::ReadLines("./Headdefs.txt");
    // The working directory belongs to the whole process, so it is put back before the checks and
    // later tests do not inherit it.
    fs::current_path(previous);

    EXPECT_TRUE(created);
    EXPECT_TRUE(exists);
    EXPECT_EQ(lines, std::vector<std::string>{"\"h\"+"});
    EXPECT_TRUE(fs::is_regular_file(dir_ / "Headdefs.txt"));
}

TEST_F(FilesTest, ReadWholeTakesRegularFilesOnlyAndNeverBlocks) {
    std::ofstream(dir_ / "layout.txt", std::ios::binary) << "\"000,0001\"+\n";
    std::ofstream(dir_ / "big.txt", std::ios::binary) << std::string(3000, 'x');
    fs::create_directories(dir_ / "folder");
    // Opening a FIFO for reading normally waits for a writer. None ever comes here, so a plain
    // blocking open would hang the test.
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0644), 0);
    // A relative link target is resolved from the link's own folder, so these links work whatever
    // the working directory is.
    fs::create_symlink("layout.txt", dir_ / "link");
    fs::create_symlink("gone.txt", dir_ / "dangling");
    // On Linux /proc/self/mem looks like a regular file, but reading at its start fails, which
    // gives a real I/O error without special setup. An empty word means that the error text is not
    // checked for that row.
    const struct {
        const char* name;
        fs::path path;
        FileText::Outcome outcome;
        const char* word;
    } cases[] = {
        {"a file", dir_ / "layout.txt", FileText::Outcome::Read, ""},
        {"a link to a file", dir_ / "link", FileText::Outcome::Read, ""},
        {"missing", dir_ / "missing.txt", FileText::Outcome::Missing, ""},
        {"a link to nothing", dir_ / "dangling", FileText::Outcome::Missing, ""},
        {"below a file", dir_ / "layout.txt" / "x", FileText::Outcome::Missing, ""},
        {"a folder", dir_ / "folder", FileText::Outcome::NotAFile, "a folder"},
        {"a FIFO", dir_ / "fifo", FileText::Outcome::NotAFile, "a FIFO"},
        {"a device", "/dev/zero", FileText::Outcome::NotAFile, "a device"},
        {"an I/O error", "/proc/self/mem", FileText::Outcome::Failed, "error"},
        {"too large", dir_ / "big.txt", FileText::Outcome::Failed, "larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit of 2048 bytes lets the short layout file through and stops the one of 3000.
        const FileText read = Files::ReadWhole(c.path, 2048);
        EXPECT_EQ(read.outcome, c.outcome) << read.error;
        if (c.outcome == FileText::Outcome::Read) {
            EXPECT_EQ(read.text, "\"000,0001\"+\n");
        }
        if (*c.word != '\0') {
            EXPECT_NE(read.error.find(c.word), std::string::npos) << read.error;
            EXPECT_NE(read.error.find(c.path.string()), std::string::npos) << "names the path";
        }
    }
    LogCapture cap;
    EXPECT_TRUE(Files::ReadLines(PathOf("fifo")).empty());
    EXPECT_TRUE(cap.Lines().empty()) << "the layout readers pass over what is no file";
}

// A disk that fills up part way: half the text lands in the temp file, then the write fails.
bool HalfThenFull(const fs::path& temp, std::string_view text, int, std::string& error) {
    // The temp file really is left half written, so Replace has to remove it as well as pass on
    // the error.
    std::ofstream(temp, std::ios::binary) << text.substr(0, text.size() / 2);
    error = "cannot write " + temp.string() + ": No space left on device";
    return false;
}

TEST_F(FilesTest, ReplaceIsWholeOrNothingAndKeepsWhatItReplaces) {
    const fs::path file = dir_ / "mjdef" / "edit.txt";
    std::string error;
    ASSERT_TRUE(Files::Replace(file, "one\n", error)) << error;  // makes the folder
    // Under a usual umask a new file is also readable by others. With owner-only access, a
    // replacement that did not carry the mode over would be noticed.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);

    ReplaceOptions options;
    options.backup = dir_ / "mjdef" / "edit.txt.bak";
    ASSERT_TRUE(Files::Replace(file, "two\n", error, options)) << error;
    EXPECT_EQ(Files::ReadWhole(file).text, "two\n");
    EXPECT_EQ(Files::ReadWhole(options.backup).text, "one\n");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    options.writeTemp = HalfThenFull;
    EXPECT_FALSE(Files::Replace(file, "three, a longer text\n", error, options));
    EXPECT_NE(error.find("No space left"), std::string::npos) << error;
    EXPECT_EQ(Files::ReadWhole(file).text, "two\n");
    EXPECT_EQ(Files::ReadWhole(options.backup).text, "one\n") << "the backup moves only with a good write";
    EXPECT_FALSE(fs::exists(dir_ / "mjdef" / "edit.txt.tmp"));
}

TEST_F(FilesTest, ReplaceWritesThroughLinksAndRefusesWhatItMustNotReplace) {
    std::ofstream(dir_ / "real.txt") << "real\n";
    fs::create_symlink("real.txt", dir_ / "link.txt");
    std::string error;
    // Renaming a temp file onto link.txt itself would turn the link into a regular file and leave
    // real.txt as it was, so both are checked.
    ASSERT_TRUE(Files::Replace(dir_ / "link.txt", "new\n", error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.txt"));
    EXPECT_EQ(Files::ReadWhole(dir_ / "real.txt").text, "new\n");

    std::ofstream(dir_ / "locked.txt") << "keep\n";
    // These bits are mode 0440, which the message below must quote. A rename needs write access to
    // the folder and not to the file, so the file's own mode has to be looked at separately.
    fs::permissions(dir_ / "locked.txt", fs::perms::owner_read | fs::perms::group_read);
    fs::create_directories(dir_ / "folder.txt");
    ASSERT_EQ(::mkfifo((dir_ / "fifo.txt").c_str(), 0644), 0);
    // The two links point at each other, so following them has no end and needs a limit.
    fs::create_symlink("link-b.txt", dir_ / "link-a.txt");
    fs::create_symlink("link-a.txt", dir_ / "link-b.txt");
    const struct {
        const char* name;
        const char* file;
        const char* word;
    } refused[] = {
        {"read-only", "locked.txt", "read-only (mode 0440)"},
        {"a folder", "folder.txt", "a folder"},
        {"a FIFO", "fifo.txt", "a FIFO"},
        {"a circle of links", "link-a.txt", "too many levels of links"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        const fs::path path = dir_ / r.file;
        // Clearing keeps the message of the previous row from passing for this one.
        error.clear();
        EXPECT_FALSE(Files::Replace(path, "x\n", error));
        EXPECT_NE(error.find(r.word), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(dir_ / (std::string(r.file) + ".tmp")));
    }
    EXPECT_EQ(Files::ReadWhole(dir_ / "locked.txt").text, "keep\n");
    EXPECT_TRUE(fs::is_fifo(dir_ / "fifo.txt"));
}

}  // namespace
}  // namespace engine
