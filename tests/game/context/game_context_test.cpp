// The per-level reset: what belongs to one level goes back, what carries the player's choices
// and the continue path stays.

#include "game/context/game_context.h"

#include <gtest/gtest.h>

namespace {

// Values due to be cleared start out nonzero, true or pending, so the checks after the reset
// cannot pass on untouched defaults.
TEST(GameContextTest, ResetLevelKeepsTheChoicesAndTheContinuePath) {
    GameContext context;
    // Left over from a level.
    context.play.sounds.Request(Sound::Combo);
    context.play.pendingPoints = 40;
    context.play.resumedTime = 12.0f;
    // Both flags are raised together, so a reset that lowers just one of them fails.
    context.play.overlapCheckOn = true;
    context.play.overlapCheckOff = true;
    context.orbitCamera.turnInput = 0.4f;
    context.orbitCamera.tiltInput = -0.2f;
    // Kept.
    context.play.groupCount = 4;
    context.play.alertText = "\nSaved game damaged: level started afresh";
    context.play.authoring = true;
    context.selection.level = 17;
    // The undo tests set this before they load the scene, so a reset that cleared it would lose
    // the request to continue.
    context.selection.continueSaved = true;
    context.play.hintsLeft = 2;
    context.settings.chinese = true;
    context.ads.showInterstitial = true;
    // Zoom shares orbitCamera with the two inputs that go back to zero, so the reset has to work
    // field by field there, as it does in play.
    context.orbitCamera.zoom = 2.5f;

    context.ResetLevel();

    EXPECT_TRUE(context.play.sounds.Pending().empty());
    EXPECT_EQ(context.play.pendingPoints, 0);
    EXPECT_EQ(context.play.resumedTime, 0.0f);
    EXPECT_FALSE(context.play.overlapCheckOn);
    EXPECT_FALSE(context.play.overlapCheckOff);
    // Exact comparison suits these floats: the reset has to store zero itself, not let 0.4 decay
    // towards it.
    EXPECT_EQ(context.orbitCamera.turnInput, 0.0f);
    EXPECT_EQ(context.orbitCamera.tiltInput, 0.0f);

    EXPECT_EQ(context.play.groupCount, 4);
    EXPECT_EQ(context.play.alertText, "\nSaved game damaged: level started afresh");
    EXPECT_TRUE(context.play.authoring);
    EXPECT_EQ(context.selection.level, 17);
    EXPECT_TRUE(context.selection.continueSaved);
    EXPECT_EQ(context.play.hintsLeft, 2);
    EXPECT_TRUE(context.settings.chinese);
    EXPECT_TRUE(context.ads.showInterstitial);
    EXPECT_EQ(context.orbitCamera.zoom, 2.5f);
}

}  // namespace
