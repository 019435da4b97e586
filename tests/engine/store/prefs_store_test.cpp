/*
 * Tests the PrefsStore facade together with its in-memory and JSON-file backends. Installing a
 * backend loads its values into the facade, the static setters change them in memory, and Save
 * hands them to the backend if something changed. File tests usually save and then install a new
 * JsonFilePrefs on the same path, so what they read back has really been on disk. The facade is
 * shared by the whole process, which is why the fixture swaps the backend before and after each
 * test. LogCapture counts the lines logged, and two subclasses of JsonFilePrefs replace one step
 * each to force failures.
 */
#include "engine/store/prefs_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/files/files.h"
#include "engine/store/json_file_prefs.h"
#include "engine/store/memory_prefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so it is flushed and closed at the end of the statement and the text
// is on disk when the next line runs. Existing content is truncated, and binary mode keeps the
// bytes exactly as given.
void WriteRaw(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Returns the bytes unchanged. A path that cannot be opened gives an empty string, the same as an
// empty file.
std::string ReadRaw(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Every test gets a fresh folder and a fresh in-memory facade; the file backend is dropped
// before the folder goes so nothing writes into it afterwards.
class PrefsTest : public ::testing::Test {
protected:
    // Builds the folder first and installs the empty memory backend last, so a test that never
    // touches the disk can start at once and one that does only has to call LoadFromFile.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A fresh folder each run: the process keeps holding the lock files of earlier runs.
        static int run = 0;
        // The process id keeps test processes running side by side apart, and the counter
        // separates repeats within one process, as in orbit_prefs_4321_LockIsHeldOncePerFile_3.
        dir_ = fs::temp_directory_path() /
               ("orbit_prefs_" + std::to_string(::getpid()) + "_" + info->name() + "_" + std::to_string(++run));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = dir_ / "prefs.json";
        PrefsStore::UseBackend(std::make_unique<MemoryPrefs>());
    }

    // Switching backends flushes pending changes to the outgoing one, so this has to happen while
    // the folder still exists. Erasing first leaves no values of this test behind. The error_code
    // overload keeps a failed removal from throwing out of the teardown.
    void TearDown() override {
        PrefsStore::EraseAll();
        PrefsStore::UseBackend(std::make_unique<MemoryPrefs>());
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Loads the facade from the file, as a fresh start of the game would.
    void LoadFromFile() { PrefsStore::UseBackend(std::make_unique<JsonFilePrefs>(path_)); }

    // Installs a counting in-memory backend and returns it (owned by Prefs).
    MemoryPrefs& UseMemory(PrefMap initial = {}) {
        // The reference is taken before the move. Moving a unique_ptr passes on the pointer and
        // leaves the object at its address, so the reference holds until another UseBackend call
        // replaces the backend.
        auto backend = std::make_unique<MemoryPrefs>(std::move(initial));
        MemoryPrefs& ref = *backend;
        PrefsStore::UseBackend(std::move(backend));
        return ref;
    }

    fs::path dir_;
    // LoadFromFile reads this at the time of the call, so a test may point it elsewhere first.
    fs::path path_;
};

// --- the facade --------------------------------------------------------------------------

TEST_F(PrefsTest, MissingKeysAndOtherTypesReadAsTheDefault) {
    PrefsStore::SetInt("SelMode", 1);
    PrefsStore::SetFloat("Speed", 0.5f);
    PrefsStore::SetString("Name", "ace");

    // Without a second argument the reads fall back to 0, 0.0f and the empty string.
    EXPECT_EQ(PrefsStore::GetInt("Nope"), 0);
    EXPECT_EQ(PrefsStore::GetInt("Nope", 7), 7);
    EXPECT_EQ(PrefsStore::GetFloat("Nope"), 0.0f);
    EXPECT_EQ(PrefsStore::GetString("Nope"), "");
    EXPECT_FALSE(PrefsStore::Contains("Nope"));

    // A key of another type is not converted.
    EXPECT_EQ(PrefsStore::GetInt("Speed", -1), -1);
    EXPECT_EQ(PrefsStore::GetString("Speed", "d"), "d");
    EXPECT_EQ(PrefsStore::GetFloat("SelMode", 9.0f), 9.0f);
    EXPECT_EQ(PrefsStore::GetInt("Name", 3), 3);

    // Setting another type replaces the value.
    PrefsStore::SetString("SelMode", "two");
    // A key holds one value of one type: the string has pushed out the int 1, so the int read gets
    // its default.
    EXPECT_EQ(PrefsStore::GetInt("SelMode", -1), -1);
    EXPECT_EQ(PrefsStore::GetString("SelMode"), "two");

    PrefsStore::Erase("Speed");
    EXPECT_FALSE(PrefsStore::Contains("Speed"));
    EXPECT_TRUE(PrefsStore::Contains("Name"));
    PrefsStore::EraseAll();
    EXPECT_FALSE(PrefsStore::Contains("Name"));
    EXPECT_FALSE(PrefsStore::Contains("SelMode"));
}

// A count or an unlock hand-edited to "3.0" is 3, not the default that would be written back.
TEST_F(PrefsTest, AWholeFloatReadsAsAnInt) {
    // The read uses -1 as its default, so -1 in the table means the float was refused. 2.5 is not
    // rounded. The range is exact at both ends: 2147483648 is one above INT_MAX and is refused,
    // while -2147483648 is INT_MIN and is accepted.
    const struct {
        float stored;
        int read;
    } cases[] = {{3.0f, 3},
                 {-2.0f, -2},
                 {0.0f, 0},
                 {-0.0f, 0},
                 {2.5f, -1},
                 {2147483648.0f, -1},
                 {-2147483648.0f, INT_MIN},
                 {1e20f, -1},
                 {std::numeric_limits<float>::quiet_NaN(), -1},
                 {std::numeric_limits<float>::infinity(), -1}};
    for (const auto& c : cases) {
        PrefsStore::SetFloat("RecordRunMax0", c.stored);
        EXPECT_EQ(PrefsStore::GetInt("RecordRunMax0", -1), c.read) << c.stored;
    }
    // The same rule, this time through the parser. The float still pending from the loop is
    // flushed to the memory backend when the file backend is installed, so it cannot overwrite
    // this text.
    WriteRaw(path_, R"({"RecordRunMax0": 3.0})");
    LoadFromFile();
    EXPECT_EQ(PrefsStore::GetInt("RecordRunMax0"), 3);
}

// The counts are running totals, so the order of the expectations matters: each starts from the
// values and the count the one before it left.
TEST_F(PrefsTest, SaveWritesOnlyWhenSomethingChanged) {
    MemoryPrefs& memory = UseMemory();
    // Applies the change, saves, and returns the total number of saves that reached the backend.
    // Save reports success even when there was nothing to write.
    const auto saveCountAfter = [&](auto change) {
        change();
        EXPECT_TRUE(PrefsStore::Save());
        return memory.SaveCount();
    };

    EXPECT_EQ(saveCountAfter([] {}), 0);
    EXPECT_EQ(saveCountAfter([] { PrefsStore::SetInt("A", 1); }), 1);
    EXPECT_EQ(saveCountAfter([] {}), 1);
    EXPECT_EQ(saveCountAfter([] { PrefsStore::SetInt("A", 1); }), 1) << "same value is no change";
    EXPECT_EQ(saveCountAfter([] { PrefsStore::SetFloat("A", 1.0f); }), 2) << "same number, other type";
    EXPECT_EQ(saveCountAfter([] { PrefsStore::SetFloat("A", 1.0f); }), 2);
    EXPECT_EQ(saveCountAfter([] { PrefsStore::SetFloat("A", -0.0f); }), 3);
    EXPECT_EQ(saveCountAfter([] { PrefsStore::SetString("S", "x"); }), 4);
    EXPECT_EQ(saveCountAfter([] { PrefsStore::SetString("S", "x"); }), 4);
    // Erasing a key that is not there changes nothing, so the total stays at 4; erasing the
    // existing S then makes it 5.
    EXPECT_EQ(saveCountAfter([] { PrefsStore::Erase("Missing"); }), 4);
    EXPECT_EQ(saveCountAfter([] { PrefsStore::Erase("S"); }), 5);
    // A is still stored, so the first EraseAll is a change and gives 6. The second finds the store
    // empty and adds nothing.
    EXPECT_EQ(saveCountAfter([] { PrefsStore::EraseAll(); }), 6);
    EXPECT_EQ(saveCountAfter([] { PrefsStore::EraseAll(); }), 6);
    EXPECT_TRUE(memory.Saved().empty());
}

// A failed Save must not clear the mark that something changed, or the value would be lost without
// a further Set.
TEST_F(PrefsTest, FailedSaveStaysPendingUntilItWorks) {
    MemoryPrefs& memory = UseMemory();
    memory.SetFailSaves(true);
    PrefsStore::SetInt("RPCount", 12);
    EXPECT_FALSE(PrefsStore::Save());
    EXPECT_FALSE(PrefsStore::Save());
    EXPECT_TRUE(memory.Saved().empty());

    memory.SetFailSaves(false);
    // No Set comes before this call: the 12 that failed twice is carried by the pending mark
    // alone.
    EXPECT_TRUE(PrefsStore::Save());
    ASSERT_TRUE(memory.Saved().contains("RPCount"));
    EXPECT_EQ(std::get<int>(memory.Saved().at("RPCount")), 12);
    // Once a save has worked the mark is cleared, so the next Save returns true without reaching
    // the backend.
    const int count = memory.SaveCount();
    EXPECT_TRUE(PrefsStore::Save());
    EXPECT_EQ(memory.SaveCount(), count);
}

TEST_F(PrefsTest, UseBackendLoadsAndFlushesThePreviousOne) {
    // The initial map plays the part of what an earlier run had stored.
    UseMemory({{"SelStyle", 2}});
    EXPECT_EQ(PrefsStore::GetInt("SelStyle"), 2);

    LoadFromFile();  // no file yet: empty
    EXPECT_FALSE(PrefsStore::Contains("SelStyle"));
    PrefsStore::SetInt("SelSound", 1);
    // SelSound was never saved explicitly. The switch writes it to the file, and the new backend
    // then starts without it, so values do not leak from one backend into the next.
    UseMemory();  // the pending change reaches the file first
    EXPECT_FALSE(PrefsStore::Contains("SelSound"));
    LoadFromFile();
    EXPECT_EQ(PrefsStore::GetInt("SelSound"), 1);

    LogCapture cap;
    // A null backend is reported with one line and leaves the facade usable: set, save and read
    // still work afterwards.
    PrefsStore::UseBackend(nullptr);
    EXPECT_EQ(cap.Lines().size(), 1u);
    PrefsStore::SetInt("A", 1);
    EXPECT_TRUE(PrefsStore::Save());
    EXPECT_EQ(PrefsStore::GetInt("A"), 1);
}

// --- the JSON file -----------------------------------------------------------------------

TEST_F(PrefsTest, FileRoundTripKeepsEveryType) {
    LoadFromFile();
    // Chosen for the places where text and float part ways: 0.1 has no exact binary form, -0.0 has
    // a sign that == does not see, and FLT_TRUE_MIN is the smallest subnormal.
    const struct {
        const char* key;
        float value;
    } floats[] = {{"Speed", 0.5f},      {"Tenth", 0.1f},        {"Whole", 1.0f},  {"Zero", 0.0f},
                  {"NegZero", -0.0f},   {"Big", 1e20f},         {"Max", FLT_MAX}, {"Tiny", FLT_TRUE_MIN},
                  {"Lowest", -FLT_MAX}, {"RPRunTime", 123.456f}};
    const struct {
        const char* key;
        int value;
    } ints[] = {{"SelMode", 1}, {"Neg", -42}, {"IntMax", INT_MAX}, {"IntMin", INT_MIN}, {"IntZero", 0}};
    const struct {
        const char* key;
        const char* value;
    } strings[] = {{"Empty", ""},
                   {"Quoted", "say \"hi\"\\ \n\t end"},
                   {"Unicode", "\xC3\xA9t\xC3\xA9 \xE2\x99\xA0"},
                   {"Digits", "12"}};
    for (const auto& f : floats) PrefsStore::SetFloat(f.key, f.value);
    for (const auto& i : ints) PrefsStore::SetInt(i.key, i.value);
    for (const auto& s : strings) PrefsStore::SetString(s.key, s.value);

    // Arbitrary floats: their shortest spelling must read back bit for bit.
    std::mt19937 gen(7);
    std::vector<float> randomFloats;
    // Random bit patterns include NaNs and infinities, which the file does not keep, so they are
    // passed over until 2000 finite values are found. The fixed seed gives the same values on each
    // run.
    while (randomFloats.size() < 2000) {
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(gen()));
        if (!std::isfinite(f)) continue;
        // The key number is the index the value is about to get in the vector, so the check at the
        // end can rebuild the key from the index.
        PrefsStore::SetFloat("R" + std::to_string(randomFloats.size()), f);
        randomFloats.push_back(f);
    }

    // Starts before the save and stays active over the reload, so both have to be silent.
    LogCapture cap;
    ASSERT_TRUE(PrefsStore::Save());
    const std::string text = ReadRaw(path_);
    // The comma in the searched text pins the end of the number: a longer spelling such as
    // 0.10000000149 would not match "0.1,", and 1.0 would not match "1,".
    EXPECT_NE(text.find("\"SelMode\": 1,"), std::string::npos) << text.substr(0, 400);
    EXPECT_NE(text.find("\"Speed\": 0.5,"), std::string::npos);
    EXPECT_NE(text.find("\"Tenth\": 0.1,"), std::string::npos) << "shortest spelling";
    EXPECT_NE(text.find("\"Whole\": 1.0,"), std::string::npos) << "a float keeps its point";

    LoadFromFile();
    EXPECT_TRUE(cap.Lines().empty());
    for (const auto& f : floats) {
        // Compares bits because == treats -0.0f and 0.0f as equal and would hide a lost sign. The
        // default of 99 shows up if the key is missing.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(PrefsStore::GetFloat(f.key, 99.0f)),
                  std::bit_cast<std::uint32_t>(f.value))
            << f.key;
        // Being whole is not enough, the value must also fit an int: 1e20 and FLT_MAX are whole
        // but expect -7, as 0.5 does, while -0.0 expects 0. The bound also keeps the cast defined.
        const bool whole = f.value == std::trunc(f.value) && std::fabs(f.value) < 2147483648.0f;
        EXPECT_EQ(PrefsStore::GetInt(f.key, -7), whole ? static_cast<int>(f.value) : -7)
            << f.key << " stays a float, read as an int only when whole";
    }
    for (const auto& i : ints) {
        EXPECT_EQ(PrefsStore::GetInt(i.key, 99), i.value) << i.key;
        EXPECT_EQ(PrefsStore::GetFloat(i.key, -7.0f), -7.0f) << i.key << " stays an int";
    }
    for (const auto& s : strings) EXPECT_EQ(PrefsStore::GetString(s.key, "?"), s.value) << s.key;
    for (std::size_t i = 0; i < randomFloats.size(); ++i)
        ASSERT_EQ(std::bit_cast<std::uint32_t>(PrefsStore::GetFloat("R" + std::to_string(i))),
                  std::bit_cast<std::uint32_t>(randomFloats[i]))
            << randomFloats[i];
}

