#pragma once
// Which levels of a theme are open: levels unlock in order, each by clearing the one before it.
// The level grid and the preview pickers read the same answer, so a level the grid shows locked
// cannot be started from a picker either.

/// Levels of every theme keep their records under this many indices.
inline constexpr int kRecordedLevels = 300;
/// A level's best score counts as a record from this score up.
inline constexpr int kLeastRecordScore = 5;

/// The highest open level index of `theme`: the stored unlock ("RecordRunMax" + theme), raised
/// past every level cleared with a record (a stale stored unlock must never close a level the
/// player has cleared); never below 0.
int OpenLevelLimit(int theme);
