#include "fixed_math.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace levelgen {
namespace {

// sin(r * pi / 2) for r in [0, kOne], by its Taylor series in Q30.
int64_t SinQuarter(int64_t r) {
    constexpr int64_t kHalfPi = 1686629713;  // pi / 2 in Q30
    const int64_t x = (r * kHalfPi) >> 30;
    const int64_t x2 = (x * x) >> 30;
    int64_t term = x;
    int64_t sum = x;
    for (int k = 1; k < 14 && term != 0; ++k) {
        term = ((term * x2) >> 30) / ((2 * k) * (2 * k + 1));
        sum += (k % 2 == 1) ? -term : term;
    }
    if (sum < 0) return 0;
    return sum > kOne ? kOne : sum;
}

// A quarter wave sampled from the series, read with linear steps in between; 2^14 steps keep
// the error near 2e-8.
constexpr int kTableBits = 14;

const std::vector<int64_t>& QuarterTable() {
    static const std::vector<int64_t> table = [] {
        std::vector<int64_t> t((std::size_t{1} << kTableBits) + 1);
        for (std::size_t i = 0; i < t.size(); ++i) {
            t[i] = SinQuarter(static_cast<int64_t>(i) << (30 - kTableBits));
        }
        return t;
    }();
    return table;
}

int64_t SinQuarterFast(int64_t r) {
    const std::vector<int64_t>& t = QuarterTable();
    const int64_t i = r >> (30 - kTableBits);
    const int64_t frac = r & ((int64_t{1} << (30 - kTableBits)) - 1);
    if (i >= (int64_t{1} << kTableBits)) return t.back();
    const int64_t a = t[static_cast<std::size_t>(i)], b = t[static_cast<std::size_t>(i) + 1];
    return a + (((b - a) * frac) >> (30 - kTableBits));
}

}  // namespace

int64_t Sin(Turn t) {
    const int64_t r = static_cast<int64_t>(t & (kQuarterTurn - 1));
    switch (t >> 30) {
        case 0:
            return SinQuarterFast(r);
        case 1:
            return SinQuarterFast(kOne - r);
        case 2:
            return -SinQuarterFast(r);
        default:
            return -SinQuarterFast(kOne - r);
    }
}

int64_t Cos(Turn t) {
    return Sin(t + kQuarterTurn);
}

Turn TurnOf(int64_t num, int64_t den) {
    int64_t m = num % den;
    if (m < 0) m += den;
    // Rounded so that 1/3 and 2/3 of a turn land on the nearest unit.
    const uint64_t scaled = (static_cast<uint64_t>(m) << 32) + static_cast<uint64_t>(den / 2);
    return static_cast<Turn>(scaled / static_cast<uint64_t>(den));
}

Turn TurnFromTenths(int64_t tenths) {
    return TurnOf(tenths, 3600);
}

int TenthsFromTurn(Turn t) {
    const uint64_t v = (static_cast<uint64_t>(t) * 3600 + (uint64_t{1} << 31)) >> 32;
    return static_cast<int>(v % 3600);
}

Turn Atan2(int64_t y, int64_t x) {
    if (x == 0 && y == 0) return 0;
    const int64_t ax = x < 0 ? -x : x;
    const int64_t ay = y < 0 ? -y : y;
    // Largest first-quadrant angle a with tan(a) <= ay / ax.
    int64_t lo = 0;
    int64_t hi = kOne;
    while (hi - lo > 1) {
        const int64_t mid = (lo + hi) / 2;
        const Turn t = static_cast<Turn>(mid);
        if (Sin(t) * ax <= Cos(t) * ay)
            lo = mid;
        else
            hi = mid;
    }
    const Turn a = static_cast<Turn>(lo);
    if (x >= 0 && y >= 0) return a;
    if (x < 0 && y >= 0) return kHalfTurn - a;
    if (x < 0) return kHalfTurn + a;
    return static_cast<Turn>(0u - a);
}

int64_t RDiv(int64_t a, int64_t b) {
    return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b);
}

int64_t ISqrt(int64_t v) {
    if (v <= 0) return 0;
    // The double estimate is only a start; the corrections make the result exact.
    int64_t r = static_cast<int64_t>(std::sqrt(static_cast<double>(v)));
    while (r > 0 && r * r > v) --r;
    while ((r + 1) * (r + 1) <= v) ++r;
    return r;
}

int64_t Length(int64_t x, int64_t y, int64_t z) {
    return ISqrt(x * x + y * y + z * z);
}

}  // namespace levelgen
