#include "game/rules/pairing_rule.h"

namespace {
constexpr int kKing = 13;

bool IsCardValue(int value) {
    return value >= 1 && value <= kKing;
}
}  // namespace

bool IsPair(int mode, int value0, int value1) {
    if (!IsCardValue(value0) || !IsCardValue(value1)) return false;
    return mode == 0 ? value0 == value1 : value0 + value1 == kKing;
}

bool RemovedAlone(int mode, int value) {
    return mode != 0 && value == kKing;
}

int PartnerValue(int mode, int value) {
    if (mode == 0 || value == kKing) return value;
    return kKing - value;
}

int PartnerFace(int mode, int faceCode) {
    const int value = faceCode % 100;
    return faceCode - value + PartnerValue(mode, value);
}

// Greedy: each card takes the first free partner after it. Under both rules the cards that pair
// with one value are interchangeable, so no better matching exists than this one.
std::vector<size_t> UnpairedCards(int mode, std::span<const int> values) {
    std::vector<bool> done(values.size(), false);
    std::vector<size_t> lone;
    for (size_t i = 0; i < values.size(); ++i) {
        if (done[i]) continue;
        done[i] = true;
        if (RemovedAlone(mode, values[i])) continue;
        bool paired = false;
        for (size_t j = i + 1; j < values.size() && !paired; ++j) {
            if (done[j] || !IsPair(mode, values[i], values[j])) continue;
            done[j] = true;
            paired = true;
        }
        if (!paired) lone.push_back(i);
    }
    return lone;
}
