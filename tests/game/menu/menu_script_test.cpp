// The main menu in its scene: pages and lock-outs, the settings it keeps, continue, help, and
// the Chinese pictures.

#include "game/menu/menu_script.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/scene/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/context/game_context.h"
#include "menu_fixture.h"

using namespace engine;

namespace {

// Opens the menu in a running engine and presses its buttons, by calling the handlers or by
// tapping at a button's centre. The outcome is read back from the menu's page, the context's
// selection, play and advert fields, the stored preferences and the name of the scene. Whatever
// the menu takes up at opening must be in place before OpenMenu, and after an accepted press
// enough frames must pass before the next one that should count.
class MenuScriptTest : public MenuFixture {
protected:
    // The scenes replaced here are the ones the menu leaves for. The base set-up has to run first,
    // because it registers the real ones under the same names.
    void SetUp() override {
        MenuFixture::SetUp();
        StubScenes({"LevelChallenge", "MainGame", "MainGame1"});
    }
    MenuScript& OpenMenu() {
        EXPECT_TRUE(eng.LoadSceneNow("Menu"));
        Frames(1);
        return *Find("MenuScript")->GetComponent<MenuScript>();
    }
    // Lets every lock-out run out.
    void Idle() { Frames(40); }
    // Press and release are both sent before the single frame that follows, so the tap's effects
    // can be checked as soon as this returns. The path must name an existing node with a
    // RectTransform.
    void TapAt(const std::string& path) {
        const Vector2 p = Find(path)->GetComponent<RectTransform>()->WorldRect().Center();
        eng.GetInput().PointerDown(p);
        eng.GetInput().PointerUp(p);
        Frames(1);
    }
};

TEST_F(MenuScriptTest, OpeningStartsOnTheMainPageAndAsksForBothAdverts) {
    // Values other than 0 go in first, so the zeros checked below come from the menu's own reset
    // and not from a fresh context.
    context.selection.theme = 1;
    context.selection.page = 7;
    MenuScript& menu = OpenMenu();
    EXPECT_EQ(menu.MainPage, MenuScript::kPageMain);
    EXPECT_EQ(context.selection.theme, 0);
    EXPECT_EQ(context.selection.page, 0);
    EXPECT_TRUE(context.ads.reloadBanner);
    EXPECT_TRUE(context.ads.reloadInterstitial);
    EXPECT_FALSE(Active("MenuGroup/Help"));
    EXPECT_FALSE(Active("MenuGroup/SubModeMenu"));
    EXPECT_TRUE(Active("MenuGroup/pb_challenge"));
}

TEST_F(MenuScriptTest, ContinueShowsOnlyWithASavedGame) {
    EXPECT_FALSE(Active("MenuGroup/pb_continue"));
    OpenMenu();
    EXPECT_FALSE(Active("MenuGroup/pb_continue"));
    // The count alone brings the button up: no theme, level or score is stored here.
    Prefs::SetInt("RPCount", 40);
    OpenMenu();
    EXPECT_TRUE(Active("MenuGroup/pb_continue"));
}

TEST_F(MenuScriptTest, StoredSettingsOutOfRangeReadAsDefaults) {
    // Each row gives the stored style and mode, then what the menu should make of them. Styles 0
    // to 2 and modes 0 and 1 are kept; -1, which is below the range, falls back to 0 just as 99
    // and 7 do.
    const struct {
        int storedStyle, storedMode, style, mode;
    } cases[] = {{2, 1, 2, 1}, {3, 2, 0, 0}, {99, 7, 0, 0}, {-1, -1, 0, 0}, {1, 0, 1, 0}};
    for (const auto& c : cases) {
        Prefs::SetInt("SelStyle", c.storedStyle);
        Prefs::SetInt("SelMode", c.storedMode);
        OpenMenu();
        EXPECT_EQ(context.selection.style, c.style) << c.storedStyle;
        EXPECT_EQ(context.selection.mode, c.mode) << c.storedMode;
    }
}

TEST_F(MenuScriptTest, EachPageTakesOnlyItsOwnButtons) {
    MenuScript& menu = OpenMenu();
    Idle();
    // Help page: the main page's buttons do nothing, a tap anywhere closes it after the lock-out.
    menu.OnBottonHelp();
    EXPECT_EQ(menu.MainPage, MenuScript::kPageHelp);
    EXPECT_TRUE(Active("MenuGroup/Help"));
    Idle();
    // Idle has already run, so a press that does nothing here was turned away by the page and not
    // by the lock-out.
    menu.OnBottonChallenge();
    menu.OnBottonSubModeMenu();
    menu.OnBottonStyle(0);
    menu.OnBottonMode(0);
    EXPECT_EQ(menu.MainPage, MenuScript::kPageHelp);
    EXPECT_EQ(context.selection.style, 0);
    EXPECT_EQ(context.selection.mode, 0);
    EXPECT_EQ(eng.SceneName(), "Menu");
    eng.GetInput().PointerDown({20.0f, 1700.0f});
    eng.GetInput().PointerUp({20.0f, 1700.0f});
    Frames(1);
    EXPECT_EQ(menu.MainPage, MenuScript::kPageMain);
    EXPECT_FALSE(Active("MenuGroup/Help"));
    EXPECT_GT(menu.BusyTime, 0.0f) << "the closing tap does not reach the buttons beneath";

    // Mode sub-menu: the mode buttons act only there; close works on any page.
    Idle();
    menu.OnBottonMode(0);
    EXPECT_EQ(context.selection.mode, 0) << "not on the sub-menu";
    menu.OnBottonSubModeMenu();
    EXPECT_EQ(menu.MainPage, MenuScript::kPageSubMode);
    Idle();
    menu.OnBottonHelp();
    menu.OnBottonContinue();
    menu.OnBottonAdventure();
    EXPECT_EQ(menu.MainPage, MenuScript::kPageSubMode);
    menu.OnBottonMode(0);
    // The argument is not the mode itself: 0 picks the pyramid, which is mode 1, and moves the
    // style from 0 to 1 along with it.
    EXPECT_EQ(context.selection.mode, 1);
    EXPECT_EQ(context.selection.style, 1);
    const Vector3 frame = Find("MenuGroup/SubModeMenu/SelectFrame")->GetTransform().Position();
    EXPECT_EQ(frame, Find("MenuGroup/SubModeMenu/PyramidGame")->GetTransform().Position());
    menu.OnBottonModeClose();
    EXPECT_EQ(menu.MainPage, MenuScript::kPageSubMode) << "inside the lock-out";
    Idle();
    menu.OnBottonModeClose();
    EXPECT_EQ(menu.MainPage, MenuScript::kPageMain);
    EXPECT_FALSE(Active("MenuGroup/SubModeMenu"));
    EXPECT_EQ(TextAt("MenuGroup/pb_mode/Value"), "Pyramid");
}

TEST_F(MenuScriptTest, ASecondPressInsideTheLockOutIsIgnored) {
    MenuScript& menu = OpenMenu();
    Idle();
    // Here too the argument differs from the result: 1 gives style 2.
    menu.OnBottonStyle(1);
    EXPECT_EQ(context.selection.style, 2);
    menu.OnBottonStyle(0);
    EXPECT_EQ(context.selection.style, 2) << "0.1 s lock-out";
    Frames(7);
    menu.OnBottonStyle(5);
    EXPECT_EQ(context.selection.style, 0) << "any other argument is style 0";
}

TEST_F(MenuScriptTest, SettingsAreWrittenOnlyWhenLeavingForTheGridOrAGame) {
    MenuScript& menu = OpenMenu();
    Idle();
    menu.OnBottonSubModeMenu();
    Idle();
    menu.OnBottonMode(0);
    Idle();
    menu.OnBottonModeClose();
    Idle();
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(Prefs::GetInt("SelMode", -1), -1) << "a change alone is not stored";

    // The preferences and the context are checked straight after the call, since the handler fills
    // them at once. The scene name is checked only after a further frame.
    menu.OnBottonAdventure();
    EXPECT_EQ(Prefs::GetInt("SelMode"), 1);
    EXPECT_EQ(Prefs::GetInt("SelStyle"), 1);
    EXPECT_EQ(context.selection.theme, 1);
    EXPECT_EQ(context.play.hintsLeft, 5);
    EXPECT_FALSE(context.selection.continueSaved);
    Frames(1);
    EXPECT_EQ(eng.SceneName(), "LevelChallenge");

    // An unknown mode argument changes nothing but still counts as a change.
    Prefs::SetInt("SelMode", 0);
    MenuScript& again = OpenMenu();
    Idle();
    again.OnBottonSubModeMenu();
    Idle();
    again.OnBottonMode(9);
    EXPECT_EQ(context.selection.mode, 0);
    Idle();
    again.OnBottonModeClose();
    Idle();
    Prefs::SetInt("SelMode", 1);  // changed behind the menu's back: the menu's value wins on leaving
    again.OnBottonChallenge();
    EXPECT_EQ(Prefs::GetInt("SelMode"), 0);
    EXPECT_EQ(context.selection.theme, 0);
}

TEST_F(MenuScriptTest, ContinueResumesTheSavedGameInMainGameWithItsHints) {
    Prefs::SetInt("RPCount", 12);
    Prefs::SetInt("RPHint", 2);
    // The saved theme picks which record is read: theme 1 leads to RecordRunMax1, so 30 must
    // replace the 3 left in the context.
    Prefs::SetInt("RPThemes", 1);
    Prefs::SetInt("RecordRunMax1", 30);
    context.progress.recordRunMax = 3;  // left by the challenge grid
    MenuScript& menu = OpenMenu();
    Idle();
    TapAt("MenuGroup/pb_continue");
    EXPECT_TRUE(context.selection.continueSaved);
    // The 2 saved under RPHint is used, not the 5 that entering the adventure grid gives.
    EXPECT_EQ(context.play.hintsLeft, 2);
    EXPECT_TRUE(context.ads.showInterstitial);
    EXPECT_EQ(context.progress.recordRunMax, 30) << "the saved theme's unlock, for the record at level end";
    EXPECT_EQ(eng.SceneName(), "MainGame");
    (void)menu;
}

TEST_F(MenuScriptTest, TheButtonsAreBoundToTheirHandlers) {
    MenuScript& menu = OpenMenu();
    Idle();
    TapAt("MenuGroup/pb_mode");
    EXPECT_EQ(menu.MainPage, MenuScript::kPageSubMode);
    Idle();
    // The two entries are tapped in turn so that each has to change the mode, from 0 to 1 and back
    // to 0. A lost tap on either one would show.
    TapAt("MenuGroup/SubModeMenu/PyramidGame");
    EXPECT_EQ(context.selection.mode, 1);
    Idle();
    TapAt("MenuGroup/SubModeMenu/MatchingGame");
    EXPECT_EQ(context.selection.mode, 0);
    Idle();
    TapAt("MenuGroup/SubModeMenu/ButtonClose");
    EXPECT_EQ(menu.MainPage, MenuScript::kPageMain);
    Idle();
    TapAt("MenuGroup/pb_help");
    EXPECT_EQ(menu.MainPage, MenuScript::kPageHelp);
    Idle();
    TapAt("MenuGroup/Help");
    Idle();
    TapAt("MenuGroup/pb_challenge");
    EXPECT_EQ(eng.SceneName(), "LevelChallenge");
}

TEST_F(MenuScriptTest, ChineseDevicesGetTheChineseTitleAndHelp) {
    ASSERT_TRUE(Resources::Has<Sprite>("Sprites/Menu/title_zh")) << "drawn at build time from the CJK font";
    ASSERT_TRUE(Resources::Has<Sprite>("Sprites/Menu/help_zh"));
    // Has to be set before OpenMenu, as the menu chooses between picture and text when it opens.
    // Switching back further down takes a second opening for the same reason.
    context.settings.chinese = true;
    OpenMenu();
    EXPECT_TRUE(Active("MenuGroup/Title/Picture"));
    EXPECT_FALSE(Active("MenuGroup/Title/Text"));
    EXPECT_EQ(Find("MenuGroup/Title/Picture")->GetComponent<Image>()->sprite,
              Resources::Load<Sprite>("Sprites/Menu/title_zh"));
    EXPECT_EQ(Find("MenuGroup/Help/Card/Picture")->GetComponent<Image>()->sprite,
              Resources::Load<Sprite>("Sprites/Menu/help_zh"));
    // Active also asks about the parents, and the closed help page would make it false in any
    // case; ActiveSelf looks at this node alone.
    EXPECT_FALSE(Find("MenuGroup/Help/Card/Lines")->ActiveSelf());

    context.settings.chinese = false;
    OpenMenu();
    EXPECT_TRUE(Active("MenuGroup/Title/Text"));
    EXPECT_FALSE(Active("MenuGroup/Title/Picture"));
}

}  // namespace
