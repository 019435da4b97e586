#include "engine/files/files.h"

#include <gtest/gtest.h>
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

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("orbit_files_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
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
    EXPECT_FALSE(fs::exists(dir_ / "nope"));
}

TEST_F(FilesTest, RelativePathsResolveAgainstTheWorkingDirectory) {
    const fs::path previous = fs::current_path();
    fs::current_path(dir_);
    const bool created = Files::Create("Headdefs.txt", "\"h\"+\n");
    const bool exists = Files::Exists("Headdefs.txt");
    const auto lines = Files::ReadLines("./Headdefs.txt");
    fs::current_path(previous);

    EXPECT_TRUE(created);
    EXPECT_TRUE(exists);
    EXPECT_EQ(lines, std::vector<std::string>{"\"h\"+"});
    EXPECT_TRUE(fs::is_regular_file(dir_ / "Headdefs.txt"));
}

}  // namespace
}  // namespace engine
