#pragma once
// The card art: the 52 faces (white card, big rank, suit) and the 13 bonus pictures (the wanted
// ranks of a bonus run). Everything that does not depend on the deck colours (the blank card,
// the rank letters, the suit shapes) is made once; painting a face only composites.

#include <array>

#include "assets/palette.h"
#include "assets/picture.h"
#include "assets/suit_shapes.h"
#include "engine/render/font.h"
#include "engine/render/font_raster.h"

/// Ink of a suit: classic two colours (spades and clubs black, hearts and diamonds red) or the
/// four-colour deck (spades black, hearts red, diamonds blue, clubs green).
Rgba SuitInk(Suit suit, bool fourColour);

/// "A", "2" … "10", "J", "Q", "K".
const char* RankLabel(int value);

class CardFacePainter {
public:
    /// Edge of a face picture and of a bonus picture, pixels.
    static constexpr int kFaceSize = 256;
    static constexpr int kBonusSize = 128;

    explicit CardFacePainter(const engine::Font& font);

    /// Face 0..51 into `out` (kFaceSize square, replaced whole).
    void PaintFace(Picture& out, int faceIndex, bool fourColour) const;
    /// Bonus picture of value 1..13 into `out` (kBonusSize square, replaced whole).
    void PaintBonus(Picture& out, int value) const;

private:
    Picture blank_;
    Picture courtBlank_;
    std::array<engine::AlphaBitmap, 14> ranks_;       // by value, big corner letters
    std::array<engine::AlphaBitmap, 14> bonusRanks_;  // by value, bonus picture letters
    std::array<engine::AlphaBitmap, 5> bigSuits_;     // by face type
    std::array<engine::AlphaBitmap, 5> smallSuits_;
    Picture bonusBlank_;
};
