#pragma once
// The deck colour setting: classic two colours or the four-colour deck. Kept in the
// preferences under "SelDeck4" (int 0/1); the card atlas follows it.

struct CardDeckState {
    static inline bool SelDeck4 = false;  // four-colour deck

    static void Reset();
};
