/*
 * Builds the game's sound effects in memory and stores them as audio resources, so no sound files
 * are read here. RegisterSounds passes short note lists to Tune, which renders them into one clip,
 * and Add files that clip under "Audio/" plus its name. The clips must be registered before other
 * code looks them up.
 */
#include "scenes/sounds.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/audio/audio.h"
#include "platform/scene/resources.h"

using namespace engine;

namespace {
constexpr int kRate = 22050;
constexpr float kTwoPi = 6.2831853f;

struct Note {
    float hz;
    float seconds;
};

// Notes one after another, each a sine with a soft attack and an exponential tail.
std::shared_ptr<AudioClip> Tune(const std::string& name, std::initializer_list<Note> notes, float decay = 8.0f) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = kRate;
    for (const Note& n : notes) {
        // Time restarts at zero for each note, so every note gets its own attack and decay; the
        // clip's length is the sum of the notes.
        const int count = static_cast<int>(n.seconds * kRate);
        for (int i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / kRate;
            // The ramp reaches full level after 5 ms, since 0.005 * 200 = 1.
            const float attack = std::fmin(1.0f, t * 200.0f);
            const float env = attack * std::exp(-decay * t);
            const float s = std::sin(kTwoPi * n.hz * t) + 0.3f * std::sin(kTwoPi * 2.0f * n.hz * t);
            // The sine and its 0.3 octave sum to at most 1.3, so dividing by 1.3 caps samples at
            // 0.6 * 32767, about 19660, which fits 16 bits.
            clip->samples.push_back(static_cast<std::int16_t>(s * env * 0.6f * 32767.0f / 1.3f));
        }
    }
    return clip;
}

void Add(const std::shared_ptr<AudioClip>& clip) {
    Resources::Add<AudioClip>("Audio/" + clip->name, clip);
}
}  // namespace

void RegisterSounds() {
    Add(Tune("Paired", {{880.0f, 0.08f}, {1320.0f, 0.12f}}, 14.0f));
    Add(Tune("Dick", {{1200.0f, 0.04f}}, 40.0f));
    Add(Tune("Reshuffle", {{400.0f, 0.06f}, {500.0f, 0.06f}, {600.0f, 0.06f}, {700.0f, 0.08f}}, 10.0f));
    Add(Tune("Completed", {{523.0f, 0.14f}, {659.0f, 0.14f}, {784.0f, 0.14f}, {1047.0f, 0.4f}}, 4.0f));
    Add(Tune("GameOver", {{392.0f, 0.2f}, {330.0f, 0.2f}, {262.0f, 0.4f}}, 4.0f));
    Add(Tune("Good", {{784.0f, 0.07f}, {988.0f, 0.07f}, {1175.0f, 0.16f}}, 9.0f));
    Add(Tune("Fail", {{220.0f, 0.18f}, {196.0f, 0.22f}}, 6.0f));
    Add(Tune("Start", {{392.0f, 0.1f}, {523.0f, 0.1f}, {659.0f, 0.22f}}, 6.0f));
    Add(Tune("Hint", {{1047.0f, 0.1f}, {1319.0f, 0.1f}, {1047.0f, 0.14f}}, 8.0f));
    Add(Tune("Change", {{660.0f, 0.06f}, {440.0f, 0.1f}}, 16.0f));
    Add(Tune("FinalOne", {{880.0f, 0.12f}, {1760.0f, 0.2f}}, 6.0f));
    Add(Tune("Bonus", {{659.0f, 0.06f}, {784.0f, 0.06f}, {988.0f, 0.06f}, {1319.0f, 0.2f}}, 7.0f));
}
