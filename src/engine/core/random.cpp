#include "engine/core/random.h"

#include <charconv>
#include <chrono>

namespace engine {
namespace {

// xoshiro256**: small, fast and the same sequence on every platform for a given seed, so a
// seeded run deals the same board on the desktop, in the browser and in tests.
class Xoshiro256 {
public:
    explicit Xoshiro256(std::uint64_t seed) { Seed(seed); }

    void Seed(std::uint64_t seed) {
        // splitmix64 spreads any seed, 0 included, over the four words.
        for (auto& word : s_) {
            seed += 0x9e3779b97f4a7c15ULL;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            word = z ^ (z >> 31);
        }
    }

    std::uint64_t Next() {
        const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = Rotl(s_[3], 45);
        return result;
    }

    const Random::State& Words() const { return s_; }
    void SetWords(const Random::State& words) { s_ = words; }

private:
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    Random::State s_{};
};

Xoshiro256& Generator() {
    static Xoshiro256 gen(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return gen;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    Generator().Seed(seed);
}

Random::State Random::CurrentState() {
    return Generator().Words();
}

void Random::Restore(const State& state) {
    // All-zero words would never leave zero: such a state can only come from damaged text.
    if (state == State{}) return;
    Generator().SetWords(state);
}

std::string Random::StateText(const State& state) {
    std::string out;
    for (size_t k = 0; k < state.size(); ++k) {
        char digits[17];
        const auto end = std::to_chars(digits, digits + 16, state[k], 16).ptr;
        out +=
            (k > 0 ? "," : "") + std::string(static_cast<size_t>(16 - (end - digits)), '0') + std::string(digits, end);
    }
    return out;
}

std::optional<Random::State> Random::ParseState(std::string_view text) {
    State state{};
    for (size_t k = 0; k < state.size(); ++k) {
        if (text.size() < 16 || (k + 1 < state.size() && (text.size() < 17 || text[16] != ','))) return std::nullopt;
        const auto [end, error] = std::from_chars(text.data(), text.data() + 16, state[k], 16);
        if (error != std::errc() || end != text.data() + 16) return std::nullopt;
        text.remove_prefix(k + 1 < state.size() ? 17 : 16);
    }
    if (!text.empty() || state == State{}) return std::nullopt;
    return state;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-shift with rejection: unbiased without a division in the common case.
    std::uint64_t x = Generator().Next() >> 32;
    std::uint64_t m = x * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        const auto threshold = static_cast<std::uint32_t>((0x100000000ULL - span) % span);
        while (low < threshold) {
            x = Generator().Next() >> 32;
            m = x * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return minInclusive + static_cast<int>(m >> 32);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // 24 bits give every float step of [0, 1], both ends included.
    const auto bits = static_cast<std::uint32_t>(Generator().Next() >> 40);
    const float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

}  // namespace engine
