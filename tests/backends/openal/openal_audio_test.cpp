// OpenAL one-shots on OpenAL Soft's "null" device, which mixes in real time to nowhere: it
// needs no sound hardware, so the pool of sources is checked on any machine.

#include "backends/openal/openal_audio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace engine;

namespace {

TEST(OpenAlAudio, OneShotsMixOnAPoolOfSourcesThatNeverRefusesAPlay) {
    // Read once, when the library first opens a device; no other test opens one.
    setenv("ALSOFT_DRIVERS", "null", 1);
    OpenAlAudio audio;
    const bool opened = audio.Open();
    unsetenv("ALSOFT_DRIVERS");
    if (!opened) GTEST_SKIP() << "this OpenAL has no null device";
    ASSERT_TRUE(audio.HasDevice());

    const AudioClip tone{"tone", std::vector<std::int16_t>(22050, 1000), 22050};
    const AudioClip empty{"empty", {}, 22050};
    audio.PlayOneShot(empty, 1.0f);
    EXPECT_EQ(audio.PlayingCount(), 0) << "an empty clip plays nothing";
    for (int i = 0; i < 3; ++i) audio.PlayOneShot(tone, 0.5f);
    EXPECT_EQ(audio.PlayingCount(), 3) << "overlapping plays mix";
    for (int i = 0; i < 20; ++i) audio.PlayOneShot(tone, 0.5f);
    EXPECT_EQ(audio.PlayingCount(), 8) << "never more than the pool, and a new play is never refused";
}

}  // namespace
