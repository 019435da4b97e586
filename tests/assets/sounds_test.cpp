// The synthesised sounds: every clip the play scene plays exists, sounds, is not clipped, starts
// and ends silently, and no two are alike.

#include "assets/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/resources.h"

using namespace engine;

namespace {

const char* const kClipNames[] = {"Paired", "Reshuffle",   "Completed", "Combo",   "Start",
                                  "Hint",   "GroupChange", "Bonus",     "Mismatch"};

TEST(SoundsTest, EveryClipIsAudibleUnclippedAndEndsSoftly) {
    RegisterSounds();
    for (const char* name : kClipNames) {
        SCOPED_TRACE(name);
        const auto clip = Resources::Load<AudioClip>(std::string("Audio/") + name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_GT(clip->LengthSeconds(), 0.05f);
        EXPECT_LT(clip->LengthSeconds(), 2.0f);  // short clips, not music
        int peak = 0;
        for (const std::int16_t s : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 32767 / 4) << "too quiet";
        EXPECT_LT(peak, 32000) << "at full scale: clipped";
        // No click: the first and last few samples are near silence.
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_LT(std::abs(clip->samples[i]), 600);
            EXPECT_LT(std::abs(clip->samples[clip->samples.size() - 1 - i]), 600);
        }
    }
}

TEST(SoundsTest, NoTwoClipsAreAlike) {
    RegisterSounds();
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const char* name : kClipNames) clips.push_back(Resources::Load<AudioClip>(std::string("Audio/") + name));
    for (size_t a = 0; a < clips.size(); ++a)
        for (size_t b = a + 1; b < clips.size(); ++b) {
            ASSERT_TRUE(clips[a] && clips[b]);
            // Alike means the same length and nearly the same samples.
            if (clips[a]->samples.size() != clips[b]->samples.size()) continue;
            double diff = 0.0;
            for (size_t i = 0; i < clips[a]->samples.size(); ++i)
                diff += std::abs(clips[a]->samples[i] - clips[b]->samples[i]);
            EXPECT_GT(diff / static_cast<double>(clips[a]->samples.size()), 500.0)
                << kClipNames[a] << " and " << kClipNames[b];
        }
}

}  // namespace
