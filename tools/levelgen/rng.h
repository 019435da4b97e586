/*
 * Draws every number from one 64-bit state that Next advances, so results depend on the seed and
 * on the order of calls. An added or dropped draw changes what all later calls on that generator
 * return.
 */
#pragma once
// splitmix64: tiny, portable and the same on every platform.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace levelgen {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    /// Uniform in [0, n); n > 0.
    int64_t Below(int64_t n) { return static_cast<int64_t>(Next() % static_cast<uint64_t>(n)); }
    /// Uniform in [a, b], both inclusive.
    int64_t Range(int64_t a, int64_t b) { return a + Below(b - a + 1); }
    // Uses up one draw even for 0, which is never true, and 100, which always is.
    bool Chance(int percent) { return Below(100) < percent; }

    template <class T>
    const T& Pick(const std::vector<T>& v) {
        // v must not be empty, as Below would then take a remainder by zero.
        return v[static_cast<std::size_t>(Below(static_cast<int64_t>(v.size())))];
    }

    template <class T>
    void Shuffle(std::vector<T>& v) {
        // Fisher-Yates from the back; takes one draw fewer than v has elements, and none for an
        // empty v.
        for (std::size_t i = v.size(); i > 1; --i) {
            const std::size_t j = static_cast<std::size_t>(Below(static_cast<int64_t>(i)));
            std::swap(v[i - 1], v[j]);
        }
    }

private:
    uint64_t state_;
};

}  // namespace levelgen
