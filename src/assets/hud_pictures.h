#pragma once
// Pictures of the play scene's HUD widgets, drawn at the size they are shown on the 1080 x 1920
// layout (or a whole fraction of it) so nothing is stretched out of shape: "Sprites/UI/..."
//   ButtonSquare  150 x 150   round gold button
//   ButtonWide    300 x 120   the same, wide (dialog buttons)
//   Panel         430 x 380   the end-of-level dialog, shown twice as large
//   TopBar        270 x 60    the shade behind the top read-outs, shown four times as large
//   Badge          64 x 64    the red disc behind the hint count

/// Registers the pictures above under their paths.
void RegisterHudPictures();
