// The headless backend with eyes: simulated time, no devices, and the GLES 3 renderer on an
// offscreen EGL context. It draws only when asked, so a long autoplay costs no drawing.
//
// Loading the driver and making the context takes tens of milliseconds, so a thread does it
// while the game builds its assets; the first use of the renderer waits for it and takes the
// context over.

#include <memory>
#include <string>
#include <thread>

#include "backends/gles3/offscreen_context.h"
#include "engine/ads/ads.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/runtime/backend.h"
#include "engine/store/prefs_backend.h"

namespace engine {
namespace {

class OffscreenBackend final : public Backend {
public:
    ~OffscreenBackend() override {
        if (starter_.joinable()) starter_.join();
        if (context_ != nullptr && renderer_ != nullptr) context_->MakeCurrent();
        renderer_.reset();  // its GL objects go while the context is current
        context_.reset();
    }

    bool Init(const BackendConfig& config) override {
        if (!OffscreenContext::Available()) {
            Log::Error("offscreen", "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)");
            return false;
        }
        if (!headless_->Init(config)) return false;
        starter_ = std::thread([this, w = config.width, h = config.height] {
            context_ = OffscreenContext::Create(w, h, &error_);
            if (context_ == nullptr) return;
            renderer_ = CreateGles3Renderer({.targetKeepsPixels = true});  // its framebuffer is its own
            WarmUpGles3Renderer(*renderer_, w, h);
            context_->ReleaseCurrent();
        });
        return true;
    }
    const char* Name() const override { return "offscreen"; }

    AudioBackend& Audio() override { return headless_->Audio(); }
    std::unique_ptr<PrefsBackend> CreatePrefsStorage() override { return headless_->CreatePrefsStorage(); }
    AdsSdk& Ads() override { return headless_->Ads(); }
    double Now() const override { return headless_->Now(); }
    Renderer* GetRenderer() override {
        if (starter_.joinable()) {
            starter_.join();
            if (context_ == nullptr || !context_->MakeCurrent()) {
                Log::Error("offscreen", (error_.empty() ? std::string("the context cannot be used") : error_));
                renderer_.reset();  // nothing of it was made on a context (or the context is gone)
                context_.reset();
            }
        }
        // The framebuffer follows the screen (a scripted resize).
        if (renderer_ != nullptr && (context_->Width() != Screen::width || context_->Height() != Screen::height) &&
            !context_->Resize(Screen::width, Screen::height))
            Log::Error("offscreen", "cannot make a " + std::to_string(Screen::width) + "x" +
                                        std::to_string(Screen::height) + " framebuffer");
        return renderer_.get();
    }

    bool PumpEvents(Engine& engine) override { return headless_->PumpEvents(engine); }
    void Run(Engine& engine, const FrameCallback& onFrame) override { headless_->Run(engine, onFrame); }
    int StopSignal() const override { return headless_->StopSignal(); }

private:
    std::unique_ptr<Backend> headless_ = CreateHeadlessBackend();
    std::thread starter_;
    std::unique_ptr<OffscreenContext> context_;  // written by starter_ until it is joined
    std::string error_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace

std::unique_ptr<Backend> CreateOffscreenBackend() {
    return std::make_unique<OffscreenBackend>();
}

}  // namespace engine
