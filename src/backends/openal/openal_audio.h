#pragma once
// Sound through OpenAL: one-shots from a small pool of sources.

#include <memory>

#include "engine/audio/audio.h"

namespace engine {

/// AudioBackend over an OpenAL device. Without a device (or when it cannot be opened) it is
/// silent: one log line at Open, never a failure. Main thread only.
class OpenAlAudio final : public AudioBackend {
public:
    OpenAlAudio();
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    /// Opens the default device. False (silence from then on) when there is none.
    bool Open();
    bool HasDevice() const;

    /// Plays on a free source of the pool; when all are busy the one started longest ago is cut.
    void PlayOneShot(const AudioClip& clip, float volume) override;
    /// Sources playing now; 0 without a device.
    int PlayingCount() const;

private:
    struct Device;
    std::unique_ptr<Device> device_;
};

}  // namespace engine
