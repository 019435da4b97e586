#include "assets/sounds.h"

#include <memory>
#include <string>
#include <vector>

#include "assets/synth.h"
#include "engine/audio/audio.h"
#include "engine/scene/resources.h"

using namespace engine;

namespace {

// Notes, Hz.
constexpr float kA3 = 220.0f;
constexpr float kE4 = 329.63f;
constexpr float kG4 = 392.0f;
constexpr float kC5 = 523.25f;
constexpr float kE5 = 659.26f;
constexpr float kG5 = 783.99f;
constexpr float kC6 = 1046.5f;
constexpr float kD6 = 1174.66f;
constexpr float kE6 = 1318.51f;
constexpr float kG6 = 1567.98f;
constexpr float kA6 = 1760.0f;
constexpr float kB6 = 1975.53f;
constexpr float kC7 = 2093.0f;
constexpr float kD7 = 2349.32f;
constexpr float kE7 = 2637.02f;

// A mellow horn: strong low harmonics.
const std::vector<float> kHorn = {1.0f, 0.55f, 0.4f, 0.25f, 0.15f, 0.08f};
// A soft flute-like tone.
const std::vector<float> kSoft = {1.0f, 0.2f, 0.05f};

// Pair: a bright two-note chime, up a fourth.
std::shared_ptr<AudioClip> Paired() {
    Synth s(0.5f);
    s.Bell(0.0f, 0.3f, kD6, 0.6f, 9.0f, 3.5f, 1.2f);
    s.Bell(0.07f, 0.43f, kG6, 0.7f, 7.0f, 3.5f, 1.2f);
    s.Tone(0.07f, 0.43f, kG6 * 2.0f, 0.08f, kSoft, 8.0f);
    return s.Finish("Paired");
}

// Cards riffled, then squared up.
std::shared_ptr<AudioClip> Reshuffle() {
    Synth s(0.62f);
    float t = 0.0f;
    for (int i = 0; i < 14; ++i) {
        s.Swoosh(t, 0.028f, 2600.0f, 3400.0f, 0.9f, 2.0f);
        t += 0.034f - 0.0008f * static_cast<float>(i);
    }
    s.Swoosh(t + 0.03f, 0.14f, 900.0f, 300.0f, 0.7f, 1.0f);
    return s.Finish("Reshuffle", 0.8f);
}

// Level complete: a short fanfare that lands on a ringing chord.
std::shared_ptr<AudioClip> Completed() {
    Synth s(1.5f);
    s.Tone(0.0f, 0.16f, kG4, 0.45f, kHorn, 5.0f, 0.01f);
    s.Tone(0.13f, 0.16f, kC5, 0.45f, kHorn, 5.0f, 0.01f);
    s.Tone(0.26f, 0.16f, kE5, 0.45f, kHorn, 5.0f, 0.01f);
    for (const float hz : {kC5, kE5, kG5, kC6}) s.Tone(0.40f, 1.1f, hz, 0.3f, kHorn, 2.4f, 0.015f);
    s.Bell(0.40f, 1.1f, kC7, 0.12f, 3.5f, 3.5f, 1.0f);
    return s.Finish("Completed");
}

// Combo: a quick rising arpeggio of bells.
std::shared_ptr<AudioClip> Combo() {
    Synth s(0.75f);
    const float notes[] = {kC6, kE6, kG6, kC7};
    for (int i = 0; i < 4; ++i) {
        const float at = 0.055f * static_cast<float>(i);
        s.Bell(at, 0.75f - at, notes[i], 0.5f, 6.5f, 3.5f, 1.4f);
    }
    return s.Finish("Combo");
}

// Level start: three warm rising notes and a bell on top.
std::shared_ptr<AudioClip> Start() {
    Synth s(1.0f);
    s.Tone(0.0f, 0.3f, kC5, 0.4f, kHorn, 6.0f, 0.01f);
    s.Tone(0.1f, 0.3f, kE5, 0.4f, kHorn, 6.0f, 0.01f);
    s.Tone(0.2f, 0.8f, kG5, 0.4f, kHorn, 3.5f, 0.01f);
    s.Bell(0.2f, 0.8f, kC7, 0.18f, 4.5f, 3.5f, 1.0f);
    return s.Finish("Start");
}

// Hint: a soft ping with a quiet echo above it.
std::shared_ptr<AudioClip> Hint() {
    Synth s(0.7f);
    s.Tone(0.0f, 0.7f, kG6, 0.6f, kSoft, 6.0f, 0.006f);
    s.Tone(0.09f, 0.61f, kC7, 0.22f, kSoft, 7.0f, 0.006f);
    return s.Finish("Hint", 0.8f);
}

// Group change: a whoosh sweeping up.
std::shared_ptr<AudioClip> GroupChange() {
    Synth s(0.4f);
    s.Swoosh(0.0f, 0.4f, 280.0f, 2600.0f, 1.0f, 1.4f);
    return s.Finish("GroupChange", 0.75f);
}

// Bonus: a sparkle, quick high bells climbing over a shimmer.
std::shared_ptr<AudioClip> Bonus() {
    Synth s(0.9f);
    const float notes[] = {kC6, kE6, kD6, kG6, kA6, kB6, kC7, kD7, kE7};
    float at = 0.0f;
    for (const float hz : notes) {
        s.Bell(at, 0.9f - at, hz, 0.32f, 10.0f, 4.1f, 0.9f);
        at += 0.045f;
    }
    s.Swoosh(0.0f, 0.6f, 4000.0f, 9000.0f, 0.12f, 3.0f);
    return s.Finish("Bonus");
}

// Mismatch: a soft, low "uh-uh", two muffled notes falling a fifth; quiet beside the chimes, so a
// wrong tap is told, not punished.
std::shared_ptr<AudioClip> Mismatch() {
    Synth s(0.42f);
    s.Tone(0.0f, 0.16f, kE4, 0.5f, kHorn, 14.0f, 0.008f);
    s.Tone(0.13f, 0.29f, kA3, 0.55f, kHorn, 11.0f, 0.008f);
    return s.Finish("Mismatch", 0.7f);
}

void Add(const std::shared_ptr<AudioClip>& clip) {
    Resources::Add<AudioClip>("Audio/" + clip->name, clip);
}

}  // namespace

std::vector<std::shared_ptr<AudioClip>> SynthesiseSounds() {
    return {Paired(), Reshuffle(), Completed(), Combo(), Start(), Hint(), GroupChange(), Bonus(), Mismatch()};
}

void RegisterSounds() {
    // Made once a process; every registration (each test registers the scenes) shares them.
    static const std::vector<std::shared_ptr<AudioClip>> kClips = SynthesiseSounds();
    for (const auto& clip : kClips) Add(clip);
}
