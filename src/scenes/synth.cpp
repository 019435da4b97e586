/*
 * Mixes synthetic voices into one float buffer and turns it into a 16-bit clip. The constructor
 * fixes the length; Tone, Bell, Swoosh and Buzz then sum their samples through Add, so voices may
 * overlap freely. Finish runs last, because it scales the whole mix by its loudest sample, which
 * makes voice amplitudes relative to one another. Swoosh also advances the shared noise state, so
 * the order of such calls changes the result.
 */
#include "scenes/synth.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kTwoPi = 6.28318531f;

// Negative times count as zero, so a voice with a negative start begins at sample 0.
int SampleOf(float seconds) {
    return static_cast<int>(std::lround(std::max(seconds, 0.0f) * Synth::kRate));
}

// Attack as a raised cosine: no click at the start of a voice.
float Attack(float t, float attack) {
    // A zero attack returns full level here, which also keeps it out of the division below.
    if (t >= attack || attack <= 0.0f) return 1.0f;
    return 0.5f - 0.5f * std::cos(3.14159265f * t / attack);
}

// A short fade at the end of a voice, so it never stops on a non-zero sample.
float Release(float t, float length, float release = 0.012f) {
    // Halfway through the default fade, with 6 ms left of 12, the level is 0.5.
    const float left = length - t;
    if (left >= release) return 1.0f;
    return left <= 0.0f ? 0.0f : 0.5f - 0.5f * std::cos(3.14159265f * left / release);
}
}  // namespace

Synth::Synth(float seconds) : mix_(static_cast<size_t>(SampleOf(seconds)), 0.0f) {}

void Synth::Add(int index, float v) {
    // Samples outside the buffer are dropped, so a voice that runs past the end is cut there; the
    // closing fade in Finish covers the cut.
    if (index >= 0 && static_cast<size_t>(index) < mix_.size()) mix_[static_cast<size_t>(index)] += v;
}

float Synth::Noise() {
    // A xorshift step: a zero state would stay zero and make every call return -1, so the state
    // must start non-zero.
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return static_cast<float>(noise_) / 2147483648.0f - 1.0f;
}

void Synth::Tone(float start, float length, float hz, float amp, std::vector<float> partials, float decay,
                 float attack) {
    const int first = SampleOf(start);
    const int count = SampleOf(length);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        float s = 0.0f;
        for (size_t p = 0; p < partials.size(); ++p) {
            const float f = hz * static_cast<float>(p + 1);
            // Partials near half the sample rate would fold back as false lower tones. Frequencies
            // rise with p, so the first one too high ends the loop.
            if (f >= kRate * 0.45f) break;
            // Higher partials fade sooner: the tone mellows as it decays.
            s += partials[p] * std::sin(kTwoPi * f * t) * std::exp(-decay * 0.5f * static_cast<float>(p) * t);
        }
        // The common decay comes on top of each partial's own: the third partial (p = 2) falls as
        // exp(-2 * decay * t), twice as fast as the fundamental.
        Add(first + i, amp * s * Attack(t, attack) * std::exp(-decay * t) * Release(t, length));
    }
}

void Synth::Bell(float start, float length, float hz, float amp, float decay, float ratio, float index) {
    const int first = SampleOf(start);
    const int count = SampleOf(length);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float env = std::exp(-decay * t);
        // The modulation dies away 1.5 times as fast as the loudness, so the strike is bright and
        // the tail nears a plain sine.
        const float mod = index * std::exp(-decay * 1.5f * t) * std::sin(kTwoPi * hz * ratio * t);
        const float s = std::sin(kTwoPi * hz * t + mod);
        Add(first + i, amp * s * env * Attack(t, 0.002f) * Release(t, length));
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
        // The sweep moves by equal ratios: from 200 to 800 Hz it passes 400 Hz halfway. Both ends
        // must be above zero.
        const float hz = fromHz * std::pow(toHz / fromHz, u);
        // Capping the frequency at a fifth of the sample rate holds the coefficient to about 1.18,
        // since high values make this filter unstable.
        const float f = 2.0f * std::sin(3.14159265f * std::min(hz, kRate * 0.2f) / kRate);
        const float high = Noise() - low - band / q;
        // The filter state carries over between samples, and low must use the band value just
        // updated.
        band += f * high;
        low += f * band;
        const float swell = std::sin(3.14159265f * u);  // in and out, zero at both ends
        Add(first + i, amp * band * swell * swell);
    }
}

void Synth::Buzz(float start, float length, float hz, float amp) {
    const int first = SampleOf(start);
    const int count = SampleOf(length);
    float smooth = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The tanh flattens the sine's peaks to about 0.995, giving a near-square wave with
        // softened corners.
        const float square = std::tanh(3.0f * std::sin(kTwoPi * hz * t));
        smooth += 0.18f * (square - smooth);  // a one-pole low-pass takes the edge off
        // The level swings between 0.5 and 1.0 nine times a second.
        const float tremolo = 0.75f + 0.25f * std::sin(kTwoPi * 9.0f * t);
        Add(first + i, amp * smooth * tremolo * Attack(t, 0.02f) * Release(t, length, 0.06f));
    }
}

std::shared_ptr<engine::AudioClip> Synth::Finish(std::string name, float peak) const {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = kRate;
    float loudest = 0.0f;
    for (const float s : mix_) loudest = std::max(loudest, std::fabs(s));
    // A silent mix gets zero gain instead of a division by zero.
    const float gain = loudest > 0.0f ? peak / loudest : 0.0f;
    const int n = static_cast<int>(mix_.size());
    // Each edge fade takes at most half the clip, so the two never overlap. With one sample or
    // none the fade is 0 and neither division below runs.
    const int fade = std::min(SampleOf(0.004f), n / 2);
    clip->samples.resize(mix_.size());
    for (int i = 0; i < n; ++i) {
        float env = 1.0f;
        if (i < fade) env = static_cast<float>(i) / static_cast<float>(fade);
        if (n - 1 - i < fade) env = std::min(env, static_cast<float>(n - 1 - i) / static_cast<float>(fade));
        // The clamp keeps the 16-bit conversion in range even if the requested peak is above 1.
        const float v = std::clamp(mix_[static_cast<size_t>(i)] * gain * env, -1.0f, 1.0f);
        clip->samples[static_cast<size_t>(i)] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
    }
    return clip;
}
