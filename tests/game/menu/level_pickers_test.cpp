// The preview-camera level pickers: paging, random choice, tap areas, records and the
// previews their cameras build.

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/context/game_context.h"
#include "game/menu/four_view_picker.h"
#include "game/menu/nine_view_picker.h"
#include "menu_fixture.h"
#include "scenes/level_preview.h"

using namespace engine;

namespace {

// Exercises the four-view and nine-view pickers in their scenes, checking what the LevelPreview on
// each camera shows and which level a tap starts. Tests set theme, page, unlock or level counts
// first, since the scene takes them up as it opens, then run 12 frames before reading the
// previews. A page holds consecutive levels, with -1 for a view past the end. A level chosen by
// tap or random button lands in the shared context, and the game scene is checked after a further
// frame.
class LevelPickersTest : public MenuFixture {
protected:
    FourViewPicker* OpenView4(int theme = 0) {
        context.selection.theme = theme;
        EXPECT_TRUE(eng.LoadSceneNow("LevelView4"));
        Frames(12);  // past the first fill
        return Find("LevelView4")->GetPart<FourViewPicker>();
    }
    // Cameras are named from 1, so entry 0 of the result belongs to L1 Camera.
    static std::vector<int> Shown(int views) {
        std::vector<int> out;
        for (int n = 1; n <= views; ++n)
            out.push_back(Find("L" + std::to_string(n) + " Camera")->GetPart<LevelPreview>()->Shown());
        return out;
    }
    // Fills the input state of the coming frame and ticks once, so the picker sees a release with
    // no press before it. The position is in pixels.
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
    // 180 levels at four a view page make 45 pages, the last being 44 with levels 44 * 4 = 176 to
    // 179.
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

