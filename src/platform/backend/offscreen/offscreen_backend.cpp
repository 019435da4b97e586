// The headless backend with eyes: simulated time, no devices, and the GLES 3 renderer on an
// offscreen EGL context. It draws only when asked, so a long autoplay costs no drawing.

#include <memory>
#include <string>

#include "platform/ads/ads.h"
#include "platform/audio/audio.h"
#include "platform/backend/backend.h"
#include "platform/backend/gles3/offscreen_context.h"
#include "platform/backend/renderer.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs_backend.h"

namespace engine {
namespace {

class OffscreenBackend final : public Backend {
public:
    ~OffscreenBackend() override {
        renderer_.reset();  // its GL objects go while the context is current
        context_.reset();
    }

    bool Init(const BackendConfig& config) override {
        std::string error;
        context_ = OffscreenContext::Create(config.width, config.height, &error);
        if (context_ == nullptr) {
            Debug::LogError("offscreen: " + error);
            return false;
        }
        if (!headless_->Init(config)) return false;
        renderer_ = CreateGles3Renderer();
        return true;
    }
    const char* Name() const override { return "offscreen"; }

    AudioBackend& Audio() override { return headless_->Audio(); }
    std::unique_ptr<PrefsBackend> CreatePrefsStorage() override { return headless_->CreatePrefsStorage(); }
    AdsSdk& Ads() override { return headless_->Ads(); }
    double Now() const override { return headless_->Now(); }
    Renderer* GetRenderer() override { return renderer_.get(); }

    bool PumpEvents(Engine& engine) override { return headless_->PumpEvents(engine); }
    void Run(Engine& engine, const FrameCallback& onFrame) override { headless_->Run(engine, onFrame); }

private:
    std::unique_ptr<Backend> headless_ = CreateHeadlessBackend();
    std::unique_ptr<OffscreenContext> context_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace

std::unique_ptr<Backend> CreateOffscreenBackend() {
    return std::make_unique<OffscreenBackend>();
}

}  // namespace engine
