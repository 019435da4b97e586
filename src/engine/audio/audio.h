#pragma once
// Sound playback as the game sees it: clips, the backend contract, and a source that plays
// one-shots through the current backend.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A sound held in memory: mono 16-bit PCM.
struct AudioClip {
    std::string name;
    std::vector<std::int16_t> samples;
    int sampleRate = 44100;

    /// Length in seconds; 0 for an empty clip or a non-positive rate.
    float LengthSeconds() const;
};

/// What every audio backend (null, OpenAL) implements. Main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Starts `clip` at `volume` in [0, 1] and forgets it; overlapping plays mix.
    virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;

    /// The backend sounds go to; a process-wide NullAudio until SetCurrent is given another.
    static AudioBackend& Current();
    /// Makes `backend` current without taking ownership (the caller keeps it alive while
    /// current); nullptr restores the default NullAudio.
    static void SetCurrent(AudioBackend* backend);
};

/// Backend without a device: plays nothing and remembers what it was asked to play.
class NullAudio final : public AudioBackend {
public:
    void PlayOneShot(const AudioClip& clip, float volume) override;

    int PlayCount() const { return playCount_; }
    /// Name of the clip of the last play; empty before the first.
    const std::string& LastClipName() const { return lastClipName_; }
    /// Volume of the last play; 0 before the first.
    float LastVolume() const { return lastVolume_; }
    void Reset();

private:
    int playCount_ = 0;
    std::string lastClipName_;
    float lastVolume_ = 0.0f;
};

/// Plays sounds through AudioBackend::Current().
class AudioSource {
public:
    /// Plays `clip` once at `volume`, clamped to [0, 1] (NaN plays silent). A null clip logs a
    /// warning and plays nothing.
    void PlayOneShot(const AudioClip* clip, float volume = 1.0f) const;
};

}  // namespace engine
