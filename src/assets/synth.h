#pragma once
// A tiny synthesiser for the game's sounds: voices mixed into a float buffer, then made into a
// 16-bit clip with soft ends and a peak below full scale.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

class Synth {
public:
    static constexpr int kRate = 44100;

    explicit Synth(float seconds);

    /// A tone of harmonics: `partials` amplitudes of 1x, 2x, 3x … the frequency; a quick attack
    /// and an exponential decay of `decay` per second. Times in seconds.
    void Tone(float start, float length, float hz, float amp, std::vector<float> partials, float decay,
              float attack = 0.004f);
    /// A bell (two-operator FM: bright at the strike, mellowing as it rings).
    void Bell(float start, float length, float hz, float amp, float decay, float ratio = 3.5f, float index = 2.0f);
    /// Noise through a band-pass whose centre glides from `fromHz` to `toHz`, swelling in and
    /// out over its length (whooshes, card riffles).
    void Swoosh(float start, float length, float fromHz, float toHz, float amp, float q = 1.2f);

    /// The clip: peak scaled to `peak` of full scale, a few milliseconds of fade at both ends.
    std::shared_ptr<engine::AudioClip> Finish(std::string name, float peak = 0.85f) const;

private:
    std::vector<float> mix_;
    std::uint32_t noise_ = 0x9e3779b9u;  // its own generator: sounds never draw on the game's
    float Noise();
    void Add(int index, float v);
};
