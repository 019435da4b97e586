// The main menu in its scene: pages and lock-outs, the settings it keeps, continue, help, and
// the Chinese pictures.

#include "game/menu/main_menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/scene/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/context/game_context.h"
#include "menu_fixture.h"

using namespace engine;

namespace {

// Runs the real Menu scene in an engine and checks what presses leave behind in the shared
// context, the stored preferences and the scene name. A test first stores its preferences and
// context values, because the menu takes them up as it opens. It then opens the menu, waits out
// the lock-out, and presses either by calling a handler or by tapping a button's centre. The
// scenes the menu leaves for are replaced with empty ones, so the context still holds what the
// menu put there after the change.
class MainMenuTest : public MenuFixture {
protected:
    // The base set-up registers the real scenes, so the empty ones must come after it or they
    // would be overwritten. Menu is not in the list and stays real.
    void SetUp() override {
        MenuFixture::SetUp();
        StubScenes({"LevelChallenge", "MainGame", "MainGame1"});
    }
    // EXPECT_TRUE is used because gtest's ASSERT macros return without a value and cannot stand in
    // a function that returns a reference. Take the reference anew after each call, since it
    // belongs to the scene just loaded.
    MainMenu& OpenMenu() {
        EXPECT_TRUE(eng.LoadSceneNow("Menu"));
        Frames(1);
        return *Find("MenuScript")->GetPart<MainMenu>();
    }
    // Lets every lock-out run out.
    void Idle() { Frames(40); }
    /// What a saved game names besides its cards: theme, level, mode and score.
    static void SaveGameOf(int theme, int level) {
        // RPCount is not written here: a test that wants the continue button must set it as well.
        PrefsStore::SetInt("RPThemes", theme);
        PrefsStore::SetInt("RPLevel", level);
        PrefsStore::SetInt("RPMode", 0);
        PrefsStore::SetInt("RPScore", 120);
    }
    void TapAt(const std::string& path) {
        const Vector2 p = Find(path)->GetPart<RectTransform>()->WorldRect().Center();
        eng.GetInput().PointerDown(p);
        eng.GetInput().PointerUp(p);
        Frames(1);
    }
};

TEST_F(MainMenuTest, OpeningStartsOnTheMainPageAndAsksForBothAdverts) {
    context.selection.theme = 1;
    context.selection.page = 7;
    MainMenu& menu = OpenMenu();
    EXPECT_EQ(menu.page, MainMenu::kPageMain);
    EXPECT_EQ(context.selection.theme, 0);
    EXPECT_EQ(context.selection.page, 0);
    EXPECT_TRUE(context.ads.reloadBanner);
    EXPECT_TRUE(context.ads.reloadInterstitial);
    EXPECT_FALSE(Active("MenuGroup/Help"));
    EXPECT_FALSE(Active("MenuGroup/SubModeMenu"));
    EXPECT_TRUE(Active("MenuGroup/pb_challenge"));
}

TEST_F(MainMenuTest, ContinueShowsOnlyWithASavedGame) {
    // No scene is loaded yet, so Active finds no node and answers false. The same check after
    // OpenMenu is the one that tests the button.
    EXPECT_FALSE(Active("MenuGroup/pb_continue"));
    OpenMenu();
    EXPECT_FALSE(Active("MenuGroup/pb_continue"));
    PrefsStore::SetInt("RPCount", 40);
    SaveGameOf(0, 3);
    OpenMenu();
    EXPECT_TRUE(Active("MenuGroup/pb_continue"));
}

// A saved game that names no level of the game is dropped with a word, not offered: its score
// would be credited to whatever level an unreadable number reads as.
TEST_F(MainMenuTest, ASavedGameOfNoKnownLevelIsDropped) {
    // Each case breaks one value of an otherwise good save (theme 0, level 3, mode 0, score 120),
    // and `word` is the part of the log line that names the broken value.
    const struct {
        const char* what;
        std::function<void()> spoil;
        const char* word;
    } cases[] = {
        {"level as text", [] { PrefsStore::SetString("RPLevel", "3x"); }, "level (RPLevel) cannot be read"},
        {"level beyond the theme", [] { PrefsStore::SetInt("RPLevel", 2147483647); }, "level 2147483647"},
        {"theme 2", [] { PrefsStore::SetInt("RPThemes", 2); }, "theme 2"},
        {"mode missing", [] { PrefsStore::Erase("RPMode"); }, "mode (RPMode) cannot be read"},
        {"negative score", [] { PrefsStore::SetInt("RPScore", -40); }, "score -40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The count and the save are written again for each case, because the one before ended
        // with a count of 0 and one key spoilt. That leaves only this case's fault in place.
        PrefsStore::SetInt("RPCount", 40);
        SaveGameOf(0, 3);
        c.spoil();
        // Set up before the menu opens, since that is when the save is judged, and new for each
        // case, so the count of 1 covers this opening alone.
        LogCapture cap;
        OpenMenu();
        EXPECT_FALSE(Active("MenuGroup/pb_continue"));
        EXPECT_EQ(PrefsStore::GetInt("RPCount"), 0);
        EXPECT_EQ(cap.Count("saved game dropped"), 1);
        EXPECT_TRUE(cap.Contains(c.word)) << (cap.Lines().empty() ? "" : cap.Lines()[0]);
    }
}

TEST_F(MainMenuTest, StoredSettingsOutOfRangeReadAsDefaults) {
    // Style 2 and mode 1 are the highest values kept; 3 and 2 are the first past them and both
    // read as 0. The order helps too: the first case leaves 2 and 1 in the context, so the second
    // case's zeros cannot be left over from an untouched start.
    const struct {
        int storedStyle, storedMode, style, mode;
    } cases[] = {{2, 1, 2, 1}, {3, 2, 0, 0}, {99, 7, 0, 0}, {-1, -1, 0, 0}, {1, 0, 1, 0}};
    for (const auto& c : cases) {
        PrefsStore::SetInt("SelStyle", c.storedStyle);
        PrefsStore::SetInt("SelMode", c.storedMode);
        OpenMenu();
        EXPECT_EQ(context.selection.style, c.style) << c.storedStyle;
        EXPECT_EQ(context.selection.mode, c.mode) << c.storedMode;
    }
}

TEST_F(MainMenuTest, EachPageTakesOnlyItsOwnButtons) {
    MainMenu& menu = OpenMenu();
    Idle();
    // Help page: the main page's buttons do nothing, a tap anywhere closes it after the lock-out.
    menu.OnHelpButton();
    EXPECT_EQ(menu.page, MainMenu::kPageHelp);
    EXPECT_TRUE(Active("MenuGroup/Help"));
    Idle();
    // The lock-out has run out by now, so it is the page that refuses these presses. On the
    // sub-menu OnModeButton(0) sets mode 1, which gives the unchanged 0 below its meaning.
    menu.OnChallengeButton();
    menu.OnModeMenuButton();
    menu.OnStyleButton(0);
    menu.OnModeButton(0);
    EXPECT_EQ(menu.page, MainMenu::kPageHelp);
    EXPECT_EQ(context.selection.style, 0);
    EXPECT_EQ(context.selection.mode, 0);
    EXPECT_EQ(eng.SceneName(), "Menu");
    eng.GetInput().PointerDown({20.0f, 1700.0f});
    eng.GetInput().PointerUp({20.0f, 1700.0f});
    Frames(1);
    EXPECT_EQ(menu.page, MainMenu::kPageMain);
    EXPECT_FALSE(Active("MenuGroup/Help"));
    EXPECT_GT(menu.inputLockTime, 0.0f) << "the closing tap does not reach the buttons beneath";

    // Mode sub-menu: the mode buttons act only there; close works on any page.
    Idle();
    menu.OnModeButton(0);
    EXPECT_EQ(context.selection.mode, 0) << "not on the sub-menu";
    // No Idle stands between, so the refused press above must not block this one.
    menu.OnModeMenuButton();
    EXPECT_EQ(menu.page, MainMenu::kPageSubMode);
    Idle();
    menu.OnHelpButton();
    menu.OnContinueButton();
    menu.OnAdventureButton();
    EXPECT_EQ(menu.page, MainMenu::kPageSubMode);
    menu.OnModeButton(0);
    EXPECT_EQ(context.selection.mode, 1);
    EXPECT_EQ(context.selection.style, 1);
    const Vector3 frame = Find("MenuGroup/SubModeMenu/SelectFrame")->GetTransform().Position();
    EXPECT_EQ(frame, Find("MenuGroup/SubModeMenu/PyramidGame")->GetTransform().Position());
    menu.OnModeCloseButton();
    EXPECT_EQ(menu.page, MainMenu::kPageSubMode) << "inside the lock-out";
    Idle();
    menu.OnModeCloseButton();
    EXPECT_EQ(menu.page, MainMenu::kPageMain);
    EXPECT_FALSE(Active("MenuGroup/SubModeMenu"));
    EXPECT_EQ(TextAt("MenuGroup/pb_mode/Value"), "Pyramid");
}

TEST_F(MainMenuTest, ASecondPressInsideTheLockOutIsIgnored) {
    MainMenu& menu = OpenMenu();
    Idle();
    menu.OnStyleButton(1);
    EXPECT_EQ(context.selection.style, 2);
    menu.OnStyleButton(0);
    EXPECT_EQ(context.selection.style, 2) << "0.1 s lock-out";
    // Seven frames of 1/60 s make about 0.117 s, just past the lock-out. Six would land on its
    // very edge, where rounding decides.
    Frames(7);
    menu.OnStyleButton(5);
    EXPECT_EQ(context.selection.style, 0) << "any other argument is style 0";
}

TEST_F(MainMenuTest, SettingsAreWrittenOnlyWhenLeavingForTheGridOrAGame) {
    MainMenu& menu = OpenMenu();
    Idle();
    menu.OnModeMenuButton();
    Idle();
    menu.OnModeButton(0);
    Idle();
    menu.OnModeCloseButton();
    Idle();
    EXPECT_EQ(PrefsStore::GetInt("SelMode", -1), -1) << "a change alone is not stored";

    menu.OnAdventureButton();
    EXPECT_EQ(PrefsStore::GetInt("SelMode"), 1);
    EXPECT_EQ(PrefsStore::GetInt("SelStyle"), 1);
    EXPECT_EQ(context.selection.theme, 1);
    EXPECT_EQ(context.play.hintsLeft, 5);
    EXPECT_FALSE(context.selection.continueSaved);
    Frames(1);
    EXPECT_EQ(eng.SceneName(), "LevelChallenge");

    // An unknown mode argument changes nothing but still counts as a change.
    PrefsStore::SetInt("SelMode", 0);
    MainMenu& again = OpenMenu();
    Idle();
    again.OnModeMenuButton();
    Idle();
    again.OnModeButton(9);
    EXPECT_EQ(context.selection.mode, 0);
    Idle();
    again.OnModeCloseButton();
    Idle();
    PrefsStore::SetInt("SelMode", 1);  // changed behind the menu's back: the menu's value wins on leaving
    again.OnChallengeButton();
    // Only a write by the menu can turn the stored 1 back into 0, so OnModeButton(9) did mark the
    // settings as changed.
    EXPECT_EQ(PrefsStore::GetInt("SelMode"), 0);
    EXPECT_EQ(context.selection.theme, 0);
}

TEST_F(MainMenuTest, ContinueResumesTheSavedGameInMainGameWithItsHints) {
    // The save must be complete before the menu opens, which is when the button is shown or
    // hidden. Level 5 of theme 1 is one the game knows, so the save is not dropped.
    PrefsStore::SetInt("RPCount", 12);
    PrefsStore::SetInt("RPHint", 2);
    SaveGameOf(1, 5);
    PrefsStore::SetInt("RecordRunMax1", 30);
    context.progress.recordRunMax = 3;  // left by the challenge grid
    MainMenu& menu = OpenMenu();
    Idle();
    TapAt("MenuGroup/pb_continue");
    EXPECT_TRUE(context.selection.continueSaved);
    EXPECT_EQ(context.play.hintsLeft, 2);
    EXPECT_TRUE(context.ads.showInterstitial);
    EXPECT_EQ(context.progress.recordRunMax, 30) << "the saved theme's unlock, for the record at level end";
    EXPECT_EQ(eng.SceneName(), "MainGame");
    (void)menu;
}

TEST_F(MainMenuTest, TheButtonsAreBoundToTheirHandlers) {
    MainMenu& menu = OpenMenu();
    Idle();
    TapAt("MenuGroup/pb_mode");
    EXPECT_EQ(menu.page, MainMenu::kPageSubMode);
    Idle();
    TapAt("MenuGroup/SubModeMenu/PyramidGame");
    EXPECT_EQ(context.selection.mode, 1);
    Idle();
    TapAt("MenuGroup/SubModeMenu/MatchingGame");
    EXPECT_EQ(context.selection.mode, 0);
    Idle();
    TapAt("MenuGroup/SubModeMenu/ButtonClose");
    EXPECT_EQ(menu.page, MainMenu::kPageMain);
    Idle();
    TapAt("MenuGroup/pb_help");
    EXPECT_EQ(menu.page, MainMenu::kPageHelp);
    Idle();
    // Nothing is checked right after this tap. If help stayed open, the main page's button below
    // would be refused and the scene name would not change.
    TapAt("MenuGroup/Help");
    Idle();
    TapAt("MenuGroup/pb_challenge");
    EXPECT_EQ(eng.SceneName(), "LevelChallenge");
}

TEST_F(MainMenuTest, ChineseDevicesGetTheChineseTitleAndHelp) {
    ASSERT_TRUE(Resources::Has<Sprite>("Sprites/Menu/title_zh")) << "drawn at build time from the CJK font";
    ASSERT_TRUE(Resources::Has<Sprite>("Sprites/Menu/help_zh"));
    context.settings.chinese = true;
    OpenMenu();
    EXPECT_TRUE(Active("MenuGroup/Title/Picture"));
    EXPECT_FALSE(Active("MenuGroup/Title/Text"));
    EXPECT_EQ(Find("MenuGroup/Title/Picture")->GetPart<Image>()->sprite,
              Resources::Load<Sprite>("Sprites/Menu/title_zh"));
    EXPECT_EQ(Find("MenuGroup/Help/Card/Picture")->GetPart<Image>()->sprite,
              Resources::Load<Sprite>("Sprites/Menu/help_zh"));
    // Help is closed at this point, so Active would be false for whatever is inside it. The node's
    // own flag shows that the lines themselves were switched off.
    EXPECT_FALSE(Find("MenuGroup/Help/Card/Lines")->IsActiveSelf());

    context.settings.chinese = false;
    OpenMenu();
    EXPECT_TRUE(Active("MenuGroup/Title/Text"));
    EXPECT_FALSE(Active("MenuGroup/Title/Picture"));
}

}  // namespace
