/*
 * Clears one level's leftovers before the next; the hints and shuffles left and the deal seed
 * stay.
 */
#include "game/context/game_context.h"

void LevelPlay::ResetLevel() {
    sounds.Clear();
    vibrationMilliseconds = 0;
    pendingPoints = 0;
    resumedTime = 0.0f;
    overlapCheckOn = false;
    overlapCheckOff = false;
}

void GameContext::ResetLevel() {
    play.ResetLevel();
    orbitCamera.turnInput = 0.0f;
    orbitCamera.tiltInput = 0.0f;
}
