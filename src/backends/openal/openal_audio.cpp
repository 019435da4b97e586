/*
 * Plays 16-bit mono clips on a fixed set of OpenAL sources, each paired with the buffer at the
 * same index. Open builds the device, context, sources and buffers in a local Device and moves it
 * into device_ only when every step has succeeded. Until then device_ is null, and playing or
 * counting returns early. Each play takes a slot, refills its buffer and stamps it with a running
 * count, which later decides the sound to cut.
 */
#include "backends/openal/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kSources = 8;  // the game rarely plays more than three sounds at once

// Runs `fn` with stderr pointed at /dev/null: the sound libraries print their own lines while
// probing for a device, and a machine without one would otherwise greet the player with a dozen.
template <class Fn>
auto WithoutStderr(Fn&& fn) {
    // Text already buffered goes out first, or it would end up in /dev/null with the libraries'
    // lines.
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Redirects only when the old descriptor was saved, since otherwise stderr could not be
    // restored.
    if (saved >= 0 && devNull >= 0) ::dup2(devNull, STDERR_FILENO);
    auto result = fn();
    if (saved >= 0) {
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    if (devNull >= 0) ::close(devNull);
    return result;
}

}  // namespace

struct OpenAlAudio::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::array<ALuint, kSources> sources{};
    std::array<ALuint, kSources> buffers{};
    std::array<std::uint64_t, kSources> startedAt{};  // play count when each source last started
    std::uint64_t plays = 0;

    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source. The context is released before it is destroyed, and the device closes last. The null
    // checks let a Device that Open gave up halfway clean up too.
    ~Device() {
        if (context != nullptr) {
            alSourceStopv(kSources, sources.data());
            alDeleteSources(kSources, sources.data());
            alDeleteBuffers(kSources, buffers.data());
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device != nullptr) alcCloseDevice(device);
    }

    // A source that is not playing, else the one started longest ago.
    int PickSource() const {
        // With all eight playing and startedAt at 9, 2, 3, 4, 5, 6, 7, 8, slot 1 is returned: its
        // sound is the oldest.
        int oldest = 0;
        for (int i = 0; i < kSources; ++i) {
            ALint state = AL_STOPPED;
            alGetSourcei(sources[static_cast<size_t>(i)], AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING) return i;
            if (startedAt[static_cast<size_t>(i)] < startedAt[static_cast<size_t>(oldest)]) oldest = i;
        }
        return oldest;
    }
};

// Defaulted here rather than in the header, because unique_ptr needs the complete Device to
// destroy it.
OpenAlAudio::OpenAlAudio() = default;
OpenAlAudio::~OpenAlAudio() = default;

bool OpenAlAudio::Open() {
    auto dev = std::make_unique<Device>();
    dev->device = WithoutStderr([] { return alcOpenDevice(nullptr); });
    if (dev->device == nullptr) {
        Log::Warning("audio", "no sound device, playing silently");
        return false;
    }
    dev->context = alcCreateContext(dev->device, nullptr);
    if (dev->context == nullptr || alcMakeContextCurrent(dev->context) == ALC_FALSE) {
        Log::Warning("audio", "the sound device would not start, playing silently");
        return false;
    }
    alGenSources(kSources, dev->sources.data());
    alGenBuffers(kSources, dev->buffers.data());
    // One check covers both calls above: OpenAL keeps the first error until it is read.
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("audio", "no sources on the sound device, playing silently");
        return false;
    }
    const char* name = alcGetString(dev->device, ALC_DEVICE_SPECIFIER);
    Log::Info("audio", std::string("OpenAL on ") + (name != nullptr ? name : "the default device"));
    device_ = std::move(dev);
    return true;
}

bool OpenAlAudio::HasDevice() const {
    return device_ != nullptr;
}

int OpenAlAudio::PlayingCount() const {
    if (!device_) return 0;
    int playing = 0;
    for (const ALuint source : device_->sources) {
        // Starts as stopped, so a query that writes nothing is not counted as playing.
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        playing += state == AL_PLAYING ? 1 : 0;
    }
    return playing;
}

void OpenAlAudio::PlayOneShot(const AudioClip& clip, float volume) {
    if (!device_ || clip.samples.empty() || clip.sampleRate <= 0) return;
    // The byte size is passed as an ALsizei, an int, so at most 1073741823 two-byte samples fit.
    if (clip.samples.size() * sizeof(std::int16_t) > static_cast<std::size_t>(INT_MAX)) return;
    Device& d = *device_;
    const int i = d.PickSource();
    const auto slot = static_cast<std::size_t>(i);
    // Each source owns one buffer: refilling it needs the source stopped and the buffer detached.
    alSourceStop(d.sources[slot]);
    alSourcei(d.sources[slot], AL_BUFFER, 0);
    // OpenAL copies the samples, so the clip need not outlive this call.
    alBufferData(d.buffers[slot], AL_FORMAT_MONO16, clip.samples.data(),
                 static_cast<ALsizei>(clip.samples.size() * sizeof(std::int16_t)), clip.sampleRate);
    alSourcei(d.sources[slot], AL_BUFFER, static_cast<ALint>(d.buffers[slot]));
    alSourcef(d.sources[slot], AL_GAIN, volume);
    alSourcePlay(d.sources[slot]);
    // Incremented before use: the first play is stamped 1, and 0 means never started.
    d.startedAt[slot] = ++d.plays;
}

}  // namespace engine
