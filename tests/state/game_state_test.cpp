// The per-level reset: what belongs to one level goes back, what carries the player's choices
// and the continue path stays.

#include "state/game_state.h"

#include <gtest/gtest.h>

#include "state/board_state.h"
#include "state/hud_state.h"
#include "state/play_state.h"
#include "state/selection_state.h"
#include "state/startup_state.h"

namespace {

// Each level field gets a value other than the one expected after the reset, so a field that the
// reset misses fails its own check below. The state is static, so the values are written straight
// into the classes and no object is built.
TEST(GameStateTest, ResetLevelStateKeepsTheChoicesAndTheContinuePath) {
    // Left over from a level.
    MakeCubeState::CardDefAmounts = 24;
    MakeCubeState::CardAmounts = 6;
    // One element stands for the whole array here, as does element 1 of the centres below; both
    // are away from index 0, so clearing just the first entry would not pass.
    MakeCubeState::CardAmountGroup[2] = 6;
    MakeCubeState::MastObjsGroupsCenter[1] = engine::Vector3(1.0f);
    MakeCubeState::StartRunFlag = true;
    MakeCubeState::FinalFlag = true;
    MakeCubeState::ShowHintTime = 6.5f;
    MakeCubeState::ContinueAfreshFlag = true;
    // The request is left pending on purpose: the reset has to empty the queue, which is checked
    // through Pending().
    PlayScriptState::Sounds.Request(Sound::Combo);
    PlayScriptState::CurrentTempScore = 40;
    PlayScriptState::ProgressLastTime = 12.0f;
    PlayScriptState::StartCheckTigger = true;
    PlayScriptState::DisCheckTigger = true;
    UI_ScriptState::UiTextTilesStr = "Card:6";
    PlayHintLevelMessState::StartFlag = true;
    FreeLookCamState::RotXVal = 0.4f;
    FreeLookCamState::RotYVal = -0.2f;
    TriggerScriptState::OverlapCount = 3;
    // Kept.
    MakeCubeState::DefGroupMax = 4;
    // The message has to outlive the reset although ContinueAfreshFlag, set above, is cleared by
    // it: the two are checked separately.
    PlayScriptState::ErrorMessage = "\nSaved game damaged: level started afresh";
    PlayScriptState::DEMO_FLAG = true;
    MenuScriptState::SelLevel = 17;
    MenuScriptState::SelContinue = true;
    MenuScriptState::HintCount = 2;
    StartScriptState::LangZhFlag = true;
    StartScriptState::InterstitialShowFlag = true;

    // This single call separates the two halves: every assignment must come before it and every
    // check after it.
    ResetLevelState();

    EXPECT_EQ(MakeCubeState::CardDefAmounts, 0);
    EXPECT_EQ(MakeCubeState::CardAmounts, 0);
    EXPECT_EQ(MakeCubeState::CardAmountGroup[2], 0);
    EXPECT_EQ(MakeCubeState::MastObjsGroupsCenter[1], engine::Vector3(0.0f));
    EXPECT_FALSE(MakeCubeState::StartRunFlag);
    EXPECT_FALSE(MakeCubeState::FinalFlag);
    EXPECT_EQ(MakeCubeState::ShowHintTime, 0.0f);
    EXPECT_FALSE(MakeCubeState::ContinueAfreshFlag);
    EXPECT_TRUE(PlayScriptState::Sounds.Pending().empty());
    EXPECT_EQ(PlayScriptState::CurrentTempScore, 0);
    EXPECT_EQ(PlayScriptState::ProgressLastTime, 0.0f);
    EXPECT_FALSE(PlayScriptState::StartCheckTigger);
    EXPECT_FALSE(PlayScriptState::DisCheckTigger);
    EXPECT_EQ(UI_ScriptState::UiTextTilesStr, "");
    EXPECT_FALSE(PlayHintLevelMessState::StartFlag);
    EXPECT_EQ(FreeLookCamState::RotXVal, 0.0f);
    EXPECT_EQ(FreeLookCamState::RotYVal, 0.0f);
    EXPECT_EQ(TriggerScriptState::OverlapCount, 0);

    EXPECT_EQ(MakeCubeState::DefGroupMax, 4);
    EXPECT_EQ(PlayScriptState::ErrorMessage, "\nSaved game damaged: level started afresh");
    EXPECT_TRUE(PlayScriptState::DEMO_FLAG);
    EXPECT_EQ(MenuScriptState::SelLevel, 17);
    EXPECT_TRUE(MenuScriptState::SelContinue);
    EXPECT_EQ(MenuScriptState::HintCount, 2);
    EXPECT_TRUE(StartScriptState::LangZhFlag);
    EXPECT_TRUE(StartScriptState::InterstitialShowFlag);
    // The checks above show that the level reset leaves this flag on, and static state outlives
    // the test, so it is switched off by hand for whatever runs next in the process.
    PlayScriptState::DEMO_FLAG = false;  // a build switch: the game reset keeps it too
}

}  // namespace