TEST_F(PrefsTest, NonFiniteFloatsAreLeftOutOfTheFile) {
    LoadFromFile();
    PrefsStore::SetFloat("Nan", std::numeric_limits<float>::quiet_NaN());
    PrefsStore::SetFloat("Inf", std::numeric_limits<float>::infinity());
    // An ordinary value beside the two shows that leaving them out does not cost the rest of the
    // file.
    PrefsStore::SetInt("SelMode", 2);
    LogCapture cap;
    ASSERT_TRUE(PrefsStore::Save());
    // One line for the whole save, although two values were left out.
    EXPECT_EQ(cap.Lines().size(), 1u);
    LoadFromFile();
    EXPECT_EQ(cap.Lines().size(), 1u) << "the file reloads cleanly";
    EXPECT_FALSE(PrefsStore::Contains("Nan"));
    EXPECT_FALSE(PrefsStore::Contains("Inf"));
    EXPECT_EQ(PrefsStore::GetInt("SelMode"), 2);
}

// A first start is a normal state: no file means no log line, an empty store, and no file created
// until a value changes.
TEST_F(PrefsTest, MissingFileLoadsEmptyQuietly) {
    LogCapture cap;
    LoadFromFile();
    EXPECT_FALSE(PrefsStore::Contains("SelMode"));
    EXPECT_TRUE(PrefsStore::Save());
    EXPECT_TRUE(cap.Lines().empty());
    EXPECT_FALSE(fs::exists(path_)) << "nothing changed, nothing written";
}

