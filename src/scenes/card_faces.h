#pragma once
// The card art: the 52 faces (white card, big rank, suit) and the 13 bonus pictures (the wanted
// ranks of a bonus run). Everything that does not depend on the deck colours (the blank card,
// the rank letters, the suit shapes) is made once; painting a face only composites.

#include <array>

#include "platform/render/font.h"
#include "platform/render/font_raster.h"
#include "scenes/picture.h"
#include "scenes/suit_shapes.h"

/// Colours of the card art, shared by the backs and the HUD so everything reads as one set.
namespace palette {
inline constexpr Rgba kBezel = Rgba::Hex(0x1d2438);
inline constexpr Rgba kPaper = Rgba::Hex(0xfdfcf7);
inline constexpr Rgba kPaperShade = Rgba::Hex(0xeeebe2);
inline constexpr Rgba kPaperEdge = Rgba::Hex(0xcfcabd);
inline constexpr Rgba kGold = Rgba::Hex(0xf2c14e);
inline constexpr Rgba kGoldDeep = Rgba::Hex(0xb8862b);
inline constexpr Rgba kInkBlack = Rgba::Hex(0x1c1e2c);
inline constexpr Rgba kInkRed = Rgba::Hex(0xd3202c);
inline constexpr Rgba kInkBlue = Rgba::Hex(0x1d5bd8);
inline constexpr Rgba kInkGreen = Rgba::Hex(0x138a45);
}  // namespace palette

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
