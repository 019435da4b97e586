#pragma once
// The part of the window the board may use during a level: the window less the safe-area insets
// and the bands the HUD keeps for itself. The camera frames the current group inside it and the
// HUD lays itself out around it, so both read it from here.

#include "engine/render/screen.h"

/// Window pixels, origin bottom left, for the current Screen size and insets.
engine::Rect PlayArea();
