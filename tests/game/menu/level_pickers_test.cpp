// The preview-camera level pickers: paging, random choice, tap areas, records and the
// previews their cameras build.

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "game/context/game_context.h"
#include "game/menu/four_view_picker.h"
#include "game/menu/nine_view_picker.h"
#include "menu_fixture.h"
#include "scenes/level_preview.h"

using namespace engine;

namespace {

class LevelPickersTest : public MenuFixture {
protected:
    FourViewPicker* OpenView4(int theme = 0) {
        context.selection.theme = theme;
        EXPECT_TRUE(eng.LoadSceneNow("LevelView4"));
        Frames(12);  // past the first fill
        return Find("LevelView4")->GetPart<FourViewPicker>();
    }
    static std::vector<int> Shown(int views) {
        std::vector<int> out;
        for (int n = 1; n <= views; ++n)
            out.push_back(Find("L" + std::to_string(n) + " Camera")->GetPart<LevelPreview>()->Shown());
        return out;
    }
    void ReleaseAt(float x, float y) {
        InputState& next = eng.GetInput().Next();
        next.pointerUp = true;
        next.pointerPosition = {x, y};
        eng.Tick(kDt);
    }
};

TEST_F(LevelPickersTest, View4PagesWrapAndFastPagesStopAtTheEnds) {
    FourViewPicker* p = OpenView4();
    EXPECT_TRUE(context.ads.reloadInterstitial);
    EXPECT_EQ(context.selection.pageCount, 45);
    EXPECT_EQ(Shown(4), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(Active("Menu1Group"));
    EXPECT_TRUE(Active("MenuGroup"));

    p->OnButtonRight();
    EXPECT_EQ(p->selectedPage, 1);
    p->OnButtonLeft();
    p->OnButtonLeft();
    EXPECT_EQ(p->selectedPage, 44);
    EXPECT_EQ(context.selection.page, 44);
    EXPECT_EQ(Shown(4), (std::vector<int>{176, 177, 178, 179}));
    p->OnButtonRight();
    EXPECT_EQ(p->selectedPage, 0);

    const struct {
        int from;
        bool right;
        int to;
    } fast[] = {{40, true, 44}, {39, true, 44}, {38, true, 43}, {44, true, 44},
                {5, false, 0},  {6, false, 1},  {0, false, 0},  {20, false, 15}};
    for (const auto& f : fast) {
        p->selectedPage = f.from;
        f.right ? p->OnButtonFastRight() : p->OnButtonFastLeft();
        EXPECT_EQ(p->selectedPage, f.to) << f.from << (f.right ? " right" : " left");
    }
}

TEST_F(LevelPickersTest, View4ShowsNoLevelBeyondTheTheme) {
    context.progress.levelCounts[0] = 10;
    FourViewPicker* p = OpenView4();
    EXPECT_EQ(context.selection.pageCount, 3);
    p->OnButtonLeft();  // wraps to the last page: 8, 9 and two empty views
    EXPECT_EQ(Shown(4), (std::vector<int>{8, 9, -1, -1}));
    EXPECT_EQ(p->LevelOfView(2), -1);
}

TEST_F(LevelPickersTest, View4TapAreasCountTheirEdgesAndStartTheLevel) {
    Screen::width = 1000;
    Screen::height = 2000;
    FourViewPicker* p = OpenView4();
    const struct {
        float x, y;
        int view;
    } taps[] = {{25.0f, 1150.0f, 1}, {475.0f, 1750.0f, 1}, {525.0f, 1150.0f, 2}, {975.0f, 1750.0f, 2},
                {25.0f, 500.0f, 3},  {975.0f, 1100.0f, 4}, {500.0f, 1400.0f, 0}, {500.0f, 300.0f, 0},
                {24.0f, 1150.0f, 0}, {300.0f, 1125.0f, 0}};
    for (const auto& t : taps) EXPECT_EQ(p->ViewAt(t.x, t.y), t.view) << t.x << "," << t.y;

    // Every level is open here: the record is set past any level.
    EXPECT_EQ(context.progress.recordRunMax, 800);
    StubScenes({"MainGame"});
    p->selectedPage = 3;
    ReleaseAt(700.0f, 700.0f);  // view 4 of page 3
    EXPECT_EQ(context.selection.level, 15);
    EXPECT_EQ(context.play.hintsLeft, 5);
    EXPECT_EQ(eng.SceneName(), "MainGame");
}

TEST_F(LevelPickersTest, View4RecordsLockLevelsOnlyWhenTheyAreReadBack) {
    FourViewPicker* p = OpenView4();
    context.progress.recordRunMax = 2;  // as if a scene had read the records again
    context.selection.level = -7;
    p->TapView(4);  // level 3 of theme 0 is locked
    EXPECT_EQ(context.selection.level, -7);
    p->selectedTheme = 1;  // other themes ignore the record
    StubScenes({"MainGame"});
    p->TapView(4);
    EXPECT_EQ(context.selection.level, 3);
}

TEST_F(LevelPickersTest, RandomButtonPicksAnyLevelOfTheTheme) {
    StubScenes({"MainGame"});
    FourViewPicker* p = OpenView4(1);
    EXPECT_FALSE(Active("MenuGroup"));
    EXPECT_FALSE(Active("Menu1Group/Canvas/im_Hard"));
    EXPECT_TRUE(Active("Menu1Group/Canvas/im_Easy"));
    p->OnButtonRandom();
    const int level = context.selection.level;
    EXPECT_GE(level, 0);
    EXPECT_LT(level, 180);
    EXPECT_EQ(context.selection.page, level / 4);
    EXPECT_EQ(context.play.hintsLeft, 5);
    Frames(1);
    EXPECT_EQ(eng.SceneName(), "MainGame");
}

TEST_F(LevelPickersTest, RandPickerFillsNineViewsUpToItsLimitAndLeavesOnEscape) {
    context.selection.page = 5;  // 45..53: only 45..49 exist within the limit of 50
    ASSERT_TRUE(eng.LoadSceneNow("LevelRand"));
    Frames(12);
    EXPECT_EQ(context.selection.pageCount, 20);
    EXPECT_EQ(Shown(9), (std::vector<int>{45, 46, 47, 48, 49, -1, -1, -1, -1}));
    StubScenes({"Menu"});
    eng.GetInput().Key(KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(eng.SceneName(), "Menu");
}

TEST_F(LevelPickersTest, PreviewsBuildAndRemoveTheirMiniature) {
    EXPECT_EQ(LevelPreview::LayoutOf(0, 0).size(), 24u);
    EXPECT_TRUE(LevelPreview::LayoutOf(0, -1).empty());
    EXPECT_GT(LevelPreview::LayoutOf(1, 0).size(), 24u);  // three groups
    OpenView4();
    Node* cam = Find("L1 Camera");
    auto* preview = cam->GetPart<LevelPreview>();
    ASSERT_NE(preview->Model(), nullptr);
    EXPECT_EQ(preview->Model()->ChildCount(), 24);
    preview->ClearLevel();
    EXPECT_EQ(preview->Model(), nullptr);
    EXPECT_EQ(preview->Shown(), -1);
    preview->ShowLevel(1);
    EXPECT_EQ(preview->Shown(), 1);
    preview->ClearLevel();
    EXPECT_EQ(preview->Shown(), -1);
}

}  // namespace
