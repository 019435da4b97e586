/*
 * Draws random ints and floats from one generator shared by the whole program. It starts from the
 * clock, so runs differ unless Seed is called first.
 */
#include "platform/random.h"

#include <chrono>
#include <random>

namespace engine {
namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 gen(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return gen;
}
}  // namespace

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns the minimum without using up a draw. Otherwise Range(0,
    // 3) gives 0, 1 or 2.
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // 24 bits of the generator give every float step of [0, 1] including both ends.
    const auto bits = static_cast<std::uint32_t>(Generator()() >> 40);
    // Dividing by the largest 24-bit value, 16777215, makes t exactly 1 at the top, so Range(2, 4)
    // can return 4.
    const float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace engine
