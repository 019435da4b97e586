/*
 * Checks that sounds played through an AudioSource reach the current AudioBackend with a usable
 * volume. A NullAudio stands in for a device and remembers the play count, last clip name and last
 * volume, which the tests read back. The current backend is global state, so each test that
 * replaces it puts the default back.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.h"

namespace engine {
namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override { AudioBackend::SetCurrent(&backend_); }
    // Runs before the members are destroyed, so the global never refers to a dead `backend_`.
    void TearDown() override { AudioBackend::SetCurrent(nullptr); }

    NullAudio backend_;
    AudioSource source_;
    AudioClip paired_{"AudioPaired", std::vector<std::int16_t>(4410, 0), 44100};
    // Has no samples, yet playing it still counts as a play.
    AudioClip change_{"AudioChange", {}, 22050};
};

TEST_F(AudioSourceTest, PlaysReachTheCurrentBackendWhichCountsThemAndKeepsTheLast) {
    source_.PlayOneShot(&paired_, 0.15f);
    source_.PlayOneShot(&change_, 0.4f);
    EXPECT_EQ(backend_.PlayCount(), 2);
    EXPECT_EQ(backend_.LastClipName(), "AudioChange");
    EXPECT_FLOAT_EQ(backend_.LastVolume(), 0.4f);

    backend_.Reset();
    EXPECT_EQ(backend_.PlayCount(), 0);
    EXPECT_EQ(backend_.LastClipName(), "");
}

TEST_F(AudioSourceTest, VolumeIsClampedToTheUnitRange) {
    struct Case {
        float given;
        float played;
    };
    const Case cases[] = {
        {0.7f, 0.7f},  {0.0f, 0.0f}, {1.0f, 1.0f},
        {-0.5f, 0.0f}, {3.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        source_.PlayOneShot(&paired_, c.given);
        EXPECT_FLOAT_EQ(backend_.LastVolume(), c.played);
    }
}

TEST_F(AudioSourceTest, NullClipPlaysNothingAndWarns) {
    LogCapture cap;
    source_.PlayOneShot(nullptr, 0.5f);
    EXPECT_EQ(backend_.PlayCount(), 0);
    EXPECT_EQ(cap.Count("without a clip"), 1);
}

TEST(AudioBackend, DefaultsToANullBackendAndSetCurrentNullRestoresIt) {
    // Kept so that the last check can prove the same fallback object returns, not merely another
    // NullAudio.
    AudioBackend& fallback = AudioBackend::Current();
    EXPECT_NE(dynamic_cast<NullAudio*>(&fallback), nullptr);
    NullAudio other;
    AudioBackend::SetCurrent(&other);
    EXPECT_EQ(&AudioBackend::Current(), &other);
    AudioBackend::SetCurrent(nullptr);
    EXPECT_EQ(&AudioBackend::Current(), &fallback);
}

TEST(AudioClip, LengthFollowsSamplesAndRate) {
    EXPECT_FLOAT_EQ((AudioClip{"a", std::vector<std::int16_t>(22050), 44100}).LengthSeconds(), 0.5f);
    // A rate of 0 gives a length of 0 instead of a division by zero; above, 22050 / 44100 gives
    // 0.5.
    EXPECT_FLOAT_EQ((AudioClip{"b", std::vector<std::int16_t>(100), 0}).LengthSeconds(), 0.0f);
}

}  // namespace
}  // namespace engine
