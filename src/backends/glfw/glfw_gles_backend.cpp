// The desktop: a GLFW window with an OpenGL ES 3.0 context through EGL, OpenAL sound, the
// preferences in a JSON file and real time. The driver ticks the game with the real frame time,
// draws the frames the engine says need it (Engine::DecideDraw), never faster than the display,
// and sleeps in glfwWaitEventsTimeout while nothing moves, until an event, the next timed
// change or the idle look.

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_EGL
#include <GLFW/glfw3native.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "backends/ads/simulated_ads.h"
#include "backends/glfw/window_input.h"
#include "backends/openal/openal_audio.h"
#include "engine/ads/null_ads.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/runtime/backend.h"
#include "engine/runtime/engine.h"
#include "engine/store/prefs_backend.h"

namespace engine {
namespace {

constexpr float kMaxFrameSeconds = 0.1f;   // a stall (a dragged window, a busy machine) is not replayed
constexpr double kIdleWaitSeconds = 0.08;  // an idle loop still ticks this often, within the clamp
constexpr int kFallbackRefreshRate = 60;   // when the monitor does not say

// Set by SIGINT or SIGTERM: the run ends like a closed window (the game saved, status 0).
volatile std::sig_atomic_t g_stopRequested = 0;

void RequestStop(int) {
    g_stopRequested = 1;
}

void LogGlfwError(int code, const char* description) {
    Log::Error("window", "GLFW error " + std::to_string(code) + ": " + (description != nullptr ? description : ""));
}

// Asks the window's swaps to keep the back buffer as drawn, so a frame need only draw what
// changed (a software driver does so for free); false where the driver cannot.
bool PreserveBackBuffer(GLFWwindow* window) {
    const EGLDisplay display = glfwGetEGLDisplay();
    const EGLSurface surface = glfwGetEGLSurface(window);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return false;
    const bool kept = eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) == EGL_TRUE;
    Log::Info("window", kept ? "swaps keep the back buffer" : "swaps lose the back buffer");
    return kept;
}

class GlfwGlesBackend final : public Backend {
public:
    ~GlfwGlesBackend() override {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        if (window_ != nullptr) {
            glfwMakeContextCurrent(window_);
            renderer_.reset();  // its GL objects go with the context
            glfwDestroyWindow(window_);
        }
        if (glfwStarted_) glfwTerminate();
    }

    bool Init(const BackendConfig& config) override {
        config_ = config;
        glfwSetErrorCallback(LogGlfwError);
        // The X input method would parse the locale's whole compose table (a third of the
        // start-up before the window maps). The game's one text field takes file names, which
        // need no compose sequences; a user's own XCOMPOSEFILE is left alone.
        setenv("XCOMPOSEFILE", "/dev/null", 0);
        if (glfwInit() == GLFW_FALSE) return false;
        glfwStarted_ = true;
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
        glfwWindowHint(GLFW_DEPTH_BITS, 24);
        window_ = glfwCreateWindow(config.width, config.height, config.title.c_str(), nullptr, nullptr);
        if (window_ == nullptr) return false;
        glfwMakeContextCurrent(window_);
        glfwSwapInterval(1);
        std::signal(SIGINT, RequestStop);
        std::signal(SIGTERM, RequestStop);
        int width = 0;
        int height = 0;
        glfwGetFramebufferSize(window_, &width, &height);
        Screen::width = width;
        Screen::height = height;
        Log::Info("window", std::to_string(config.width) + "x" + std::to_string(config.height) + " open, " +
                                reinterpret_cast<const char*>(glGetString(GL_VERSION)));

        if (const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor()); mode != nullptr) {
            if (mode->refreshRate > 0) refreshRate_ = mode->refreshRate;
            int widthMm = 0;
            glfwGetMonitorPhysicalSize(glfwGetPrimaryMonitor(), &widthMm, nullptr);
            if (widthMm > 0) Screen::dpi = static_cast<float>(mode->width) / (static_cast<float>(widthMm) / 25.4f);
        }
        renderer_ = CreateGles3Renderer({.targetKeepsPixels = PreserveBackBuffer(window_)});
        audio_.Open();
        ads_ = CreateAdsSdk(config.simulatedAds, SimulatedAdsThreading::Worker);
        return true;
    }
    const char* Name() const override { return "glfw_gles"; }

    // ---- services
    AudioBackend& Audio() override { return audio_; }
    std::unique_ptr<PrefsBackend> CreatePrefsStorage() override { return CreateFilePrefs(config_); }
    AdsSdk& Ads() override { return *ads_; }
    double Now() const override { return glfwGetTime(); }
    Renderer* GetRenderer() override { return renderer_.get(); }
    void ResizeWindow(int width, int height) override {
        // Asked in pixels of the framebuffer; the window counts in screen coordinates.
        int windowWidth = 0;
        int framebufferWidth = 0;
        glfwGetWindowSize(window_, &windowWidth, nullptr);
        glfwGetFramebufferSize(window_, &framebufferWidth, nullptr);
        const double scale =
            windowWidth > 0 && framebufferWidth > 0 ? static_cast<double>(framebufferWidth) / windowWidth : 1.0;
        glfwSetWindowSize(window_, static_cast<int>(width / scale), static_cast<int>(height / scale));
    }

    // ---- frames
    bool PumpEvents(Engine& engine) override { return Pump(engine, 0.0); }

