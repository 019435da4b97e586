#pragma once
// Every static record of the game at once.

/// Puts every static record of the game back to its start value: the selection state, the
/// board state, the play scene's shared fields, the HUD and camera statics and the start-up
/// record. The play scene's start does not call it (the records carry the choices into the
/// scene); front ends call it once before the first scene and tests before each case.
void ResetGameState();
