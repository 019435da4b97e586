// The per-level reset: what belongs to one level goes back, what carries the player's choices
// and the continue path stays.

#include "game/context/game_context.h"

#include <gtest/gtest.h>

#include "game/context/board_state.h"

namespace {

TEST(GameContextTest, ResetLevelKeepsTheChoicesAndTheContinuePath) {
    GameContext context;
    // Left over from a level.
    MakeCubeState::CardDefAmounts = 24;
    MakeCubeState::CardAmounts = 6;
    MakeCubeState::CardAmountGroup[2] = 6;
    MakeCubeState::MastObjsGroupsCenter[1] = engine::Vector3(1.0f);
    MakeCubeState::StartRunFlag = true;
    MakeCubeState::FinalFlag = true;
    MakeCubeState::ShowHintTime = 6.5f;
    MakeCubeState::ContinueAfreshFlag = true;
    context.play.sounds.Request(Sound::Combo);
    context.play.pendingPoints = 40;
    context.play.resumedTime = 12.0f;
    context.play.overlapCheckOn = true;
    context.play.overlapCheckOff = true;
    context.hud.tilesText = "Card:6";
    context.hud.levelMessageRequested = true;
    context.orbitCamera.turnInput = 0.4f;
    context.orbitCamera.tiltInput = -0.2f;
    TriggerScriptState::OverlapCount = 3;
    // Kept.
    MakeCubeState::DefGroupMax = 4;
    context.play.alertText = "\nSaved game damaged: level started afresh";
    context.play.authoring = true;
    context.selection.level = 17;
    context.selection.continueSaved = true;
    context.play.hintsLeft = 2;
    context.settings.chinese = true;
    context.ads.showInterstitial = true;
    context.orbitCamera.closestDistance = 19.0f;

    context.ResetLevel();

    EXPECT_EQ(MakeCubeState::CardDefAmounts, 0);
    EXPECT_EQ(MakeCubeState::CardAmounts, 0);
    EXPECT_EQ(MakeCubeState::CardAmountGroup[2], 0);
    EXPECT_EQ(MakeCubeState::MastObjsGroupsCenter[1], engine::Vector3(0.0f));
    EXPECT_FALSE(MakeCubeState::StartRunFlag);
    EXPECT_FALSE(MakeCubeState::FinalFlag);
    EXPECT_EQ(MakeCubeState::ShowHintTime, 0.0f);
    EXPECT_FALSE(MakeCubeState::ContinueAfreshFlag);
    EXPECT_TRUE(context.play.sounds.Pending().empty());
    EXPECT_EQ(context.play.pendingPoints, 0);
    EXPECT_EQ(context.play.resumedTime, 0.0f);
    EXPECT_FALSE(context.play.overlapCheckOn);
    EXPECT_FALSE(context.play.overlapCheckOff);
    EXPECT_EQ(context.hud.tilesText, "");
    EXPECT_FALSE(context.hud.levelMessageRequested);
    EXPECT_EQ(context.orbitCamera.turnInput, 0.0f);
    EXPECT_EQ(context.orbitCamera.tiltInput, 0.0f);
    EXPECT_EQ(TriggerScriptState::OverlapCount, 0);

    EXPECT_EQ(MakeCubeState::DefGroupMax, 4);
    EXPECT_EQ(context.play.alertText, "\nSaved game damaged: level started afresh");
    EXPECT_TRUE(context.play.authoring);
    EXPECT_EQ(context.selection.level, 17);
    EXPECT_TRUE(context.selection.continueSaved);
    EXPECT_EQ(context.play.hintsLeft, 2);
    EXPECT_TRUE(context.settings.chinese);
    EXPECT_TRUE(context.ads.showInterstitial);
    EXPECT_EQ(context.orbitCamera.closestDistance, 19.0f);
}

}  // namespace
