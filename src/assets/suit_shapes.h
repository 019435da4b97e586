#pragma once
// The four suit symbols as vector shapes (signed distances), for the card art.

#include "engine/render/font_raster.h"

/// Face types, as in face codes.
enum class Suit { Clubs = 1, Diamonds = 2, Spades = 3, Hearts = 4 };

/// The suit of face index 0..51.
inline Suit SuitOfFace(int faceIndex) {
    return static_cast<Suit>(faceIndex / 13 + 1);
}

/// Signed distance, pixels, from (px, py) to the symbol of `suit` drawn in a `size`-pixel square
/// centred on (cx, cy); y runs down.
float SuitDistance(Suit suit, float px, float py, float cx, float cy, float size);

/// The symbol as coverage in a size x size mask (top row first).
engine::AlphaBitmap SuitMask(Suit suit, int size);