TEST_F(PrefsTest, SaveCreatesTheFolderAndSkipsUnchangedWrites) {
    // Two folder levels are missing here, so the save has to create both before it can write.
    path_ = dir_ / "data" / "orbitpairs" / "prefs.json";
    LoadFromFile();
    PrefsStore::SetInt("SelSound", 0);
    ASSERT_TRUE(PrefsStore::Save());
    ASSERT_TRUE(fs::exists(path_));
    EXPECT_FALSE(fs::exists(WithSuffix(path_, ".tmp")));

    // With the file gone, a needless write would show itself by bringing it back.
    fs::remove(path_);
    EXPECT_TRUE(PrefsStore::Save());
    EXPECT_FALSE(fs::exists(path_)) << "Save wrote although nothing changed";
}

TEST_F(PrefsTest, EntriesOfOtherTypesAreSkippedWithOneWarning) {
    // Nine entries, five of them without a place in the store: a bool, a null, a list, an object,
    // and 99999999999, which is beyond INT_MAX. SelMode, Speed, Name and Whole must survive beside
    // them.
    const std::string text = R"({"SelMode": 1, "Flag": true, "Nothing": null, "List": [1, 2], "Obj": {"x": 1},)"
                             R"( "Huge": 99999999999, "Speed": 2.5, "Name": "ace", "Whole": 1})";
    WriteRaw(path_, text);
    LogCapture cap;
    LoadFromFile();

    ASSERT_EQ(cap.Lines().size(), 1u);
    EXPECT_TRUE(cap.Contains("skipped 5 entries"));
    EXPECT_EQ(PrefsStore::GetInt("SelMode"), 1);
    EXPECT_EQ(PrefsStore::GetFloat("Speed"), 2.5f);
    EXPECT_EQ(PrefsStore::GetString("Name"), "ace");
    for (const char* key : {"Flag", "Nothing", "List", "Obj", "Huge"}) EXPECT_FALSE(PrefsStore::Contains(key)) << key;
    // Hand-edited "Whole": 1 is an int; a float read does not guess.
    EXPECT_EQ(PrefsStore::GetFloat("Whole", 0.25f), 0.25f);
    // Loading does not rewrite the file, so the skipped entries are still there for whoever put
    // them in.
    EXPECT_EQ(ReadRaw(path_), text) << "a readable file is not touched";
    EXPECT_FALSE(fs::exists(WithSuffix(path_, ".damaged")));
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndLoadsEmpty) {
    // The list and the bare number are valid JSON; they count as damaged because the top level has
    // to be an object.
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"not JSON", "SelMode=1\n"},
        {"truncated", R"({"SelMode": 1, "Spe)"},
        {"not an object", "[1, 2, 3]"},
        {"bare number", "5"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from an empty folder frees the .damaged name again. With the previous round's
        // copy still there, this one would get a numbered name instead.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        WriteRaw(path_, c.text);
        // Goes to the memory backend. It must be gone after the switch, which shows that a damaged
        // file gives an empty store and not the previous values.
        PrefsStore::SetInt("Leftover", 1);

        LogCapture cap;
        LoadFromFile();
        EXPECT_EQ(cap.Lines().size(), 1u);
        EXPECT_TRUE(cap.Contains("damaged"));
        EXPECT_FALSE(PrefsStore::Contains("Leftover"));
        EXPECT_FALSE(PrefsStore::Contains("SelMode"));
        EXPECT_FALSE(fs::exists(path_));
        EXPECT_EQ(ReadRaw(WithSuffix(path_, ".damaged")), c.text);
        // Takes the file backend out before the next round. Otherwise the next Leftover would be
        // pending for the file and be flushed over the raw text under test.
        UseMemory();
    }
}

