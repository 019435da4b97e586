#pragma once
// Whether the saved game in the preferences can be continued: it must name a level the game has,
// or its score would be credited to some other level (an unreadable level reads as 0).

#include <string>

struct Progress;

/// Why the saved game cannot be continued, or "" when it can: its theme ("RPThemes") and mode
/// ("RPMode") must be stored as the ints 0 or 1, its level ("RPLevel") as an int below the
/// theme's level count, and its score ("RPScore") as an int of at least 0. Whether its cards
/// fit that level is the board's check, as it rebuilds them (Board::ContinueSavedGame).
std::string SavedGameProblem(const Progress& progress);

/// Leaves no game to continue ("RPCount" 0, as a cleared game does); the caller says why.
void DropSavedGame();
