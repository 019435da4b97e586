// The level grid in its scene: what each cell shows, paging, the stored page, choosing a level.

#include "game/menu/level_grid.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/context/game_context.h"
#include "game/menu/main_menu.h"
#include "menu_fixture.h"

using namespace engine;

namespace {

// Drives the level grid through its own scene and reads the results back from UI nodes, stored
// prefs and the shared context. Tests first write prefs and context, then OpenGrid loads the scene
// and Settle runs frames until the grid's step reaches 1003, when the cell texts can be read.
// Pressing a paging button sets the step back to 1000, so the cells need another Settle before
// they are read. Cells count from 0 and hold 15 levels a page, while the texts show the level
// index plus one.
const std::string kCells = "MenuPanel/Canvas/GellsGroup/Cell";

class LevelGridTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        StubScenes({"Menu", "MainGame", "MainGame1"});
    }
    // The theme goes into the context before the load, so that the scene starts with it. The load
    // is checked with EXPECT because gtest's ASSERT macros return without a value and cannot be
    // used in a function that returns a reference.
    LevelGrid& OpenGrid(int theme) {
        context.selection.theme = theme;
        EXPECT_TRUE(eng.LoadSceneNow("LevelChallenge"));
        LevelGrid& grid = *Find("LevelChallenge")->GetPart<LevelGrid>();
        Settle(grid);
        return grid;
    }
    // Gives up after 60 frames, so a grid that never reaches 1003 fails the check below instead of
    // hanging the run. A grid already at 1003 runs no frame.
    void Settle(LevelGrid& grid) {
        for (int i = 0; i < 60 && grid.step != 1003; ++i) Frames(1);
        EXPECT_EQ(grid.step, 1003);
    }
    struct CellView {
        std::string level, locked, score, wins;
        bool interactable;
        bool lock;
    };
    // An open cell has its number in LevelText0 and a locked one in LevelText1, so a test can tell
    // the two apart by which text is empty.
    CellView Cell(int i) {
        const std::string c = kCells + std::to_string(i);
        return {TextAt(c + "/LevelText0"),
                TextAt(c + "/LevelText1"),
                TextAt(c + "/ScoreText"),
                TextAt(c + "/WinsText"),
                Find(c)->GetPart<Button>()->interactable,
                Find(c + "/LockImage")->IsActiveSelf()};
    }
    // Keys join theme and level with an underscore: theme 0, level 5 gives RecordScore0_5 and
    // RecordCount0_5. The level is the index from 0, not the number shown in the cell.
    static void Record(int theme, int level, int score, int count) {
        const std::string k = std::to_string(theme) + "_" + std::to_string(level);
        PrefsStore::SetInt("RecordScore" + k, score);
        PrefsStore::SetInt("RecordCount" + k, count);
    }
};

TEST_F(LevelGridTest, CellsShowCompletedNextAndLockedLevels) {
    // The stored value is the highest open level index: 3 opens cells 0 to 3, and cell 4, shown as
    // 5, is the first locked one. The 1500 clears below are expected to show capped at 999.
    PrefsStore::SetInt("RecordRunMax0", 3);
    Record(0, 0, 1240, 3);
    Record(0, 1, 4, 2);  // below 5: no record to show
    Record(0, 2, 90, 1500);
    OpenGrid(0);
    const struct {
        int cell;
        CellView view;
    } cases[] = {
        {0, {"1", "", "Best 1240", "Cleared 3x", true, false}},
        {1, {"2", "", "", "", true, false}},
        {2, {"3", "", "Best 90", "Cleared 999x", true, false}},
        {3, {"4", "", "", "", true, false}},
        // A locked cell still takes taps, to say that it is locked.
        {4, {"", "5", "", "", true, true}},
        {14, {"", "15", "", "", true, true}},
    };
    for (const auto& c : cases) {
        const CellView v = Cell(c.cell);
        EXPECT_EQ(v.level, c.view.level) << c.cell;
        EXPECT_EQ(v.locked, c.view.locked) << c.cell;
        EXPECT_EQ(v.score, c.view.score) << c.cell;
        EXPECT_EQ(v.wins, c.view.wins) << c.cell;
        EXPECT_EQ(v.interactable, c.view.interactable) << c.cell;
        EXPECT_EQ(v.lock, c.view.lock) << c.cell;
    }
    EXPECT_EQ(context.progress.recordRunMax, 3);
    EXPECT_EQ(TextAt("MenuPanel/Canvas/PageText"), "1 / 12");
}

