#pragma once
// Pictures of the board that are not card faces: the two card backs (the body of every cube),
// the glowing frame of the selection and error masks, and the corner marks of the hint marker.

#include "assets/picture.h"

/// A card back: the card bezel, a deep panel with a fine lattice, a thin gold rule and a
/// medallion in the middle. `deep` and `light` are the panel's two tones.
Picture PaintCardBack(Rgba deep, Rgba light, int size = 256);

/// White with alpha: a bright rim along every edge fading into a clear middle, so a material
/// colour makes it a glowing frame on each face of a mask cube.
Picture PaintGlowFrame(int size = 128);

/// White with alpha: bright brackets at the four corners and a faint rim between them (the
/// hint marker, told apart from the selection at a glance).
Picture PaintCornerMarks(int size = 128);
