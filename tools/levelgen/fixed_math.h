#pragma once
// Integer trigonometry so that every machine computes the same layouts bit for bit.
#include <cstdint>

namespace levelgen {

/// Fixed-point one (Q30).
inline constexpr int64_t kOne = int64_t{1} << 30;

/// An angle as a fraction of a full turn; 2^32 is one turn, so wrapping is free.
using Turn = uint32_t;

inline constexpr Turn kQuarterTurn = Turn{1} << 30;
inline constexpr Turn kHalfTurn = Turn{1} << 31;

int64_t Sin(Turn t);  // Q30
int64_t Cos(Turn t);  // Q30

/// num/den of a full turn; num may be negative, den must be positive.
Turn TurnOf(int64_t num, int64_t den);
Turn TurnFromTenths(int64_t tenths);
/// Rounded to tenths of a degree, 0..3599.
int TenthsFromTurn(Turn t);
/// Direction of the vector (x, y), measured from +x toward +y.
Turn Atan2(int64_t y, int64_t x);

inline int64_t Abs(int64_t v) {
    return v < 0 ? -v : v;
}

/// a / b rounded half away from zero; b > 0.
int64_t RDiv(int64_t a, int64_t b);
/// a * q / kOne, rounded.
inline int64_t MulQ(int64_t a, int64_t q) {
    return RDiv(a * q, kOne);
}
int64_t ISqrt(int64_t v);
/// Length of (x, y, z).
int64_t Length(int64_t x, int64_t y, int64_t z);

}  // namespace levelgen