    void Run(Engine& engine, const FrameCallback& onFrame) override {
        Attach(engine);
        const double start = Now();
        double last = start;
        DrawDecision previous;
        Redraw::Request(Redraw::kWindow);  // the window's first picture
        for (int frame = 0; config_.frames < 0 || frame < config_.frames; ++frame) {
            // Nothing moves: sleep until an event, the next timed change or the idle look.
            const double wait =
                frame == 0 || previous.KeepGoing() ? 0.0 : std::min<double>(kIdleWaitSeconds, previous.wakeIn);
            if (!Pump(engine, wait)) break;
            if (input_->EventCount() != lastEvents_) Redraw::Request(Redraw::kInput);
            lastEvents_ = input_->EventCount();
            const double frameStart = Now();
            const float dt = std::clamp(static_cast<float>(frameStart - last), 0.0f, kMaxFrameSeconds);
            last = frameStart;
            if (onFrame && !onFrame(dt)) break;
            const double tickStart = Now();  // the frame's figure: the tick to the swap
            engine.Tick(dt, frameStart - start);

            int width = 0;
            int height = 0;
            glfwGetFramebufferSize(window_, &width, &height);  // 0 x 0 while iconified
            const bool shown = renderer_ != nullptr && width > 0 && height > 0;
            previous = engine.DecideDraw(shown ? renderer_.get() : nullptr);
            if (previous.Draw()) {
                renderer_->Draw(engine, width, height);
                glfwSwapBuffers(window_);
                engine.Stats().Add(true, (Now() - tickStart) * 1000.0);
                PaceToDisplay(frameStart);
            } else {
                engine.Stats().Add(false, 0.0);
            }
        }
        lifecycle_->OnClose();
    }

private:
    // Polls the window's events, or sleeps until one comes, at most `wait` seconds.
    bool Pump(Engine& engine, double wait) {
        Attach(engine);
        input_->BeginPump();
        if (wait > 0.0)
            glfwWaitEventsTimeout(wait);
        else
            glfwPollEvents();
        ads_->Pump();
        return glfwWindowShouldClose(window_) == GLFW_FALSE && g_stopRequested == 0;
    }

    // Points the window's callbacks at `engine` (once: the game has one engine).
    void Attach(Engine& engine) {
        if (engine_ == &engine) return;
        engine_ = &engine;
        input_ = std::make_unique<WindowInput>(engine.GetInput());
        lifecycle_ = std::make_unique<WindowLifecycle>(engine);
        glfwSetWindowUserPointer(window_, this);
        SyncSizes();
        double x = 0.0;
        double y = 0.0;
        glfwGetCursorPos(window_, &x, &y);
        input_->PlacePointer(x, y);

        glfwSetCursorPosCallback(window_, [](GLFWwindow* w, double x, double y) { Self(w).input_->OnCursorPos(x, y); });
        glfwSetMouseButtonCallback(window_, [](GLFWwindow* w, int button, int action, int) {
            double x = 0.0;
            double y = 0.0;
            glfwGetCursorPos(w, &x, &y);  // no motion may have come since the pointer entered
            Self(w).input_->OnCursorPos(x, y);
            Self(w).input_->OnMouseButton(button, action);
        });
        glfwSetScrollCallback(window_, [](GLFWwindow* w, double, double dy) { Self(w).input_->OnScroll(dy); });
        glfwSetKeyCallback(window_, [](GLFWwindow* w, int key, int, int action, int mods) {
            Self(w).input_->OnKey(key, action, mods);
        });
        glfwSetCharCallback(window_, [](GLFWwindow* w, unsigned int c) { Self(w).input_->OnChar(c); });
        glfwSetFramebufferSizeCallback(window_, [](GLFWwindow* w, int, int) { Self(w).SyncSizes(); });
        glfwSetWindowRefreshCallback(window_, [](GLFWwindow*) { Redraw::Request(Redraw::kWindow); });
        glfwSetWindowSizeCallback(window_, [](GLFWwindow* w, int, int) { Self(w).SyncSizes(); });
        glfwSetWindowFocusCallback(
            window_, [](GLFWwindow* w, int focused) { Self(w).lifecycle_->OnFocus(focused == GLFW_TRUE); });
        glfwSetWindowIconifyCallback(
            window_, [](GLFWwindow* w, int iconified) { Self(w).lifecycle_->OnIconify(iconified == GLFW_TRUE); });
    }

    static GlfwGlesBackend& Self(GLFWwindow* window) {
        return *static_cast<GlfwGlesBackend*>(glfwGetWindowUserPointer(window));
    }

    // The screen is the framebuffer; events come in window coordinates.
    void SyncSizes() {
        int windowWidth = 0;
        int windowHeight = 0;
        int width = 0;
        int height = 0;
        glfwGetWindowSize(window_, &windowWidth, &windowHeight);
        glfwGetFramebufferSize(window_, &width, &height);
        Redraw::Request(Redraw::kWindow);
        if (width > 0 && height > 0) {  // iconified windows report 0 x 0
            Screen::width = width;
            Screen::height = height;
        }
        input_->SetSizes(windowWidth, windowHeight, width, height);
    }

    // Sleeps out the rest of a display refresh when the swap did not wait for one (no vsync:
    // some drivers, virtual displays).
    void PaceToDisplay(double frameStart) const {
        const double period = 1.0 / static_cast<double>(refreshRate_);
        const double left = period - (Now() - frameStart);
        if (left > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }

    BackendConfig config_;
    bool glfwStarted_ = false;
    GLFWwindow* window_ = nullptr;
    int refreshRate_ = kFallbackRefreshRate;
    std::unique_ptr<Renderer> renderer_;
    OpenAlAudio audio_;
    std::unique_ptr<AdsSdk> ads_ = std::make_unique<NullAds>();
    Engine* engine_ = nullptr;
    std::unique_ptr<WindowInput> input_;
    std::unique_ptr<WindowLifecycle> lifecycle_;
    std::uint64_t lastEvents_ = 0;  // event count when the last frame began
};

}  // namespace

std::unique_ptr<Backend> CreateGlfwGlesBackend() {
    return std::make_unique<GlfwGlesBackend>();
}

}  // namespace engine
