#pragma once
// The pairing rule as one table of cases. The rule itself, the taps, the hint search and the
// autoplayer are each checked against it, so none of them can drift from the others.

struct PairingCase {
    const char* what;
    int mode;       // 0 Matching, 1 Pyramid
    int a, b;       // values; b = 0: the card a by itself
    bool expected;  // a and b are removed together; b = 0: a is removed alone
};

inline constexpr PairingCase kPairingCases[] = {
    {"matching: two sevens", 0, 7, 7, true},
    {"matching: two aces", 0, 1, 1, true},
    {"matching: two Kings", 0, 13, 13, true},
    {"matching: 6 and 7", 0, 6, 7, false},
    {"matching: 12 and 1", 0, 12, 1, false},
    {"matching: a King is not removed alone", 0, 13, 0, false},
    {"matching: a seven is not removed alone", 0, 7, 0, false},
    {"pyramid: 6 and 7", 1, 6, 7, true},
    {"pyramid: 7 and 6", 1, 7, 6, true},
    {"pyramid: ace and queen", 1, 1, 12, true},
    {"pyramid: 6 and 5", 1, 6, 5, false},
    {"pyramid: two sevens", 1, 7, 7, false},
    {"pyramid: two Kings are no pair", 1, 13, 13, false},
    {"pyramid: a King and an ace", 1, 13, 1, false},
    {"pyramid: a King is removed alone", 1, 13, 0, true},
    {"pyramid: a queen is not removed alone", 1, 12, 0, false},
};