TEST_F(LevelGridTest, WithoutRecordsOnlyTheFirstLevelIsOpenAndCellsStartEmpty) {
    context.selection.theme = 1;
    // Loads the scene directly because OpenGrid would settle the grid and skip the short time in
    // which the cells are still empty.
    ASSERT_TRUE(eng.LoadSceneNow("LevelChallenge"));
    Frames(2);
    EXPECT_EQ(Cell(0).level, "") << "empty for the first tenth of a second";
    LevelGrid& grid = *Find("LevelChallenge")->GetPart<LevelGrid>();
    Settle(grid);
    EXPECT_EQ(Cell(0).level, "1");
    EXPECT_TRUE(Cell(0).interactable);
    for (int i = 1; i < LevelGrid::kCellsPerPage; ++i) {
        EXPECT_EQ(Cell(i).locked, std::to_string(i + 1));
        EXPECT_TRUE(Cell(i).lock);
    }
}

TEST_F(LevelGridTest, PagingStopsAtBothEndsAndFastStepsByFive) {
    LevelGrid& grid = OpenGrid(0);
    ASSERT_EQ(grid.pageCount, 12);
    using Op = void (LevelGrid::*)();
    // Fast steps are clamped, not wrapped: 7 + 5 = 12 goes to 11, the last of 12 pages, while 6 +
    // 5 lands on 11 exactly and 3 - 5 stops at 0.
    const struct {
        int from;
        Op op;
        int to;
    } cases[] = {
        {7, &LevelGrid::OnButtonFastRight, 11}, {6, &LevelGrid::OnButtonFastRight, 11},
        {5, &LevelGrid::OnButtonFastRight, 10}, {3, &LevelGrid::OnButtonFastLeft, 0},
        {8, &LevelGrid::OnButtonFastLeft, 3},   {11, &LevelGrid::OnButtonRight, 11},
        {0, &LevelGrid::OnButtonLeft, 0},       {4, &LevelGrid::OnButtonRight, 5},
        {4, &LevelGrid::OnButtonLeft, 3},
    };
    const auto enabled = [](const char* name) {
        return Find(std::string("MenuPanel/Canvas/") + name)->GetPart<Button>()->interactable;
    };
    for (const auto& c : cases) {
        grid.selectedPage = c.from;
        (grid.*c.op)();
        EXPECT_EQ(grid.selectedPage, c.to) << "from " << c.from;
        EXPECT_EQ(context.selection.page, c.to);
        EXPECT_EQ(grid.step, 1000) << "even at an end the cells refresh";
        // The buttons that would leave the page as it is look disabled.
        EXPECT_EQ(enabled("ButtonLeft"), c.to > 0) << c.to;
        EXPECT_EQ(enabled("ButtonFastLeft"), c.to > 0) << c.to;
        EXPECT_EQ(enabled("ButtonRight"), c.to < 11) << c.to;
        EXPECT_EQ(enabled("ButtonFastRight"), c.to < 11) << c.to;
    }
    // Pressing right on the last page changes no page but still restarts the fill, hence the
    // Settle. Cell 14 there is 11 * 15 + 14 = index 179, shown as 180.
    grid.selectedPage = 11;
    grid.OnButtonRight();
    Settle(grid);
    EXPECT_EQ(Cell(14).locked, "180");
    EXPECT_EQ(TextAt("MenuPanel/Canvas/PageText"), "12 / 12");
}

TEST_F(LevelGridTest, TheStoredPageWinsAndOneOutOfRangeOpensThePageZero) {
    const struct { int stored, shown; } cases[] = {{4, 4}, {11, 11}, {12, 0}, {-1, 0}, {400, 0}};
    for (const auto& c : cases) {
        PrefsStore::SetInt("SelPage0", c.stored);
        // A page of 2 in the context differs from each expected result, so a grid that took its
        // page from here would fail. 12 is the first page past the end of the 12.
        context.selection.page = 2;
        EXPECT_EQ(OpenGrid(0).selectedPage, c.shown) << c.stored;
    }
}