TEST_F(PrefsTest, LaterDamageNeverOverwritesAnEarlierOne) {
    const std::string versions[] = {"first {", "second [", "third \""};
    // Each load moves the broken file away and frees the path for the next one. Nothing is pending
    // between the rounds, so switching backends writes nothing over the new text.
    for (const std::string& text : versions) {
        WriteRaw(path_, text);
        LogCapture cap;
        LoadFromFile();
        EXPECT_EQ(cap.Lines().size(), 1u);
    }
    // The first copy gets the plain suffix and numbering starts at 1 with the second, so the
    // oldest copy keeps its name.
    EXPECT_EQ(ReadRaw(WithSuffix(path_, ".damaged")), versions[0]);
    EXPECT_EQ(ReadRaw(WithSuffix(path_, ".damaged.1")), versions[1]);
    EXPECT_EQ(ReadRaw(WithSuffix(path_, ".damaged.2")), versions[2]);

    // The game goes on: the next save writes a good file beside the kept ones.
    PrefsStore::SetInt("SelMode", 1);
    ASSERT_TRUE(PrefsStore::Save());
    LoadFromFile();
    EXPECT_EQ(PrefsStore::GetInt("SelMode"), 1);
    EXPECT_EQ(ReadRaw(WithSuffix(path_, ".damaged")), versions[0]);
}

