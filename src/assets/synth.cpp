#include "assets/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

int SampleOf(float seconds) {
    return static_cast<int>(std::lround(std::max(seconds, 0.0f) * Synth::kRate));
}

// sin(2 pi x) from a table with linear steps: far below 16-bit noise, many times faster than
// std::sin in the inner loops.
constexpr int kSinSize = 4096;
const std::array<float, kSinSize + 1> kSinTable = [] {
    std::array<float, kSinSize + 1> t{};
    for (int i = 0; i <= kSinSize; ++i)
        t[static_cast<size_t>(i)] = static_cast<float>(std::sin(2.0 * 3.14159265358979 * i / kSinSize));
    return t;
}();

inline float SinCycles(float x) {
    const float f = (x - static_cast<float>(static_cast<int>(x) - (x < 0.0f ? 1 : 0))) * static_cast<float>(kSinSize);
    const int i = std::min(static_cast<int>(f), kSinSize - 1);
    const float k = f - static_cast<float>(i);
    return kSinTable[static_cast<size_t>(i)] +
           (kSinTable[static_cast<size_t>(i) + 1] - kSinTable[static_cast<size_t>(i)]) * k;
}

// A phase in cycles that steps by `hz` a sample and stays in 0..1, so float keeps its precision.
struct Phase {
    float value = 0.0f;
    float step = 0.0f;
    explicit Phase(double hz) : step(static_cast<float>(hz / Synth::kRate)) {}
    float Next() {
        const float v = value;
        value += step;
        if (value >= 1.0f) value -= 1.0f;
        return v;
    }
};

// Attack as a raised cosine: no click at the start of a voice.
float Attack(float t, float attack) {
    if (t >= attack || attack <= 0.0f) return 1.0f;
    return 0.5f - 0.5f * std::cos(3.14159265f * t / attack);
}

// A short fade at the end of a voice, so it never stops on a non-zero sample.
float Release(float t, float length, float release = 0.012f) {
    const float left = length - t;
    if (left >= release) return 1.0f;
    return left <= 0.0f ? 0.0f : 0.5f - 0.5f * std::cos(3.14159265f * left / release);
}
}  // namespace

Synth::Synth(float seconds) : mix_(static_cast<size_t>(SampleOf(seconds)), 0.0f) {}

void Synth::Add(int index, float v) {
    if (index >= 0 && static_cast<size_t>(index) < mix_.size()) mix_[static_cast<size_t>(index)] += v;
}

float Synth::Noise() {
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return static_cast<float>(noise_) / 2147483648.0f - 1.0f;
}

void Synth::Tone(float start, float length, float hz, float amp, std::vector<float> partials, float decay,
                 float attack) {
    const int first = SampleOf(start);
    const int count = SampleOf(length);
    // Each partial is a rotating phasor with its own decay, stepped by multiplication: no sin or
    // exp per sample. Higher partials fade sooner, so the tone mellows as it decays.
    struct Partial {
        double re, im, stepRe, stepIm, level, fade;
    };
    std::vector<Partial> voices;
    for (size_t p = 0; p < partials.size(); ++p) {
        const double f = static_cast<double>(hz) * static_cast<double>(p + 1);
        if (f >= kRate * 0.45) break;
        const double w = 2.0 * 3.14159265358979 * f / kRate;
        const double d = static_cast<double>(decay) * (1.0 + 0.5 * static_cast<double>(p)) / kRate;
        voices.push_back({1.0, 0.0, std::cos(w), std::sin(w), static_cast<double>(partials[p]), std::exp(-d)});
    }
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        double s = 0.0;
        for (Partial& v : voices) {
            s += v.level * v.im;
            const double re = v.re * v.stepRe - v.im * v.stepIm;
            v.im = v.re * v.stepIm + v.im * v.stepRe;
            v.re = re;
            v.level *= v.fade;
        }
        Add(first + i, amp * static_cast<float>(s) * Attack(t, attack) * Release(t, length));
    }
}

void Synth::Bell(float start, float length, float hz, float amp, float decay, float ratio, float index) {
    const int first = SampleOf(start);
    const int count = SampleOf(length);
    const float fade = std::exp(-decay / kRate);
    const float modFade = std::exp(-decay * 1.5f / kRate);
    float env = 1.0f;
    // High notes get a gentler modulation: their sidebands would reach past hearing and fold back.
    float modEnv = index * std::min(1.0f, 1200.0f / hz);
    Phase carrier(hz);
    Phase modulator(static_cast<double>(hz) * ratio);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float mod = modEnv * SinCycles(modulator.Next());
        const float s = SinCycles(carrier.Next() + mod * 0.15915494f);  // mod in radians
        Add(first + i, amp * s * env * Attack(t, 0.002f) * Release(t, length));
        env *= fade;
        modEnv *= modFade;
    }
}

void Synth::Swoosh(float start, float length, float fromHz, float toHz, float amp, float q) {
    const int first = SampleOf(start);
    const int count = SampleOf(length);
    // A state-variable filter, band-pass output.
    float low = 0.0f;
    float band = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(std::max(count - 1, 1));
        const float hz = fromHz * std::exp2(std::log2(toHz / fromHz) * u);
        const float f = 2.0f * SinCycles(0.5f * std::min(hz, kRate * 0.2f) / kRate);
        const float high = Noise() - low - band / q;
        band += f * high;
        low += f * band;
        const float swell = std::sin(3.14159265f * u);  // in and out, zero at both ends
        Add(first + i, amp * band * swell * swell);
    }
}

std::shared_ptr<engine::AudioClip> Synth::Finish(std::string name, float peak) const {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = kRate;
    float loudest = 0.0f;
    for (const float s : mix_) loudest = std::max(loudest, std::fabs(s));
    const float gain = loudest > 0.0f ? peak / loudest : 0.0f;
    const int n = static_cast<int>(mix_.size());
    const int fade = std::min(SampleOf(0.004f), n / 2);
    clip->samples.resize(mix_.size());
    for (int i = 0; i < n; ++i) {
        float env = 1.0f;
        if (i < fade) env = static_cast<float>(i) / static_cast<float>(fade);
        if (n - 1 - i < fade) env = std::min(env, static_cast<float>(n - 1 - i) / static_cast<float>(fade));
        const float v = std::clamp(mix_[static_cast<size_t>(i)] * gain * env, -1.0f, 1.0f);
        clip->samples[static_cast<size_t>(i)] = static_cast<std::int16_t>(v * 32767.0f + (v < 0.0f ? -0.5f : 0.5f));
    }
    return clip;
}
