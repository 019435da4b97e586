#pragma once
// The contract every platform backend implements: headless, desktop (GLFW + GLES) and web.
// One file set per platform; CMake picks which are built.
//
// A backend gives the engine everything the platform provides — window and renderer (none when
// headless), input, clock, audio, preferences storage, advertising SDK — and owns the frame
// driver. main() picks a backend, installs it into the engine and hands the engine to Run:
//
//     auto backend = CreateHeadlessBackend();
//     if (!backend->Init(config)) return 1;
//     Engine eng;
//     InstallBackend(eng, *backend);
//     ... load the first scene ...
//     backend->Run(eng, [&](float dt) { player.Step(dt); return !done; });
//
// The desktop and headless drivers loop inside Run; the web driver registers a per-frame
// callback with the browser and never returns (the caller's stack, where the engine lives,
// stays as it is). Either way the game never owns the loop.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class AdsSdk;
class AudioBackend;
class Engine;
class HapticsBackend;
class PrefsBackend;
class Renderer;
enum class SimulatedAdsThreading;

/// What a backend is asked to provide; each backend uses the parts that apply to it.
struct BackendConfig {
    int width = 1080;  ///< window or framebuffer size in pixels
    int height = 1920;
    std::string title = "Orbit Pairs";
    float dt = 1.0f / 60.0f;          ///< headless: the simulated time of every frame, seconds
    int frames = -1;                  ///< frames Run drives before it returns; -1 has no limit
    std::filesystem::path prefsFile;  ///< where file-backed preferences live; empty: the default
    bool simulatedAds = false;        ///< SimulatedAds (--ads demo) instead of NullAds
};

/// Runs before every Engine::Tick with the frame time that tick will get (autoplay steps its
/// player here). Returning false stops the driver before that tick.
using FrameCallback = std::function<bool(float dt)>;

class Backend {
public:
    virtual ~Backend();

    /// Opens what the platform needs (window, context, audio device). False, after one error
    /// line, when it cannot; a missing audio device is not a failure (silence instead).
    virtual bool Init(const BackendConfig& config) = 0;
    virtual const char* Name() const = 0;

    // ---- services
    /// Where sounds go. Valid from construction to destruction.
    virtual AudioBackend& Audio() = 0;
    /// Where vibrations go; by default a NullHaptics (no motor). Valid from construction to
    /// destruction.
    virtual HapticsBackend& Haptics();
    /// A fresh preferences storage of this platform (file, localStorage, memory).
    virtual std::unique_ptr<PrefsBackend> CreatePrefsStorage() = 0;
    /// The advertising SDK of this platform. Valid from Init to destruction.
    virtual AdsSdk& Ads() = 0;
    /// Seconds of the backend's monotonic clock: real time on a device, simulated headless.
    virtual double Now() const = 0;
    /// What draws the world; nullptr when nothing is drawn (headless).
    virtual Renderer* GetRenderer() { return nullptr; }
    /// Makes the window `width` x `height` pixels, as a player dragging its edge would (the
    /// screen follows when the window says it has changed). Without a window the screen takes
    /// the size at once.
    virtual void ResizeWindow(int width, int height);

    // ---- frames
    /// Feeds the events that arrived since the last call into the engine's next input snapshot
    /// and lets an SDK without a thread of its own deliver what is due. False when the user
    /// asked to quit.
    virtual bool PumpEvents(Engine& engine) = 0;
    /// Drives frames — pump events, `onFrame`, Engine::Tick, draw — until `onFrame` returns false,
    /// the frame limit is reached or the user quits; then writes the preferences. The web
    /// driver never returns: the browser's animation frames call it from then on.
    virtual void Run(Engine& engine, const FrameCallback& onFrame) = 0;
    /// The signal (SIGINT, SIGTERM) that ended the last Run early, after the game was paused
    /// and saved; 0 when none did (or the backend does not say).
    virtual int StopSignal() const { return 0; }
};

// ---- shared by the backends

/// Preferences in a JSON file: config.prefsFile, or the default path when that is empty.
std::unique_ptr<PrefsBackend> CreateFilePrefs(const BackendConfig& config);

/// Routes the engine's audio, vibration, preferences and adverts to `backend`: makes its audio,
/// haptics and SDK current, loads the preferences from its storage and saves them at the end
/// of every frame that changed them. The backend must outlive the engine's use of them;
/// destroying it puts the default audio, haptics and SDK back.
void InstallBackend(Engine& engine, Backend& backend);

/// No window, no GL: tests, autoplay and CI. Time is simulated: each frame is config.dt.
std::unique_ptr<Backend> CreateHeadlessBackend();
/// Headless time and devices with the real renderer drawing into an offscreen framebuffer of
/// config.width x config.height (EGL's surfaceless platform): screenshots, render tests and the
/// game without a display. Draws only when asked (GetRenderer()). Init fails when no EGL display
/// can be had.
std::unique_ptr<Backend> CreateOffscreenBackend();
/// The desktop: a GLFW window with OpenGL ES 3.0 through EGL, OpenAL, real time. Init fails
/// when no window can be opened (no display).
std::unique_ptr<Backend> CreateGlfwGlesBackend();
/// The browser (emscripten builds only): WebGL 2 on the page's canvas, touch and mouse from the
/// HTML5 events, localStorage, Web Audio through OpenAL. Run never returns: the browser's
/// animation frames drive the game. Init fails, and the page says so, without WebGL 2.
std::unique_ptr<Backend> CreateWebBackend();

}  // namespace engine
