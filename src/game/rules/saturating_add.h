#pragma once
// Sums of scores and counts that come partly from stored values: a hand-edited or damaged save
// can hold anything up to INT_MAX, and adding to it must not overflow (undefined behaviour) and
// wrap round to a negative score.

#include <limits>

/// a + b, held at the ends of int's range instead of overflowing.
constexpr int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
