#pragma once
// The one uniform generator of the game. Seeded from the clock at start; --seed and tests seed it.

#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    /// Uniform int in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1].
    static float Value();
};

}  // namespace engine
