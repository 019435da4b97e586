// The autoplayer's way through the menus: mode sub-menu, grid pages, the level's cell.

#include "app/menu_driver.h"

#include <gtest/gtest.h>

#include "game/context/game_context.h"
#include "game/menu/main_menu.h"
#include "game/menu/menu_fixture.h"

using namespace engine;

namespace {

class MenuDriverTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        StubScenes({"MainGame", "MainGame1"});
    }
    // Steps the driver before each tick, so that what it does is seen by the same frame. After
    // 7200 frames it gives up; that returns false just as a failure does, so a test expecting
    // failure must check the reason too.
    bool Drive(MenuDriver& driver) {
        EXPECT_TRUE(eng.LoadSceneNow("Start"));
        for (int i = 0; i < 60 * 120 && !driver.Arrived() && !driver.Failed(); ++i) {
            driver.Step(kDt);
            eng.Tick(kDt);
        }
        return driver.Arrived();
    }
};

TEST_F(MenuDriverTest, PicksTheModeAndPagesToALevelFarInTheGrid) {
    // A record of 120 in theme 0 opens level 97, which would otherwise be locked.
    PrefsStore::SetInt("RecordRunMax0", 120);
    MenuDriver driver(context, eng, 0, 97, 1);
    ASSERT_TRUE(Drive(driver)) << driver.Reason();
    EXPECT_EQ(eng.SceneName(), "MainGame1");
    EXPECT_EQ(context.selection.level, 97);
    EXPECT_EQ(context.selection.mode, 1);
    EXPECT_EQ(PrefsStore::GetInt("SelMode"), 1);
    EXPECT_EQ(context.selection.page, 6) << "the grid paged to the level's page";
}

// No record is stored for theme 1, so only level 0 is open, and the driver has to stop in the grid
// without entering a level.
TEST_F(MenuDriverTest, ALockedLevelIsReportedNotTapped) {
    MenuDriver driver(context, eng, 1, 3, 0);
    EXPECT_FALSE(Drive(driver));
    EXPECT_EQ(driver.Reason(), "level 3 is locked (unlocked up to 0)");
    EXPECT_EQ(eng.SceneName(), "LevelChallenge");
}

}  // namespace
