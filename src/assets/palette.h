#pragma once
// The colours of the game's art, shared by the cards, backs, frames and HUD so that everything
// reads as one set: deep navy for bezels and panels, warm white paper, gold accents, and the
// suit inks.

#include "assets/picture.h"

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
