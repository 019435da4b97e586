#pragma once
// The one uniform generator of the game. Seeded from the clock at start; --seed and tests seed it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Random {
public:
    /// The generator's whole state: restoring it replays every draw made after it was taken.
    using State = std::array<std::uint64_t, 4>;

    static void Seed(std::uint64_t seed);
    static State CurrentState();
    static void Restore(const State& state);
    /// A state as text: four words of 16 hex digits, separated by ",".
    static std::string StateText(const State& state);
    /// The state of StateText's text; nothing when the text is not one.
    static std::optional<State> ParseState(std::string_view text);
    /// Uniform int in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1].
    static float Value();
};

}  // namespace engine