// A save interrupted before its rename leaves the temp file behind; the good file wins.
TEST_F(PrefsTest, StaleTempFileIsIgnoredAndReplaced) {
    LoadFromFile();
    PrefsStore::SetInt("RPLevel", 3);
    ASSERT_TRUE(PrefsStore::Save());
    const fs::path temp = WithSuffix(path_, ".tmp");
    // Cut short and with a different level, so using it by mistake would show either as a log line
    // or as 99 instead of 3.
    WriteRaw(temp, R"({"RPLevel": 99, "Half)");

    LogCapture cap;
    LoadFromFile();
    EXPECT_EQ(PrefsStore::GetInt("RPLevel"), 3);
    PrefsStore::SetInt("RPLevel", 4);
    ASSERT_TRUE(PrefsStore::Save());
    EXPECT_TRUE(cap.Lines().empty());
    EXPECT_FALSE(fs::exists(temp));
    LoadFromFile();
    EXPECT_EQ(PrefsStore::GetInt("RPLevel"), 4);
}

TEST_F(PrefsTest, FailedWriteKeepsTheOldFile) {
    LoadFromFile();
    PrefsStore::SetInt("RPScore", 100);
    ASSERT_TRUE(PrefsStore::Save());
    const std::string before = ReadRaw(path_);

    // A folder in the temp file's place makes the write impossible.
    const fs::path blocker = WithSuffix(path_, ".tmp");
    // The inner folder makes the blocker non-empty, so a plain remove of a stale temp file cannot
    // clear it away.
    fs::create_directories(blocker / "inside");
    PrefsStore::SetInt("RPScore", 200);
    LogCapture cap;
    EXPECT_FALSE(PrefsStore::Save());
    EXPECT_FALSE(PrefsStore::Save());
    EXPECT_EQ(cap.Lines().size(), 1u) << "a run of failures logs once";
    EXPECT_EQ(ReadRaw(path_), before);
    EXPECT_TRUE(fs::exists(blocker / "inside"));

    fs::remove_all(blocker);
    // No new Set is needed: once the way is free, the retry writes the 200 that failed before.
    EXPECT_TRUE(PrefsStore::Save()) << "the change was still pending";
    LoadFromFile();
    EXPECT_EQ(PrefsStore::GetInt("RPScore"), 200);
}

TEST_F(PrefsTest, FailedRenameLeavesTargetAndNoTempFile) {
    // The target is a folder: the temp file is written but cannot replace it.
    fs::create_directories(path_ / "keep");
    LogCapture cap;
    LoadFromFile();
    EXPECT_EQ(cap.Lines().size(), 1u) << "a folder is not a preferences file";
    // Drops the line from the load so that the check below sees only what the save logs.
    cap.Clear();

    PrefsStore::SetInt("SelMode", 1);
    EXPECT_FALSE(PrefsStore::Save());
    EXPECT_TRUE(cap.Lines().empty()) << "said once, at load";
    EXPECT_TRUE(fs::is_directory(path_ / "keep"));
    EXPECT_FALSE(fs::exists(WithSuffix(path_, ".tmp")));
}

// A disk that fills up part way through the write: half the text lands, then it fails.
class FullDiskPrefs : public JsonFilePrefs {
public:
    using JsonFilePrefs::JsonFilePrefs;
    // Failing from the start. The test turns it off through its reference to let later writes
    // pass.
    bool full = true;

protected:
    // Replaces just the step that writes the temp file. It leaves half of the text on disk and
    // returns false with a message, so the surrounding save code has to drop the partial file and
    // keep the target.
    bool WriteTemp(const fs::path& file, std::string_view text, int mode, std::string& error) override {
        if (!full) return JsonFilePrefs::WriteTemp(file, text, mode, error);
        std::ofstream(file, std::ios::binary) << text.substr(0, text.size() / 2);
        error = "cannot write " + file.string() + ": No space left on device";
        return false;
    }
};

TEST_F(PrefsTest, UnwritablePlacesKeepTheOldFileAndSayOnce) {
    LoadFromFile();
    PrefsStore::SetInt("RecordScore0_3", 17100);
    ASSERT_TRUE(PrefsStore::Save());
    EXPECT_FALSE(PrefsStore::CannotSave());
    const std::string before = ReadRaw(path_);

    auto backend = std::make_unique<FullDiskPrefs>(path_);
    FullDiskPrefs& disk = *backend;
    // The previous backend has nothing pending, so the switch writes nothing, and the new one
    // loads RecordScore0_3 from the file.
    PrefsStore::UseBackend(std::move(backend));
    PrefsStore::SetInt("RecordScore0_4", 9000);
    LogCapture cap;
    // Stands for a game that calls Save again and again while the change is pending: each call
    // tries and fails, but the log gets one line.
    for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(PrefsStore::Save());
    EXPECT_TRUE(PrefsStore::CannotSave());
    EXPECT_EQ(cap.Count("progress cannot be saved"), 1) << "said once, not every frame";
    EXPECT_EQ(ReadRaw(path_), before) << "never replaced by a partial file";
    EXPECT_FALSE(fs::exists(WithSuffix(path_, ".tmp")));
    EXPECT_EQ(PrefsStore::GetInt("RecordScore0_4"), 9000) << "play goes on with the values in memory";

    disk.full = false;
    // Writes the loaded score and the new one together. Success also clears the CannotSave state.
    EXPECT_TRUE(PrefsStore::Save());
    EXPECT_FALSE(PrefsStore::CannotSave());
    LoadFromFile();
    EXPECT_EQ(PrefsStore::GetInt("RecordScore0_3"), 17100);
    EXPECT_EQ(PrefsStore::GetInt("RecordScore0_4"), 9000);

    // A folder that cannot exist (its parent is a file) and a place in /proc: never fatal.
    WriteRaw(dir_ / "plain", "x");
    // The first place fails because a plain file stands where a folder is needed, the second
    // because /proc does not let ordinary files be created, not even by root.
    for (const fs::path& place : {dir_ / "plain" / "sub" / "prefs.json", fs::path("/proc/orbit-prefs.json")}) {
        SCOPED_TRACE(place.string());
        // In the second round the outgoing backend still holds a change it cannot write. The flush
        // fails again, and that must not stop the new backend from being installed.
        PrefsStore::UseBackend(std::make_unique<JsonFilePrefs>(place));
        PrefsStore::SetInt("SelMode", 1);
        EXPECT_FALSE(PrefsStore::Save());
        EXPECT_TRUE(PrefsStore::CannotSave());
        EXPECT_EQ(PrefsStore::GetInt("SelMode"), 1);
    }
    PrefsStore::UseBackend(std::make_unique<MemoryPrefs>());
    EXPECT_FALSE(PrefsStore::CannotSave()) << "a new backend starts with a clean slate";
}

