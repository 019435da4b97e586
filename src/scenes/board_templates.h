#pragma once
// Templates and materials of the board: the card cube, the selection and error masks, the
// shockwave, the fly-in path, and the back and frame materials (the face materials come with
// the card atlas).

/// Registers them under their resource paths ("BasePoker/Cell", "Paths/PathStart", …).
void RegisterBoardTemplates();

/// Edge of a card cube, in world units.
inline constexpr float kCellEdge = 0.34f;
