// The browser: WebGL 2 on the page's canvas through the shared GLES 3 renderer, OpenAL (Web
// Audio underneath), touch, mouse, wheel and keys from the HTML5 events, preferences in
// localStorage and the browser's clock. The browser owns the loop: every animation frame
// pumps, ticks and draws one frame.
//
// Index:
//   page glue
//   set-up
//   the browser's frames
//   canvas size and pausing
//   page events
//   entry point

#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "backends/ads/simulated_ads.h"
#include "backends/openal/openal_audio.h"
#include "backends/web/local_storage_prefs.h"
#include "backends/web/web_input.h"
#include "engine/ads/null_ads.h"
#include "engine/core/log.h"
#include "engine/haptics/haptics.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/runtime/backend.h"
#include "engine/runtime/engine.h"
#include "engine/store/prefs_store.h"

namespace engine {
// [SECTION] page glue
namespace {

constexpr float kMaxFrameSeconds = 0.1f;   // a stall (a background tab, a slow phone) is not replayed
constexpr float kIdleLookSeconds = 0.08f;  // how often a still picture is checked for a change
constexpr const char* kCanvas = "#canvas";
constexpr float kCssPixelsPerInch = 160.0f;  // a phone's CSS pixel is about 1/160 inch
constexpr int kSamples = 4;                  // multisampling: cube edges stay smooth on a phone

// Browsers start audio suspended until the user touches the page; each gesture until it runs
// asks OpenAL's audio contexts to resume.
// clang-format off
EM_JS(int, orbit_resume_audio, (), {
    var running = 1;
    if (typeof AL != "undefined" && AL.contexts) {
        for (var id in AL.contexts) {
            var c = AL.contexts[id];
            if (c && c.audioCtx && c.audioCtx.state != "running") {
                c.audioCtx.resume();
                running = 0;
            }
        }
    }
    return running;
});
// clang-format on

// The work of the last frames (ms of tick and draw, whether it drew) for the page's benchmark;
// the last 600 only.
// clang-format off
EM_JS(void, orbit_note_frame, (double ms, int drew), {
    var f = window.orbitFrames || (window.orbitFrames = []);
    f.push([ ms, drew ]);
    if (f.length > 600) f.shift();
});
// clang-format on

// What notches, rounded corners and home bars cover of the canvas, in CSS pixels (left, top,
// right, bottom): the device's env(safe-area-inset-*), read through the page's #insets, and
// whatever the visual viewport leaves out. Zero where the page does not say.
// clang-format off
EM_JS(void, orbit_read_insets, (double* out), {
    var canvas = Module.canvas;
    var box = canvas.getBoundingClientRect();
    var probe = document.getElementById("insets");
    var style = probe ? getComputedStyle(probe) : null;
    var env = function(side) { return style ? parseFloat(style["padding" + side]) || 0 : 0; };
    var view = window.visualViewport;
    var viewLeft = view ? view.offsetLeft : 0;
    var viewTop = view ? view.offsetTop : 0;
    var viewRight = view ? view.offsetLeft + view.width : window.innerWidth;
    var viewBottom = view ? view.offsetTop + view.height : window.innerHeight;
    var visibleLeft = Math.max(env("Left"), viewLeft);
    var visibleTop = Math.max(env("Top"), viewTop);
    var visibleRight = Math.min(window.innerWidth - env("Right"), viewRight);
    var visibleBottom = Math.min(window.innerHeight - env("Bottom"), viewBottom);
    var clamp = function(v, most) { return Math.min(Math.max(v, 0), most); };
    HEAPF64[(out >> 3) + 0] = clamp(visibleLeft - box.left, box.width / 2);
    HEAPF64[(out >> 3) + 1] = clamp(visibleTop - box.top, box.height / 2);
    HEAPF64[(out >> 3) + 2] = clamp(box.right - visibleRight, box.width / 2);
    HEAPF64[(out >> 3) + 3] = clamp(box.bottom - visibleBottom, box.height / 2);
});
// clang-format on

// The visual viewport, the screen's orientation and the device's insets can change without a
// window resize: their events, and a change of the canvas's or #insets's size, raise a flag that
// each frame takes.
// clang-format off
EM_JS(void, orbit_watch_viewport, (), {
    var raise = function() { Module.orbitViewportMoved = true; };
    if (window.ResizeObserver) {
        var observer = new ResizeObserver(raise);
        observer.observe(Module.canvas);
        var probe = document.getElementById("insets");
        if (probe) observer.observe(probe, { box: "border-box" });
    }
    if (window.visualViewport) {
        window.visualViewport.addEventListener("resize", raise);
        window.visualViewport.addEventListener("scroll", raise);
    }
    if (window.screen && screen.orientation && screen.orientation.addEventListener)
        screen.orientation.addEventListener("change", raise);
});
EM_JS(int, orbit_viewport_moved, (), {
    var moved = Module.orbitViewportMoved ? 1 : 0;
    Module.orbitViewportMoved = false;
    return moved;
});
// clang-format on

// Tells the page the game cannot run here; the page shows the message instead of the canvas.
// clang-format off
EM_JS(void, orbit_show_failure, (const char* message), {
    if (typeof window.orbitFail == "function") window.orbitFail(UTF8ToString(message));
});
// clang-format on

// The page's vibration: navigator.vibrate where the browser has it (phones, not iOS Safari).
// clang-format off
EM_JS(int, orbit_can_vibrate, (), {
    return typeof navigator != "undefined" && typeof navigator.vibrate == "function" ? 1 : 0;
});
EM_JS(void, orbit_vibrate, (int ms), {
    if (typeof navigator != "undefined" && typeof navigator.vibrate == "function") navigator.vibrate(ms);
});
// clang-format on

class WebHaptics final : public HapticsBackend {
public:
    bool CanVibrate() const override { return orbit_can_vibrate() != 0; }
    void Vibrate(int milliseconds) override {
        if (milliseconds > 0) orbit_vibrate(milliseconds);
    }
};

class WebBackend final : public Backend {
public:
    // [SECTION] set-up
    ~WebBackend() override {
        renderer_.reset();
        if (context_ > 0) emscripten_webgl_destroy_context(context_);
    }

