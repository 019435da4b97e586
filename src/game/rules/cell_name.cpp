/*
 * Converts between cube names, face codes, face indices and picture names, using fixed character
 * positions and groups of 13. Unknown faces give 0, −1 or an empty string, which callers have to
 * test for.
 */
#include "game/rules/cell_name.h"

#include <cstdio>

std::string MakeCellName(int index, int faceCode) {
    char buf[24];
    // The widths are minimums: index 10000 makes a 12-character name, which IsCellName and
    // IsCubeInPlay reject.
    std::snprintf(buf, sizeof buf, "PK_%04d_%03d", index, faceCode);
    return buf;
}

std::optional<CellName> ParseCellName(std::string_view name) {
    if (name.size() < 11) return std::nullopt;
    // No digit check here, so text of unknown origin should pass IsCellName first.
    auto c = [&](size_t i) { return name[i] - '0'; };
    CellName n;
    n.index = 1000 * c(3) + 100 * c(4) + 10 * c(5) + c(6);
    n.suit = c(8);
    n.value = 10 * c(9) + c(10);
    n.faceCode = 100 * c(8) + 10 * c(9) + c(10);
    return n;
}

bool IsCellName(std::string_view name) {
    if (name.size() != 11 || name.substr(0, 3) != "PK_" || name[7] != '_') return false;
    for (const size_t i : {3u, 4u, 5u, 6u, 8u, 9u, 10u})
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

bool IsCubeInPlay(std::string_view name) {
    return name.size() == 11 && name.front() == 'P';
}

bool IsCubeLeavingPlay(std::string_view name) {
    return name.starts_with("zzz");
}

int FaceCodeOfIndex(int faceIndex) {
    if (faceIndex < 0 || faceIndex >= 52) return 0;
    // Index 51: 51 / 13 = 3 and 51 % 13 = 12, giving 4 × 100 + 12 + 1 = 413.
    return (faceIndex / 13 + 1) * 100 + faceIndex % 13 + 1;
}

int FaceIndexOfCode(int faceCode) {
    for (int k = 0; k < 52; ++k)
        if (FaceCodeOfIndex(k) == faceCode) return k;
    return -1;
}

std::string FaceName(int faceIndex) {
    if (faceIndex < 0 || faceIndex >= 52) return "";
    static constexpr const char* kSuits = "cdsh";
    static constexpr const char* kValues[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "j", "q", "k"};
    return std::string("pk_") + kSuits[faceIndex / 13] + kValues[faceIndex % 13];
}

std::string BonusSpriteName(int value) {
    // The empty entry 0 lets the value index the table directly.
    static constexpr const char* kNames[] = {"",         "pk_tipa", "pk_tip2", "pk_tip3", "pk_tip4",
                                             "pk_tip5",  "pk_tip6", "pk_tip7", "pk_tip8", "pk_tip9",
                                             "pk_tip10", "pk_tipj", "pk_tipq", "pk_tipk"};
    return value >= 1 && value <= 13 ? kNames[value] : "";
}