// Reads as unreadable whoever runs the test: permissions do not stop root, this seam does.
class UnreadablePrefs : public JsonFilePrefs {
public:
    using JsonFilePrefs::JsonFilePrefs;

protected:
    // Fails for the preferences file by name and leaves other files, such as a backup, to the real
    // reader. The Failed outcome carries a message and no text, so an unreadable file is not
    // mistaken for an empty one.
    FileText ReadFile(const fs::path& file) override {
        if (file.filename() != "prefs.json") return JsonFilePrefs::ReadFile(file);
        return {FileText::Outcome::Failed, "", "cannot read " + file.string() + ": Permission denied"};
    }
};

// What is at a path, to see that nothing touched it.
std::string Snapshot(const fs::path& path) {
    // Looks at the path itself and does not follow a link, so a link replaced by a regular file
    // counts as a change.
    std::error_code ec;
    const auto status = fs::symlink_status(path, ec);
    // Content is read for regular files only; opening a FIFO here would block the test. Other
    // things are compared by their kind.
    if (fs::is_regular_file(status)) return "file:" + ReadRaw(path);
    return "kind:" + std::to_string(static_cast<int>(status.type()));
}

// Unlike damage, a failed read says nothing about the content, which may be perfectly good. So the
// thing is neither moved aside nor replaced, and saving stays off for that backend.
TEST_F(PrefsTest, WhatCannotBeReadIsNeverWrittenOverAndIsNamedOnce) {
    const std::string records = R"({"RecordScore0_0": 2820, "RecordRunMax0": 12})";
    const struct {
        const char* name;
        std::function<fs::path(const fs::path&)> make;  // makes the thing, returns the path to use
        // Selects UnreadablePrefs, which fakes the failure. The other cases use the real backend
        // on a real obstacle.
        bool unreadable;
        const char* word;
    } cases[] = {
        {"no permission",
         [&](const fs::path& p) {
             // The file itself stays readable to the test, so Snapshot can compare its full
             // content afterwards.
             WriteRaw(p, records);
             return p;
         },
         true, "Permission denied"},
        {"a folder",
         [](const fs::path& p) {
             fs::create_directories(p / "keep");
             return p;
         },
         false, "a folder"},
        {"a FIFO, not waited on",
         [](const fs::path& p) {
             ::mkfifo(p.c_str(), 0644);
             // Nobody opens the other end, so an ordinary blocking open for reading would hang
             // here. The backend has to see what kind of thing it is first.
             return p;
         },
         false, "a FIFO"},
        {"a link to a device",
         [](const fs::path& p) {
             // The kind that matters is that of the link's target, while Snapshot checks that the
             // link itself is still there.
             fs::create_symlink("/dev/null", p);
             return p;
         },
         false, "a device"},
        {"an I/O error", [](const fs::path&) { return fs::path("/proc/self/mem"); }, false, "error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const fs::path place = c.make(path_);
        // Taken before the load and compared after the saves, so it catches changes made by
        // either.
        const std::string before = Snapshot(place);

        LogCapture cap;
        if (c.unreadable)
            PrefsStore::UseBackend(std::make_unique<UnreadablePrefs>(place));
        else
            PrefsStore::UseBackend(std::make_unique<JsonFilePrefs>(place));
        ASSERT_EQ(cap.Lines().size(), 1u);
        EXPECT_TRUE(cap.Contains(c.word)) << cap.Lines()[0];
        EXPECT_TRUE(cap.Contains("progress is not saved")) << cap.Lines()[0];
        EXPECT_FALSE(PrefsStore::Contains("RecordScore0_0"));

        // In the permission case the file holds 2820. Writing this 100 would destroy a record the
        // game was unable to see.
        PrefsStore::SetInt("RecordScore0_0", 100);
        for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(PrefsStore::Save());
        EXPECT_TRUE(PrefsStore::CannotSave());
        EXPECT_EQ(cap.Lines().size(), 1u) << "said once";
        EXPECT_EQ(Snapshot(place), before);
        EXPECT_FALSE(fs::exists(WithSuffix(place, ".tmp")));
        EXPECT_FALSE(fs::exists(WithSuffix(place, ".bak")));
        // The file backend still has its 100 pending. Dropping it here makes its last attempt meet
        // this round's place and not the one the next round builds.
        UseMemory();
    }
}

TEST_F(PrefsTest, ALinkIsWrittenThroughAndTheFileKeepsItsMode) {
    fs::create_directories(dir_ / "real");
    const fs::path target = dir_ / "real" / "prefs.json";
    WriteRaw(target, R"({"RecordScore0_1": 500})");
    // Owner-only access is narrower than what a new file usually gets, so a replacement that
    // forgot to copy the mode would show.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("real/prefs.json", path_);  // relative to the link's folder

    LoadFromFile();
    EXPECT_EQ(PrefsStore::GetInt("RecordScore0_1"), 500);
    PrefsStore::SetInt("RecordScore0_2", 700);
    ASSERT_TRUE(PrefsStore::Save());
    EXPECT_TRUE(fs::is_symlink(path_)) << "the link stays a link";
    // Replacing a file by renaming onto the link would leave this target unchanged and turn the
    // link into a file, so the save has to resolve the link first.
    EXPECT_NE(ReadRaw(target).find("RecordScore0_2"), std::string::npos);
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(fs::exists(WithSuffix(target, ".bak"))) << "beside the file the link leads to";
    EXPECT_FALSE(fs::exists(WithSuffix(path_, ".bak")));

    // A link to a file not made yet: the save makes it.
    fs::remove(path_);
    // The earlier link is gone but its target remains. This one is absolute and leads to nothing
    // yet, which must count as a missing file and not as an error.
    fs::create_symlink(dir_ / "real" / "new.json", path_);
    LoadFromFile();
    PrefsStore::SetInt("SelMode", 1);
    ASSERT_TRUE(PrefsStore::Save());
    EXPECT_TRUE(fs::is_symlink(path_));
    EXPECT_NE(ReadRaw(dir_ / "real" / "new.json").find("SelMode"), std::string::npos);
}

TEST_F(PrefsTest, AReadOnlyFileIsNotReplacedAndSaysWhy) {
    const std::string text = R"({"RecordRunMax0": 3})";
    WriteRaw(path_, text);
    // Renaming over a file needs write permission on the folder, not on the file, so a read-only
    // file would be replaced without complaint unless its mode is checked. This also holds when
    // the test runs as root.
    fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    LogCapture cap;
    LoadFromFile();
    EXPECT_EQ(PrefsStore::GetInt("RecordRunMax0"), 3);
    PrefsStore::SetInt("RecordRunMax0", 4);
    EXPECT_FALSE(PrefsStore::Save());
    EXPECT_FALSE(PrefsStore::Save());
    EXPECT_TRUE(PrefsStore::CannotSave());
    EXPECT_EQ(cap.Count("read-only (mode 0444)"), 1) << (cap.Lines().empty() ? "" : cap.Lines()[0]);
    EXPECT_EQ(ReadRaw(path_), text);
    EXPECT_EQ(fs::status(path_).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(PrefsTest, EachSaveKeepsThePreviousFileAsTheBackup) {
    const fs::path backup = WithSuffix(path_, ".bak");
    LoadFromFile();
    PrefsStore::SetInt("RecordScore0_0", 100);
    ASSERT_TRUE(PrefsStore::Save());
    EXPECT_FALSE(fs::exists(backup)) << "no file before the first save, so no backup";
    std::string previous = ReadRaw(path_);
    // The backup is always one save behind: after saving 200 it holds the file with 100, after 300
    // the one with 200.
    for (const int score : {200, 300}) {
        PrefsStore::SetInt("RecordScore0_0", score);
        ASSERT_TRUE(PrefsStore::Save());
        EXPECT_EQ(ReadRaw(backup), previous);
        previous = ReadRaw(path_);
    }
    EXPECT_FALSE(fs::exists(WithSuffix(backup, ".tmp")));

    // No backup can be kept (a folder in its place): the saves go on, and that is said once.
    fs::remove(backup);
    // The inner folder keeps the obstacle from being removed or renamed over as if it were a file.
    fs::create_directories(backup / "keep");
    LogCapture cap;
    // A missing backup is not a failed save: both calls return true and the new score reaches the
    // file.
    for (const int score : {400, 500}) {
        PrefsStore::SetInt("RecordScore0_0", score);
        EXPECT_TRUE(PrefsStore::Save());
    }
    EXPECT_EQ(cap.Count("cannot keep a backup"), 1);
    EXPECT_NE(ReadRaw(path_).find("500"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(backup / "keep"));
}

TEST_F(PrefsTest, ADamagedFileFallsBackToTheBackup) {
    const std::string good = R"({"RecordScore0_0": 2820, "RecordRunMax0": 12})";
    // Breaks off before RecordRunMax0, so the 12 checked below can come from the backup alone.
    const std::string damaged = R"({"RecordScore0_0": 2820, "Reco)";
    const struct {
        const char* name;
        // An empty optional means that no backup file is created at all, which is different from a
        // backup that cannot be parsed.
        std::optional<std::string> backup;
        bool restored;
        const char* word;
    } cases[] = {
        {"good backup", good, true, "backup"},
        {"damaged backup", "{\"Rec", false, "damaged too"},
        {"no backup", std::nullopt, false, "no backup"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        WriteRaw(path_, damaged);
        if (c.backup) WriteRaw(WithSuffix(path_, ".bak"), *c.backup);

        LogCapture cap;
        LoadFromFile();
        // One line covers both the damage and what became of the backup.
        ASSERT_EQ(cap.Lines().size(), 1u);
        EXPECT_TRUE(cap.Contains(c.word)) << cap.Lines()[0];
        EXPECT_EQ(ReadRaw(WithSuffix(path_, ".damaged")), damaged) << "kept aside byte for byte";
        EXPECT_EQ(PrefsStore::GetInt("RecordRunMax0"), c.restored ? 12 : 0);
        // Put back at once: a run that changes nothing still finds it next time.
        EXPECT_EQ(fs::exists(path_), c.restored);
        if (c.restored) {
            EXPECT_EQ(ReadRaw(path_), good);
        }
        if (c.backup) {
            // The backup is copied and not moved, so it is still there if the restored file gets
            // damaged as well.
            EXPECT_EQ(ReadRaw(WithSuffix(path_, ".bak")), *c.backup);
        }
        UseMemory();
    }
}

TEST_F(PrefsTest, ADamagedFileThatCannotBeKeptAsideIsNotWrittenOver) {
    const std::string damaged = "{\"RecordScore0_0\": 28";
    WriteRaw(path_, damaged);
    WriteRaw(WithSuffix(path_, ".damaged"), "older");
    // Together with the plain suffix this takes 1000 names, .damaged and .damaged.1 to
    // .damaged.999, which is where the search for a free one gives up.
    for (int n = 1; n < 1000; ++n) WriteRaw(WithSuffix(path_, ".damaged." + std::to_string(n)), "older");
    LogCapture cap;
    LoadFromFile();
    EXPECT_TRUE(cap.Contains("no free name")) << cap.Lines()[0];
    PrefsStore::SetInt("SelMode", 1);
    // The damaged text could not be moved away, so a save would destroy its last copy. Saving is
    // refused instead.
    EXPECT_FALSE(PrefsStore::Save());
    EXPECT_EQ(ReadRaw(path_), damaged);
}

TEST_F(PrefsTest, TheLockIsNeverTakenThroughALinkAndWithoutItNothingIsWritten) {
    const std::string text = R"({"RecordScore0_0": 2820})";
    const fs::path elsewhere = dir_ / "elsewhere.lock";
    // A link to a file that does not exist: an open that follows links and creates files would
    // make elsewhere.lock.
    fs::create_symlink(elsewhere, WithSuffix(path_, ".lock"));
    WriteRaw(path_, text);
    std::string error;
    EXPECT_EQ(LockPrefsFile(path_, error), PrefsLock::Unavailable);
    EXPECT_NE(error.find("is a link"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(elsewhere)) << "the link's target is not made";

    LogCapture cap;
    LoadFromFile();
    EXPECT_EQ(PrefsStore::GetInt("RecordScore0_0"), 2820) << "read all the same";
    PrefsStore::SetInt("RecordScore0_0", 3000);
    // Reading works without the lock but writing does not, so the file keeps 2820 while the 3000
    // lives in memory.
    EXPECT_FALSE(PrefsStore::Save());
    EXPECT_TRUE(PrefsStore::CannotSave());
    EXPECT_EQ(ReadRaw(path_), text);
    EXPECT_TRUE(cap.Lines().empty()) << "the lock's trouble is the caller's to say";

    // Through a link to the preferences, the lock goes beside the file it leads to.
    const fs::path link = dir_ / "linked.json";
    fs::create_symlink(dir_ / "real.json", link);
    // The link's target does not exist yet, and the lock is still placed by the resolved name. Two
    // paths to the same file therefore meet at the same lock.
    EXPECT_EQ(LockPrefsFile(link, error), PrefsLock::Held) << error;
    EXPECT_TRUE(fs::exists(dir_ / "real.json.lock"));
    EXPECT_FALSE(fs::exists(WithSuffix(link, ".lock")));
}

TEST_F(PrefsTest, LockIsHeldOncePerFile) {
    std::string error;
    EXPECT_EQ(LockPrefsFile(path_, error), PrefsLock::Held) << error;
    // Asking again for a file this process has locked succeeds, so callers need not remember
    // whether they already did.
    EXPECT_EQ(LockPrefsFile(path_, error), PrefsLock::Held) << "this process holds it already";
    EXPECT_TRUE(fs::exists(WithSuffix(path_, ".lock")));
    EXPECT_EQ(LockPrefsFile(dir_ / "other.json", error), PrefsLock::Held) << error;
    WriteRaw(dir_ / "plain", "x");
    // The parent is a plain file, so the lock file cannot be created. That is Unavailable, with
    // the reason in the error text.
    EXPECT_EQ(LockPrefsFile(dir_ / "plain" / "prefs.json", error), PrefsLock::Unavailable);
    EXPECT_NE(error.find("cannot"), std::string::npos) << error;
}

TEST_F(PrefsTest, DefaultPathFollowsTheEnvironment) {
    // Copies the value, because the pointer from getenv may stop being valid once the variable is
    // set again. An unset variable gives nullopt, which keeps it apart from an empty one.
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v != nullptr ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto set = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            ::setenv(name, v->c_str(), 1);
        else
            ::unsetenv(name);
    };
    // The environment belongs to the whole process, so both values are put back at the end. The
    // loop uses EXPECT_EQ, which does not leave the test on a mismatch, so the restoring lines
    // still run.
    const auto oldXdg = saved("XDG_DATA_HOME");
    const auto oldHome = saved("HOME");

    // An absolute XDG_DATA_HOME wins. An empty or relative one is treated as unset and HOME is
    // used; if HOME is unset or empty too, the file goes into the current folder under a name of
    // its own.
    const struct {
        std::optional<std::string> xdg, home;
        fs::path expected;
    } cases[] = {
        {"/x/data", "/h", "/x/data/orbitpairs/prefs.json"},
        {std::nullopt, "/h", "/h/.local/share/orbitpairs/prefs.json"},
        {"", "/h", "/h/.local/share/orbitpairs/prefs.json"},
        {"relative/data", "/h", "/h/.local/share/orbitpairs/prefs.json"},
        {std::nullopt, std::nullopt, "./orbitpairs-prefs.json"},
        {std::nullopt, "", "./orbitpairs-prefs.json"},
    };
    for (const auto& c : cases) {
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        EXPECT_EQ(DefaultPrefsPath(), c.expected) << c.xdg.value_or("(unset)") << " " << c.home.value_or("(unset)");
    }
    set("XDG_DATA_HOME", oldXdg);
    set("HOME", oldHome);
}

}  // namespace
}  // namespace engine