    bool Init(const BackendConfig& config) override {
        config_ = config;
        EmscriptenWebGLContextAttributes attributes;
        emscripten_webgl_init_context_attributes(&attributes);
        attributes.majorVersion = 2;
        attributes.minorVersion = 0;
        attributes.alpha = EM_FALSE;
        // The renderer draws into a multisampled framebuffer of its own and copies each frame
        // here: the canvas needs no depth and no multisampling.
        attributes.depth = EM_FALSE;
        attributes.antialias = EM_FALSE;
        attributes.premultipliedAlpha = EM_FALSE;
        attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
        context_ = emscripten_webgl_create_context(kCanvas, &attributes);
        if (context_ <= 0) {
            Log::Error("web", "this browser gives no WebGL 2 context");
            orbit_show_failure("This browser cannot show the game: it has no WebGL 2.");
            return false;
        }
        emscripten_webgl_make_context_current(context_);
        SyncSize();
        Log::Info("web", "WebGL 2 on a " + std::to_string(Screen::width) + "x" + std::to_string(Screen::height) +
                             " canvas, " + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
        renderer_ = CreateGles3Renderer({.samples = kSamples});
        audio_.Open();
        ads_ = CreateAdsSdk(config.simulatedAds, SimulatedAdsThreading::MainThread);
        return true;
    }
    const char* Name() const override { return "web"; }

    AudioBackend& Audio() override { return audio_; }
    HapticsBackend& Haptics() override { return haptics_; }
    std::unique_ptr<PrefsBackend> CreatePrefsStorage() override { return std::make_unique<LocalStoragePrefs>(); }
    AdsSdk& Ads() override { return *ads_; }
    double Now() const override { return emscripten_get_now() / 1000.0; }
    Renderer* GetRenderer() override { return renderer_.get(); }

    // [SECTION] the browser's frames
    bool PumpEvents(Engine& engine) override {
        Attach(engine);  // the page's events reach the input as they come
        ads_->Pump();
        return true;
    }

    // Never returns: the browser calls Frame from its animation frames, and the caller's stack
    // (where the engine lives) stays as it is.
    void Run(Engine& engine, const FrameCallback& onFrame) override {
        Attach(engine);
        onFrame_ = onFrame;
        start_ = Now();
        last_ = start_;
        emscripten_set_main_loop_arg(&WebBackend::FrameThunk, this, 0, 1);
    }

private:
    static void FrameThunk(void* self) { static_cast<WebBackend*>(self)->Frame(); }

    void Frame() {
        if (stopped_) return;
        Engine& engine = *engine_;
        PumpEvents(engine);
        if (orbit_viewport_moved() != 0) resized_ = true;
        if (resized_) SyncSize();
        if (input_->EventCount() != lastEvents_) Redraw::Request(Redraw::kInput);
        lastEvents_ = input_->EventCount();
        const double now = Now();
        const float dt = std::clamp(static_cast<float>(now - last_), 0.0f, kMaxFrameSeconds);
        last_ = now;
        if (onFrame_ && !onFrame_(dt)) {
            // The game asked to stop: the page stays, still, with everything written.
            stopped_ = true;
            Pause(true);
            emscripten_cancel_main_loop();
            return;
        }
        const double tickStart = Now();  // the frame's figure: the tick to the end of drawing
        engine.Tick(dt, now - start_);
        // The browser calls at the display's rate: with nothing asked for, the picture is looked
        // at only as often as the desktop's idle loop looks.
        const bool draw = engine.DecideDraw(renderer_.get(), kIdleLookSeconds).Draw();
        if (draw) renderer_->Draw(engine, Screen::width, Screen::height);
        // The GL commands are only queued here; the browser runs them after the frame, so this
        // is the CPU's share (SwiftShader's rasterising shows in the animation-frame interval).
        const double ms = (Now() - tickStart) * 1000.0;
        engine.Stats().Add(draw, ms);
        orbit_note_frame(ms, draw ? 1 : 0);
        input_->EndFrame();  // a held release counts as input of the next frame
    }

    // [SECTION] canvas size and pausing
    // The canvas follows the page (CSS size) at the device's pixel ratio; the safe area is in
    // the same device pixels.
    void SyncSize() {
        resized_ = false;
        double cssWidth = 0.0;
        double cssHeight = 0.0;
        emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
        const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
        const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
        const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
        // Setting the size, even to the same, makes the drawing buffer again (the page made it
        // at this size already, and a resize event may change nothing).
        int canvasWidth = 0;
        int canvasHeight = 0;
        emscripten_get_canvas_element_size(kCanvas, &canvasWidth, &canvasHeight);
        if (canvasWidth != width || canvasHeight != height) emscripten_set_canvas_element_size(kCanvas, width, height);
        Screen::width = width;
        Screen::height = height;
        Screen::dpi = kCssPixelsPerInch * static_cast<float>(ratio);
        double insets[4] = {};
        orbit_read_insets(insets);
        const auto devicePixels = [ratio](double css) { return static_cast<float>(std::round(css * ratio)); };
        Screen::safeArea = {devicePixels(insets[0]), devicePixels(insets[1]), devicePixels(insets[2]),
                            devicePixels(insets[3])};
        if (input_) input_->SetSizes(cssWidth, cssHeight, width, height);
        Redraw::Request(Redraw::kWindow);  // a resized canvas is cleared: draw it again
    }

    void Pause(bool paused) {
        if (engine_ == nullptr || paused == paused_) return;
        paused_ = paused;
        engine_->SetPaused(paused);
        // A hidden page may never run another frame (the tab is closed): write now.
        if (paused) PrefsStore::Save();
        last_ = Now();  // the time away is not a frame
        if (!paused) Redraw::Request(Redraw::kWindow);
    }

    // [SECTION] page events
    void Attach(Engine& engine) {
        if (engine_ == &engine) return;
        engine_ = &engine;
        input_ = std::make_unique<WebInput>(engine.GetInput());
        SyncSize();

        emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &WebBackend::OnTouch);
        emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &WebBackend::OnTouch);
        emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &WebBackend::OnTouch);
        emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &WebBackend::OnTouch);
        emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &WebBackend::OnMouse);
        // Moves and releases outside the canvas still belong to a drag that began on it.
        emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebBackend::OnMouse);
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebBackend::OnMouse);
        emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, &WebBackend::OnWheel);
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebBackend::OnKey);
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebBackend::OnResize);
        emscripten_set_orientationchange_callback(this, EM_TRUE, &WebBackend::OnOrientation);
        orbit_watch_viewport();
        emscripten_set_visibilitychange_callback(this, EM_TRUE, &WebBackend::OnVisibility);
        emscripten_set_beforeunload_callback(this, &WebBackend::OnUnload);
    }

    void GestureEnded() {
        if (!audioRunning_) audioRunning_ = orbit_resume_audio() != 0;
    }

    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
        auto& self = *static_cast<WebBackend*>(data);
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            const auto id = static_cast<int>(t.identifier);
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
                self.input_->TouchStart(id, t.clientX, t.clientY);
            else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
                self.input_->TouchMove(id, t.clientX, t.clientY);
            else
                self.input_->TouchEnd(id, t.clientX, t.clientY, type == EMSCRIPTEN_EVENT_TOUCHCANCEL);
        }
        if (type == EMSCRIPTEN_EVENT_TOUCHEND) self.GestureEnded();
        return EM_TRUE;  // no scrolling, no zooming of the page, no mouse events made up from touches
    }

    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
        auto& self = *static_cast<WebBackend*>(data);
        if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
            self.input_->MouseMove(e->clientX, e->clientY);
            return EM_FALSE;
        }
        if (e->button != 0) return EM_FALSE;
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
            self.input_->MouseDown(e->clientX, e->clientY);
        } else {
            self.input_->MouseUp(e->clientX, e->clientY);
            self.GestureEnded();
        }
        return EM_TRUE;
    }

    static EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* data) {
        // One wheel notch is about 100 CSS pixels, 3 lines or a page, by the browser's unit.
        double steps = e->deltaY / 100.0;
        if (e->deltaMode == DOM_DELTA_LINE) steps = e->deltaY / 3.0;
        if (e->deltaMode == DOM_DELTA_PAGE) steps = e->deltaY;
        static_cast<WebBackend*>(data)->input_->Wheel(steps);
        return EM_TRUE;
    }

    static EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void* data) {
        auto& self = *static_cast<WebBackend*>(data);
        // The browser keeps its shortcuts, all but Ctrl+Z (Cmd+Z), which is the game's undo.
        if (e->altKey) return EM_FALSE;
        const std::string_view key(e->key);
        const bool control = e->ctrlKey || e->metaKey;
        if (control && key != "z" && key != "Z") return EM_FALSE;
        const unsigned modifiers = (e->shiftKey ? kModifierShift : 0u) | (control ? kModifierCtrl : 0u);
        const bool used = self.input_->Key(key, modifiers);
        self.GestureEnded();
        return used ? EM_TRUE : EM_FALSE;
    }

    static EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* data) {
        static_cast<WebBackend*>(data)->resized_ = true;
        return EM_FALSE;
    }

    static EM_BOOL OnOrientation(int, const EmscriptenOrientationChangeEvent*, void* data) {
        static_cast<WebBackend*>(data)->resized_ = true;
        return EM_FALSE;
    }

    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
        static_cast<WebBackend*>(data)->Pause(e->hidden != 0);
        return EM_FALSE;
    }

    static const char* OnUnload(int, const void*, void* data) {
        static_cast<WebBackend*>(data)->Pause(true);
        return nullptr;  // no "leave this page?" question
    }

    BackendConfig config_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    std::unique_ptr<Renderer> renderer_;
    OpenAlAudio audio_;
    WebHaptics haptics_;
    std::unique_ptr<AdsSdk> ads_ = std::make_unique<NullAds>();
    Engine* engine_ = nullptr;
    std::unique_ptr<WebInput> input_;
    FrameCallback onFrame_;
    double start_ = 0.0;
    double last_ = 0.0;
    bool resized_ = false;
    bool paused_ = false;
    bool stopped_ = false;
    bool audioRunning_ = false;
    std::uint64_t lastEvents_ = 0;
};

}  // namespace

// [SECTION] entry point
std::unique_ptr<Backend> CreateWebBackend() {
    return std::make_unique<WebBackend>();
}

}  // namespace engine
