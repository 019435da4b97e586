#pragma once
// Every static record of the game at once, and the part of them that belongs to one level.

/// Puts every static record of the game back to its start value: the selection state, the
/// board state, the play scene's shared fields, the HUD and camera statics and the start-up
/// record. The play scene's start does not call it (the records carry the choices into the
/// scene); front ends call it once before the first scene and tests before each case.
void ResetGameState();

/// Puts back the records of one level: the board state but its group count (card counts,
/// start and end flags, the hint cool-down), pending points, the sound request, the resumed
/// time and the overlap-check window, the HUD and camera-rig statics and the overlap count.
/// The selection state, the start-up record, DEMO_FLAG, the group count the continue path
/// reuses and the alert text are kept. The play scene's start calls it before the board
/// receives its construction message.
void ResetLevelState();