    // Single steps wrap around, but steps of five clamp: 40 + 5 goes to 44 and not to 0, and 39 +
    // 5 reaches 44 exactly.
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
    // Ten levels in fours round up to three pages, so the last is partly empty.
    EXPECT_EQ(context.selection.pageCount, 3);
    p->OnButtonLeft();  // wraps to the last page: 8, 9 and two empty views
    EXPECT_EQ(Shown(4), (std::vector<int>{8, 9, -1, -1}));
    // LevelOfView counts views from 0: view 2 on page 2 would be 2 * 4 + 2 = 10, one past the last
    // index, 9. ViewAt and TapView of this picker count from 1.
    EXPECT_EQ(p->LevelOfView(2), -1);
}

TEST_F(LevelPickersTest, View4TapAreasCountTheirEdgesAndStartTheLevel) {
    Screen::width = 1000;
    Screen::height = 2000;
    // Level 15, tapped at the end, has to be open, or the picker would refuse to start it.
    PrefsStore::SetInt("RecordRunMax0", 20);
    FourViewPicker* p = OpenView4();
    // Each area's edges belong to it; just outside, and between the areas, no view.
    for (int v = 1; v <= FourViewPicker::kViews; ++v) {
        const Rect a = p->touchAreas[static_cast<size_t>(v - 1)];
        // The areas are fractions of the screen and ViewAt takes pixels, so both corners are
        // scaled by the 1000 by 2000 set above. ViewAt answers 0 where there is no view.
        const float x0 = a.x * 1000.0f, y0 = a.y * 2000.0f, x1 = (a.x + a.w) * 1000.0f, y1 = (a.y + a.h) * 2000.0f;
        EXPECT_EQ(p->ViewAt(x0, y0), v);
        EXPECT_EQ(p->ViewAt(x1, y1), v);
        EXPECT_EQ(p->ViewAt((x0 + x1) * 0.5f, (y0 + y1) * 0.5f), v);
        EXPECT_EQ(p->ViewAt(x0 - 2.0f, (y0 + y1) * 0.5f), 0);
        EXPECT_EQ(p->ViewAt((x0 + x1) * 0.5f, y0 - 2.0f), 0);
        // The camera draws where the area is.
        EXPECT_EQ(Find("L" + std::to_string(v) + " Camera")->GetPart<Camera>()->viewport, a);
    }

    StubScenes({"MainGame"});
    p->selectedPage = 3;
    const Rect a4 = p->touchAreas[3];
    ReleaseAt((a4.x + a4.w * 0.5f) * 1000.0f, (a4.y + a4.h * 0.5f) * 2000.0f);  // view 4 of page 3
    // Page 3, view 4 is 3 * 4 + 3 = index 15.
    EXPECT_EQ(context.selection.level, 15);
    EXPECT_EQ(context.play.hintsLeft, 5);
    EXPECT_EQ(eng.SceneName(), "MainGame");
}

// Whatever the grid shows locked cannot be started from a picker; the authoring mode opens all.
TEST_F(LevelPickersTest, PickersKeepTheGridsLocks) {
    StubScenes({"MainGame"});
    PrefsStore::SetInt("RecordRunMax0", 2);
    const struct {
        const char* scene;
        bool authoring;
    } cases[] = {{"LevelView4", false}, {"LevelRand", false}, {"LevelView4", true}, {"LevelRand", true}};
    for (const auto& c : cases) {
        context.play.authoring = c.authoring;
        // No level has the index -7, so finding it unchanged after the tap proves that a locked
        // level was not selected.
        context.selection.level = -7;
        ASSERT_TRUE(eng.LoadSceneNow(c.scene));
        Frames(12);
        const std::string what = std::string(c.scene) + (c.authoring ? " authoring" : "");
        // Authoring opens the levels without raising the unlock: it stays 2 in all four cases.
        EXPECT_EQ(context.progress.recordRunMax, 2) << what << ": the unlock in memory is the grid's";
        EXPECT_EQ(Find("L4 Camera")->GetPart<LevelPreview>()->ShownLocked(), !c.authoring) << what;
        EXPECT_FALSE(Find("L3 Camera")->GetPart<LevelPreview>()->ShownLocked()) << what;
        // Only one of the two scenes is loaded, so the node found tells which picker to tap. The
        // two count differently: view 4 here and view 3 of the nine-view picker both mean level 3.
        if (auto* four = Find("LevelView4") ? Find("LevelView4")->GetPart<FourViewPicker>() : nullptr) {
            four->TapView(4);  // level 3
        } else {
            Find("LevelRand")->GetPart<NineViewPicker>()->TapView(3);  // level 3
        }
        if (c.authoring) {
            EXPECT_EQ(context.selection.level, 3) << what;
            Frames(1);
            EXPECT_EQ(eng.SceneName(), "MainGame") << what;
            continue;
        }
        EXPECT_EQ(context.selection.level, -7) << what;
        EXPECT_EQ(TextAt("Canvas/Message"), "Level 4 is locked: clear level 3 first.") << what;
        Frames(1);
        EXPECT_EQ(eng.SceneName(), c.scene) << what;
    }
    context.play.authoring = false;
}

TEST_F(LevelPickersTest, RandomButtonPicksAnOpenLevelOfTheTheme) {
    StubScenes({"MainGame"});
    PrefsStore::SetInt("RecordRunMax1", 30);
    FourViewPicker* p = OpenView4(1);
    EXPECT_FALSE(Active("MenuGroup"));
    EXPECT_FALSE(Active("Menu1Group/Canvas/im_Hard"));
    EXPECT_TRUE(Active("Menu1Group/Canvas/im_Easy"));
    // No frame runs inside the loop, so the scene change waits and the same picker answers all 40
    // presses. Both ends of 0 to 30 are allowed, and the page follows the drawn level: 30 / 4
    // gives page 7.
    for (int i = 0; i < 40; ++i) {
        p->OnButtonRandom();
        const int level = context.selection.level;
        ASSERT_GE(level, 0);
        ASSERT_LE(level, 30);
        EXPECT_EQ(context.selection.page, level / 4);
        EXPECT_EQ(context.play.hintsLeft, 5);
    }
    Frames(1);
    EXPECT_EQ(eng.SceneName(), "MainGame");
}

TEST_F(LevelPickersTest, View4FastPagingLooksDisabledAtTheEnds) {
    FourViewPicker* p = OpenView4();
    const auto enabled = [](const char* name) {
        return Find(std::string("Canvas/") + name)->GetPart<Button>()->interactable;
    };
    EXPECT_FALSE(enabled("ButtonFastLeft"));
    EXPECT_TRUE(enabled("ButtonFastRight"));
    // A single step wraps and so has somewhere to go on the first and last page, while a fast step
    // there would change nothing.
    EXPECT_TRUE(enabled("ButtonLeft")) << "one page back wraps to the last";
    p->OnButtonLeft();
    EXPECT_TRUE(enabled("ButtonFastLeft"));
    EXPECT_FALSE(enabled("ButtonFastRight"));
    EXPECT_TRUE(enabled("ButtonRight"));
}

TEST_F(LevelPickersTest, RandPickerFillsNineViewsUpToItsLimitAndLeavesOnEscape) {
    context.selection.page = 5;  // 45..53: only 45..49 exist within the limit of 50
    ASSERT_TRUE(eng.LoadSceneNow("LevelRand"));
    Frames(12);
    // The page count still comes from 180 levels at nine a page, although the views stop at the
    // limit of 50.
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
    // ASSERT, because the next line dereferences the model and a null one would crash the test.
    ASSERT_NE(preview->Model(), nullptr);
    EXPECT_EQ(preview->Model()->ChildCount(), 24);
    preview->ClearLevel();
    EXPECT_EQ(preview->Model(), nullptr);
    EXPECT_EQ(preview->Shown(), -1);
    // No frame runs between showing and clearing: Shown must report level 1 at once, and clearing
    // straight after must still bring it back to -1.
    preview->ShowLevel(1, false);
    EXPECT_EQ(preview->Shown(), 1);
    preview->ClearLevel();
    EXPECT_EQ(preview->Shown(), -1);
}

}  // namespace
