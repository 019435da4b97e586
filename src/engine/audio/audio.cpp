/*
 * Routes one-shot sounds from AudioSource to the current backend, after dropping null clips and
 * clamping the volume. The choice sits in one static pointer; while it is null, Current falls back
 * to a static NullAudio that only records plays.
 */
#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {
AudioBackend*& CurrentBackend() {
    static AudioBackend* current = nullptr;
    return current;
}
}  // namespace

float AudioClip::LengthSeconds() const {
    if (sampleRate <= 0) return 0.0f;
    // Clips are mono, so samples map directly to time: 22050 samples at 44100 Hz give 0.5.
    return static_cast<float>(samples.size()) / static_cast<float>(sampleRate);
}

AudioBackend& AudioBackend::Current() {
    if (AudioBackend* backend = CurrentBackend()) return *backend;
    static NullAudio fallback;
    return fallback;
}

void AudioBackend::SetCurrent(AudioBackend* backend) {
    CurrentBackend() = backend;
}

void NullAudio::PlayOneShot(const AudioClip& clip, float volume) {
    ++playCount_;
    lastClipName_ = clip.name;
    lastVolume_ = volume;
}

void NullAudio::Reset() {
    playCount_ = 0;
    lastClipName_.clear();
    lastVolume_ = 0.0f;
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volume) const {
    if (clip == nullptr) {
        Log::Warning("audio", "AudioSource: PlayOneShot without a clip; nothing played");
        return;
    }
    // `!(volume > 0)` also sends NaN to silence.
    const float clamped = !(volume > 0.0f) ? 0.0f : std::min(volume, 1.0f);
    AudioBackend::Current().PlayOneShot(*clip, clamped);
}

}  // namespace engine
