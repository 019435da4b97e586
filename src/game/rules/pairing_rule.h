#pragma once
// The pairing rule of both modes, in one place for taps, hints, dealing, saved games and the
// autoplayer. Matching (mode 0) removes two cards of equal value together; Pyramid (any other
// mode) removes two cards whose values add up to 13, and a King (13) by itself.

#include <cstddef>
#include <span>
#include <vector>

/// Two cards of these values (1..13) are removed together.
bool IsPair(int mode, int value0, int value1);
/// A card of this value is removed by itself.
bool RemovedAlone(int mode, int value);
/// The value dealt as partner of `value`: the same in Matching, 13 − value in Pyramid; a King
/// is its own partner (Pyramid removes each alone, Matching pairs them).
int PartnerValue(int mode, int value);
/// The face dealt as partner of `faceCode` (suit × 100 + value): same suit, partner value.
int PartnerFace(int mode, int faceCode);
/// Positions of the cards among `values` for which no partner is left once every other card
/// is paired by the rule or removed alone; empty when the cards can all be cleared.
std::vector<size_t> UnpairedCards(int mode, std::span<const int> values);
