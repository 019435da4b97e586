// The authoring mode: file names, loading, editing and saving layouts.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/files/files.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/world.h"
#include "engine/store/memory_prefs.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/board/board.h"
#include "game/context/game_context.h"
#include "game/levels/level_catalogue.h"
#include "game/play/play_screen.h"
#include "game/rules/authoring_file_name.h"
#include "game/rules/layout_records.h"
#include "scenes/authoring_panel.h"
#include "scenes/play_scene.h"
#include "scenes/scenes.h"

namespace fs = std::filesystem;
using engine::Files;

namespace {

// The accepted names use plain letters, digits, the hyphen and the underscore, up to 64 bytes. A
// dot is refused anywhere, which rules out both ".." and a name with its own extension, and so are
// separators, blanks, the empty name and bytes outside ASCII.
TEST(AuthoringFileNameTest, OnlyPlainNamesAreTaken) {
    const struct {
        std::string name;
        bool ok;
    } cases[] = {
        {"level000", true},
        {"my-layout_2", true},
        {"A", true},
        {std::string(64, 'x'), true},
        {"", false},
        {"../x", false},
        {"a/b", false},
        {std::string(65, 'x'), false},
        {"..", false},
        {"a b", false},
        {"a\\b", false},
        {"name.txt", false},
        {"/etc/passwd", false},
        {"tab\there", false},
        {"\xc3\xa9t\xc3\xa9", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsAuthoringFileName(c.name), c.ok) << "'" << c.name << "'";
}

// The first field is the group and the second the serial, so four records belong to group 0 and
// one to group 1. Positions are in hundredths and angles in tenths of a degree: 09885 is 98.85,
// and 2250 is 225 degrees. The edit test relies on this, where a step of 0.05 turns 09805 into
// 09810.
const char* const kRecords[] = {
    "000,0001,09885,00000,10000,0000,2250,0000*", "000,0002,09885,00260,10000,0000,2250,0000*",
    "000,0003,09805,00065,10080,0000,2250,0600*", "000,0004,09964,00195,09920,0000,2250,0600*",
    "001,0005,10120,00000,10000,0000,1350,0000*",
};

// Builds the form a layout has on disk: a comment line, each record in quotes with a plus sign
// behind it, and a closing "z" line.
std::string LayoutFile() {
    std::string text = "// a test layout\n";
    for (const char* r : kRecords) text += "\"" + std::string(r) + "\"+\n";
    return text + "\"z\"\n";
}

/// Card record lines of a layout file, quotes kept.
std::vector<std::string> RecordLines(const std::string& path) {
    std::vector<std::string> out;
    // Tells records by length alone: a quoted card record has 45 characters, while the comment
    // line and the "z" line stay well below 30.
    for (const auto& line : Files::ReadLines(path))
        if (line.size() > 30) out.push_back(line);
    return out;
}

// Builds a scene of just the board and the authoring panel and works in a temporary folder. The
// board looks for layouts by relative path, such as mjdef/edit.txt, so the working directory is
// moved there for each test and moved back afterwards.
class AuthoringTest : public ::testing::Test {
protected:
    GameContext context;  // first: outlives the engine and its behaviours
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("orbitpairs_author_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        oldDir = fs::current_path();
        fs::current_path(dir);
        RegisterScenes(context);
        engine::SceneRegistry::Register("AuthoringOnly", [this] {
            BuildBoardScene(context);
            BuildAuthoringScene(engine::Find("Scripts"));
        });
        // Must be on before the scene loads and the challenge starts, so that the set-up takes the
        // authoring path.
        context.play.authoring = true;
        ASSERT_TRUE(eng.LoadSceneNow("AuthoringOnly"));
        eng.Tick(kFrame);
        board = engine::Find("Scripts")->GetPart<Board>();
        board->StartChallenge(0);
        Run(0.5f);  // the step machine runs the authoring set-up
    }
    void TearDown() override {
        context.play.authoring = false;
        // Leaves the folder before deleting it, so the process is not left in a directory that no
        // longer exists.
        fs::current_path(oldDir);
        fs::remove_all(dir);
    }

    // Ticks in whole frames until the time is used up, so 0.5 s is about 30 ticks.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) eng.Tick(kFrame);
    }
    // Writes the field directly instead of typing, so odd names reach the board exactly as given.
    void SetName(const std::string& name) {
        engine::Find("Panel/UiPanel/Canvas/DebugPanel/InputField")->GetPart<engine::InputField>()->text = name;
    }
    // A click on a panel button, by its widget's name.
    void Press(const std::string& button) {
        engine::Node* widget = engine::Find("Panel/UiPanel/Canvas/DebugPanel/" + button);
        // A failed ASSERT returns from this helper only, and the calling test goes on. It is here
        // to keep the next line from using a null widget.
        ASSERT_NE(widget, nullptr) << button;
        EXPECT_TRUE(widget->GetPart<engine::Button>()->Click()) << button;
        // One tick follows the click, so callers see the result after a full frame.
        eng.Tick(kFrame);
    }
    void Key(engine::KeyCode key) {
        eng.GetInput().Key(key);
        eng.Tick(kFrame);
    }
    static std::string Status() {
        return engine::Find("Panel/UiPanel/Canvas/DebugPanel/Status")->GetPart<engine::Text>()->text;
    }
    // The path adds a single digit after "Group0", so this works for groups 0 to 9.
    int Cells(int group) const { return engine::Find("DemoMastObjs/Group0" + std::to_string(group))->ChildCount(); }

    static constexpr float kFrame = 1.0f / 60.0f;
    fs::path dir, oldDir;
    engine::Engine eng;
    Board* board = nullptr;
};

TEST_F(AuthoringTest, SetUpLeavesEmptyGroupsAndTheViewAtTheLayoutCentre) {
    // existing cubes would mean that the board had been dealt as in play.
    EXPECT_EQ(board->Cubes().count, 0);  // construction stopped after the masks
    EXPECT_EQ(Cells(0), 0);
    EXPECT_EQ(engine::Find("MastTargetObj")->GetTransform().Position(), engine::Vector3(100.0f, -4.0f, 100.0f));
    EXPECT_EQ(context.play.alertText.find("refused"), std::string::npos);
}

TEST_F(AuthoringTest, LoadNudgeSaveChangesExactlyTheEditedRecord) {
    fs::create_directories("mjdef");
    ASSERT_TRUE(Files::Create("mjdef/edit.txt", LayoutFile()));
    SetName("edit");
    Press("ButtonLoad");
    ASSERT_EQ(Cells(0), 4);
    ASSERT_EQ(Cells(1), 1);
    EXPECT_EQ(Status(), "Loaded 5 cells from mjdef/edit.txt");
    board->SelectAuthoringCell(std::string("Cell_0002"));
    // Each key gets a tick of its own. The four presses change four fields of the record: three
    // coordinates and the turn.
    Key(engine::KeyCode::RightArrow);
    Key(engine::KeyCode::R);
    Key(engine::KeyCode::PageUp);
    Key(engine::KeyCode::UpArrow);
    Press("ButtonSave");

    const auto saved = RecordLines("mjdef/edit.txt");
    ASSERT_EQ(saved.size(), std::size(kRecords));
    for (size_t i = 0; i < saved.size(); ++i) {
        // Cell_0002 is the third record: x + 0.05, y + 0.05, z + 0.05, turned 15° further about y.
        const std::string want = i == 2 ? "000,0003,09810,00070,10085,0000,2400,0600*" : std::string(kRecords[i]);
        EXPECT_EQ(saved[i], "\"" + want + "\"+") << i;
    }
    // A save writes the same records a second time, to the common copy mjdefs.txt.
    EXPECT_EQ(RecordLines("mjdef/mjdefs.txt"), saved);
}

TEST_F(AuthoringTest, AShippedLevelFileLoadsAndSavesUnchanged) {
    // The game's own level files are layout files: one copied into mjdef/ is an authoring layout.
    const fs::path shipped = fs::path(ORBIT_SOURCE_DIR) / "data" / "levels" / "challenge0" / "03.txt";
    fs::create_directories("mjdef");
    fs::copy_file(shipped, "mjdef/level3.txt");
    SetName("level3");
    Press("ButtonLoad");
    EXPECT_EQ(Cells(0), 80);
    EXPECT_EQ(Status(), "Loaded 80 cells from mjdef/level3.txt");
    Press("ButtonSave");
    // Both files go through the same reading into a level string, so the comparison is about what
    // a level holds and not about the bytes around it.
    auto levelString = [](const std::string& path) {
        std::string text;
        for (const std::string& line : Files::ReadLines(path)) text += line + "\n";
        return LevelStringOfFile(text);
    };
    const std::string saved = levelString("mjdef/level3.txt");
    // Guards the comparison below, which two empty strings would pass as well.
    EXPECT_EQ(CountCardRecords(saved), 80);
    EXPECT_EQ(saved, levelString(shipped.string()));
}

TEST_F(AuthoringTest, RefusedNamesWriteNothingAndSaySo) {
    fs::create_directories("mjdef");
    ASSERT_TRUE(Files::Create("mjdef/mjdefs.txt", LayoutFile()));
    board->AuthoringMode().LoadCell(0, 0, kRecords[0]);  // something to save
    for (const std::string& name : std::vector<std::string>{"../x", "a/b", "", std::string(65, 'n')}) {
        // Cleared on each round, so a message left by the name before cannot satisfy the check.
        context.play.alertText.clear();
        SetName(name);
        Press("ButtonSave");
        Press("ButtonLoad");
        EXPECT_NE(context.play.alertText.find("Layout name refused"), std::string::npos) << name;
        // rfind with start 0 tests for a prefix, since the status goes on after these words.
        EXPECT_EQ(Status().rfind("Name refused", 0), 0u) << Status();
    }
    // Where the names would have led if simply pasted into a path: "../x" out of mjdef/ into the
    // working directory, "a/b" into a subfolder, and the empty name to ".txt".
    EXPECT_FALSE(fs::exists("x.txt"));
    EXPECT_FALSE(fs::exists("mjdef/a"));
    EXPECT_FALSE(fs::exists("mjdef/.txt"));
    EXPECT_EQ(Files::ReadWhole("mjdef/mjdefs.txt").text, LayoutFile()) << "not even the copy is written";
}

// A save never costs a layout what it holds: nothing loaded, a file that was not loaded, one
// with lines the board did not load (an adventure header loads none), a read-only file. Each is
// refused with a word and leaves the file as it was; so does an empty group over its file.
TEST_F(AuthoringTest, SavesThatWouldLoseLinesAreRefused) {
    const std::string header =
        "// adventure level 0 header\n\"031,000,19900,00690,18100,0000,0000,0000,0000,00064*\"+\n"
        "\"031,000,18000,00340,20100,0000,0000,0000,0000,00004*\"+\n\"z\"\n";
    // Five card records load and the sixth, with serial 8001, does not, so saving would drop one
    // line. That is the count the refusal has to name.
    const std::string extra = LayoutFile() + "\"000,8001,10000,00000,10000,0000,0000,0000*\"+\n";
    const struct {
        const char* what;
        std::string onDisk;
        const char* load;  // the name loaded first, or nothing
        bool readOnly;
        const char* word;
    } cases[] = {
        {"nothing loaded", LayoutFile(), nullptr, false, "no cells are loaded"},
        {"an adventure export loads no cells", header, "edit", false, "no cells are loaded"},
        {"another layout was loaded", LayoutFile(), "other", false, "exists and was not loaded"},
        {"a line that did not load", extra, "edit", false, "1 line that was not loaded"},
        {"a read-only file", LayoutFile(), "edit", true, "read-only (mode 0444)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all("mjdef");
        fs::create_directories("mjdef");
        ASSERT_TRUE(Files::Create("mjdef/edit.txt", c.onDisk));
        ASSERT_TRUE(Files::Create("mjdef/other.txt", LayoutFile()));
        // A marker no save would produce, so any write to the common copy shows up.
        ASSERT_TRUE(Files::Create("mjdef/mjdefs.txt", "copy\n"));
        // Deleting a file needs a writable folder and not a writable file, so the next round can
        // still clear this one away.
        if (c.readOnly)
            fs::permissions("mjdef/edit.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // First the name to load, then below the name to save under. They differ in the one case
        // where another layout was loaded.
        SetName(c.load != nullptr ? c.load : "edit");
        if (c.load != nullptr) Press("ButtonLoad");
        SetName("edit");
        context.play.alertText.clear();
        Press("ButtonSave");
        EXPECT_NE(Status().find(c.word), std::string::npos) << Status();
        EXPECT_NE(context.play.alertText.find("Layout not saved"), std::string::npos);
        EXPECT_EQ(Files::ReadWhole("mjdef/edit.txt").text, c.onDisk);
        EXPECT_EQ(Files::ReadWhole("mjdef/mjdefs.txt").text, "copy\n");
        // A refusal must not leave a half-finished temporary file behind either.
        EXPECT_FALSE(fs::exists("mjdef/edit.txt.tmp"));
        Press("ButtonLoad");  // empties the groups for the next case
    }

    ASSERT_TRUE(Files::Create("mjdefs02.txt", LayoutFile()));
    // Group files lie in the working directory itself, not in mjdef/. Nothing was loaded into
    // group 2, so this save has no records to write.
    board->AuthoringMode().SaveGroupFile(2);
    EXPECT_EQ(Files::ReadWhole("mjdefs02.txt").text, LayoutFile()) << "an empty group empties no file";
}

// Saves go through the one writer: a link is written through, the file it leads to replaced whole.
TEST_F(AuthoringTest, ASaveWritesThroughALink) {
    fs::create_directories("mjdef");
    ASSERT_TRUE(Files::Create("real.txt", LayoutFile()));
    // A relative link target counts from the link's own folder, so "../real.txt" in mjdef/ is the
    // file created above.
    fs::create_symlink("../real.txt", "mjdef/edit.txt");
    SetName("edit");
    Press("ButtonLoad");
    ASSERT_EQ(Cells(0), 4);
    Press("ButtonSave");
    EXPECT_EQ(Status(), "Saved mjdef/edit.txt");
    // Replacing the link by a plain file would also make the save look right through this path, so
    // the link and the file behind it are checked separately.
    EXPECT_TRUE(fs::is_symlink("mjdef/edit.txt"));
    EXPECT_EQ(RecordLines("real.txt").size(), std::size(kRecords));
    EXPECT_EQ(Files::ReadLines("real.txt").front().rfind("\"000,0001,", 0), 0u) << "written by the save, comment gone";
}

TEST_F(AuthoringTest, SavingMakesTheMissingFolder) {
    ASSERT_FALSE(fs::exists("mjdef"));
    // Loading comes from a group file in the working directory, so cells are on the board while
    // mjdef/ is still missing.
    ASSERT_TRUE(Files::Create("mjdefs00.txt", LayoutFile()));
    engine::Find("Canvas/UiPanel/Toggle/Toggle0")->GetPart<engine::Toggle>()->isOn = true;
    Press("ButtonLoad31");  // group file 0 takes every record into group 0
    // Five and not four: the record whose own group field says 001 lands in group 0 as well.
    ASSERT_EQ(Cells(0), 5);
    SetName("fresh");
    Press("ButtonSave");
    EXPECT_EQ(RecordLines("mjdef/fresh.txt").size(), 5u);
    EXPECT_EQ(RecordLines("mjdef/mjdefs.txt").size(), 5u);
}

TEST_F(AuthoringTest, GroupFilesNumberSerialsAndSkipOutOfRangeGroups) {
    board->AuthoringMode().LoadCell(0, 0, kRecords[0]);
    board->AuthoringMode().LoadCell(0, 1, kRecords[1]);
    board->AuthoringMode().LoadCell(0, 2, kRecords[2]);
    board->AuthoringMode().LoadCell(1, 3, kRecords[3]);
    board->AuthoringMode().LoadCell(1, 4, kRecords[4]);
    board->AuthoringMode().LoadCell(1, 5, "000,8000,10000,00000,10000,0000,0000,0000*");  // not a card
    SetName("two");
    Press("ButtonSave");
    const auto lines = RecordLines("mjdef/two.txt");
    ASSERT_EQ(lines.size(), 5u);
    // The serials run on across the groups, 1 to 3 and then 4 and 5. The group field comes from
    // the group a cell was loaded into, not from its record: the fourth record says 000 but was
    // put into group 1, so it is saved as 001.
    const char* const heads[] = {"\"000,0001,", "\"000,0002,", "\"000,0003,", "\"001,0004,", "\"001,0005,"};
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(heads[i], 0), 0u) << lines[i];

    board->AuthoringMode().SaveGroupFile(1);
    // Holds group 1 alone, without the record that is not a card.
    EXPECT_EQ(RecordLines("mjdefs01.txt").size(), 2u);
    // No group has this number, so the call must end without making a file.
    board->AuthoringMode().SaveGroupFile(51);
    EXPECT_FALSE(fs::exists("mjdefs51.txt"));
}

TEST_F(AuthoringTest, ATapCentresTheViewOnTheCellsGroup) {
    board->AuthoringMode().LoadCell(3, 0, kRecords[0]);
    board->SelectAuthoringCell(std::string("Cell_0000"));
    const engine::Vector3 t = engine::Find("MastTargetObj")->GetTransform().Position();
    // The group holds one cell, so its centre is that cell: 09885 in the record is 98.85. The
    // view's height stays at the -4 it had after the set-up.
    EXPECT_NEAR(t.x, 98.85f, 1e-3f);
    EXPECT_NEAR(t.y, -4.0f, 1e-3f);
    EXPECT_NEAR(t.z, 100.0f, 1e-3f);
}

TEST_F(AuthoringTest, ButtonsDoNothingOutsideTheMode) {
    // Switched off after the set-up, so the panel and its buttons exist and the click itself
    // succeeds. The action behind it is what must hold back.
    context.play.authoring = false;
    SetName("off");
    Press("ButtonSave");
    EXPECT_FALSE(fs::exists("mjdef"));
}

}  // namespace

namespace {

// The whole play scene in the authoring mode: a real tap through the camera, and leaving.
class AuthoringPlaySceneTest : public ::testing::Test {
protected:
    GameContext context;  // first: outlives the engine and its behaviours
    void SetUp() override {
        dir = fs::temp_directory_path() / ("orbitpairs_author_play_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "mjdef");
        oldDir = fs::current_path();
        fs::current_path(dir);
        // A new backend for each test, put in before any scene or test writes a key.
        engine::PrefsStore::UseBackend(std::make_unique<engine::MemoryPrefs>());
        engine::Screen::width = 1080;
        engine::Screen::height = 1920;
        RegisterScenes(context);
        // Registered after the game's scenes, as an empty scene under a name the game may load on
        // leaving. TearDown registers the real ones again.
        engine::SceneRegistry::Register("Menu", [] {});
        context.play.authoring = true;
    }
    void TearDown() override {
        context.play.authoring = false;
        // Clears the world while the context and the temporary folder still exist, so parts that
        // go away can still use both.
        eng.GetWorld().Clear();
        RegisterScenes(context);
        fs::current_path(oldDir);
        fs::remove_all(dir);
    }
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) eng.Tick(kFrame);
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    fs::path dir, oldDir;
    engine::Engine eng;
};

TEST_F(AuthoringPlaySceneTest, ATapOnACellSelectsItAndLeavingKeepsTheSavedGame) {
    // Stands for a game saved earlier. Both keys must read the same after the authoring session
    // has ended.
    engine::PrefsStore::SetInt("RPCount", 24);
    engine::PrefsStore::SetString("RP0", "a saved board");
    // One cell right in front of the camera.
    ASSERT_TRUE(Files::Create("mjdef/one.txt", "\"000,0001,10000,00100,10000,0000,0000,0000*\"+\n"));
    ASSERT_TRUE(eng.LoadSceneNow("MainGame1"));
    // No load button is pressed: the name is in the field before the first tick, and the set-up
    // brings the cell in during the next second.
    engine::Find("Panel/UiPanel/Canvas/DebugPanel/InputField")->GetPart<engine::InputField>()->text = "one";
    Run(1.0f);
    auto* board = engine::Find("Scripts")->GetPart<Board>();
    // Has to hold before GetChild(0), which needs a first child.
    ASSERT_EQ(engine::Find("DemoMastObjs/Group00")->ChildCount(), 1);
    engine::Node* cell = engine::Find("DemoMastObjs/Group00")->GetChild(0);
    Run(3.0f);  // the play scene opens for taps and the camera settles

    const auto* cam = engine::Find("Cameras/FreeLookCameraRig/Pivot/MainCamera")->GetPart<engine::Camera>();
    // Taken after the wait, since the pixel is only right for a camera that no longer moves.
    const engine::Vector3 screen = cam->WorldToPixel(cell->GetTransform().Position());
    // A tap takes two frames: pressed and held in one, released in the next at the same point, so
    // it does not turn into a drag.
    engine::InputState& down = eng.GetInput().Next();
    down.pointerDown = down.pointerHeld = true;
    down.pointerPosition = {screen.x, screen.y};
    eng.Tick(kFrame);
    engine::InputState& up = eng.GetInput().Next();
    up.pointerUp = true;
    up.pointerPosition = {screen.x, screen.y};
    eng.Tick(kFrame);
    EXPECT_EQ(board->AuthoringMode().SelectedCell(), cell);

    engine::Find("PlayControl")->GetPart<PlayScreen>()->OnButtonExit();
    // Gives the exit some frames to run, so a save made on the way out would show in the keys.
    Run(0.5f);
    EXPECT_EQ(engine::PrefsStore::GetInt("RPCount"), 24);
    EXPECT_EQ(engine::PrefsStore::GetString("RP0"), "a saved board");
}

// An adventure board in the authoring mode flies in as in play: cubes passing one another in the
// air are no overlaps, and the check opens only once they have landed. Two cubes that do lie in
// one another after that are still reported.
TEST_F(AuthoringPlaySceneTest, AnAdventureBoardFliesInWithoutFalseOverlapsAndRealOnesAreReported) {
    // A fixed seed makes the random choices the same on each run, so the flight that is checked
    // does not vary.
    engine::Random::Seed(3);
    context.selection.theme = 1;
    context.selection.level = 0;
    context.selection.mode = 0;
    ASSERT_TRUE(eng.LoadSceneNow("MainGame"));
    Run(0.5f);
    auto* board = engine::Find("Scripts")->GetPart<Board>();
    // Makes sure a full board was dealt, since zero overlaps on an empty one would mean nothing.
    ASSERT_GT(board->State().cardsLeft, 100);
    for (int second = 0; second < 8; ++second) {
        SCOPED_TRACE(second);
        // Checked after every second and not just at the end, so a false report during the flight
        // is caught, and the trace tells when it came.
        Run(1.0f);
        EXPECT_EQ(board->Overlaps().counted, 0);
        EXPECT_EQ(context.play.alertText.find("Overlaps"), std::string::npos);
    }
    // The quiet seconds count for something only if the check had opened by their end. These two
    // lines prove it, and they are what the provoked overlap below depends on.
    ASSERT_TRUE(board->State().flyInDone);
    ASSERT_TRUE(context.play.overlapCheckOn) << "the check is open";

    engine::Node* a = board->Cubes().Cube(0);
    engine::Node* b = board->Cubes().Cube(1);
    // Moves the second cube to 0.02 beside the first, so the two almost coincide.
    b->GetTransform().SetPosition(a->GetTransform().Position() + engine::Vector3(0.02f, 0.0f, 0.0f));
    Run(0.2f);
    EXPECT_GT(board->Overlaps().counted, 0);
    EXPECT_NE(context.play.alertText.find("Overlaps"), std::string::npos);
}

}  // namespace