TEST_F(LevelGridTest, ALockedCellWigglesAndSaysSoAndMissingCellsAreNotShown) {
    PrefsStore::SetInt("RecordRunMax0", 2);
    context.progress.levelCounts[0] = 20;  // a short theme: page 1 holds levels 16..20 and five empty cells
    LevelGrid& grid = OpenGrid(0);
    const int chosen = context.selection.level;
    Node* cell = Find(kCells + "5");
    // The rest position has to be read before the tap, since the wiggle moves the cell and the
    // later check compares against it.
    const float restX = cell->GetTransform().LocalPosition().x;
    const Vector2 p = cell->GetPart<RectTransform>()->WorldRect().Center();
    eng.GetInput().PointerDown(p);
    eng.GetInput().PointerUp(p);
    Frames(4);
    // The message names the level that must be cleared next: with an unlock of 2 that is index 2,
    // shown as 3, whichever locked cell was tapped.
    EXPECT_EQ(TextAt("MenuPanel/Canvas/Message"), "Level 6 is locked: clear level 3 first.");
    EXPECT_NE(cell->GetTransform().LocalPosition().x, restX) << "the cell wiggles";
    Frames(40);
    EXPECT_FLOAT_EQ(cell->GetTransform().LocalPosition().x, restX) << "and comes to rest where it was";
    Frames(150);
    EXPECT_EQ(TextAt("MenuPanel/Canvas/Message"), "") << "the line goes after a while";

    grid.OnButtonRight();
    Settle(grid);
    EXPECT_TRUE(Active(kCells + "4")) << "level 20";
    EXPECT_FALSE(Active(kCells + "5")) << "no level 21";
    grid.selectedPage = 1;
    // Cell 10 of page 1 would be index 25, past the theme's 20 levels. The two calls after it pass
    // indexes just outside 0 to 14; none may change the selection or leave the scene.
    grid.OnButtonCell(10);  // an empty cell
    grid.selectedPage = 0;
    grid.OnButtonCell(-1);
    grid.OnButtonCell(LevelGrid::kCellsPerPage);
    EXPECT_EQ(context.selection.level, chosen) << "no level chosen";
    Frames(1);
    EXPECT_EQ(eng.SceneName(), "LevelChallenge");
    EXPECT_FALSE(context.ads.showInterstitial);
    // The default of -1 comes back, so paging to page 1 alone stored nothing; the page is written
    // when a level is chosen.
    EXPECT_EQ(PrefsStore::GetInt("SelPage0", -1), -1);
}

TEST_F(LevelGridTest, ChoosingALevelStoresItsPageAsksForTheAdvertAndOpensTheThemesScene) {
    const struct {
        int theme;
        const char* scene;
    } cases[] = {{0, "MainGame1"}, {1, "MainGame"}};
    for (const auto& c : cases) {
        const std::string t = std::to_string(c.theme);
        PrefsStore::SetInt("RecordRunMax" + t, 40);
        // Cleared for each theme, otherwise the flag set by the first case would let the second
        // one pass unearned.
        context.ads.showInterstitial = false;
        LevelGrid& grid = OpenGrid(c.theme);
        // Two presses must end on page 2, so the grid has to start at 0. In the second case this
        // also shows that theme 1 does not open at the page stored for theme 0.
        grid.OnButtonRight();
        grid.OnButtonRight();
        Settle(grid);
        // A real tap on cell 7 of page 2: level 37.
        const Vector2 p = Find(kCells + "7")->GetPart<RectTransform>()->WorldRect().Center();
        eng.GetInput().PointerDown(p);
        eng.GetInput().PointerUp(p);
        Frames(1);
        EXPECT_EQ(context.selection.level, 37);
        EXPECT_TRUE(context.ads.showInterstitial);
        EXPECT_EQ(PrefsStore::GetInt("SelPage" + t), 2);
        EXPECT_EQ(eng.SceneName(), c.scene);
    }
}

TEST_F(LevelGridTest, AClearedLevelStaysUnlockedWhateverTheStoredUnlockSays) {
    // The stored unlock went back below a level that has a record (written from a stale unlock).
    PrefsStore::SetInt("RecordRunMax0", 1);
    Record(0, 5, 300, 1);
    OpenGrid(0);
    // A record on index 5 implies that 6 is open, so the unlock is raised from the stored 1 to 6:
    // cell 6 is open and cell 7 stays locked.
    EXPECT_EQ(context.progress.recordRunMax, 6);
    EXPECT_EQ(Cell(5).score, "Best 300");
    EXPECT_FALSE(Cell(6).lock);
    EXPECT_TRUE(Cell(7).lock);
}

TEST_F(LevelGridTest, HomeAndEscapeGoBackToTheMenu) {
    LevelGrid& grid = OpenGrid(0);
    grid.OnButtonHome();
    Frames(2);
    EXPECT_EQ(eng.SceneName(), "Menu");
    OpenGrid(1);
    eng.GetInput().Key(KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(eng.SceneName(), "Menu");
}

}  // namespace
