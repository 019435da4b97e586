// No window, no GL, no device: tests, autoplay and CI. Time is simulated, so a run is the same
// on a loaded machine as on an idle one.

#include <memory>

#include "backends/ads/simulated_ads.h"
#include "engine/ads/null_ads.h"
#include "engine/audio/audio.h"
#include "engine/render/screen.h"
#include "engine/runtime/backend.h"
#include "engine/runtime/engine.h"
#include "engine/store/prefs_store.h"

namespace engine {
namespace {

class HeadlessBackend final : public Backend {
public:
    bool Init(const BackendConfig& config) override {
        config_ = config;
        if (!(config_.dt > 0.0f)) config_.dt = 1.0f / 60.0f;
        Screen::width = config.width;
        Screen::height = config.height;
        // No threads of its own headless: adverts complete when the driver pumps the SDK.
        ads_ = CreateAdsSdk(config.simulatedAds, SimulatedAdsThreading::MainThread);
        return true;
    }
    const char* Name() const override { return "headless"; }

    AudioBackend& Audio() override { return audio_; }
    std::unique_ptr<PrefsBackend> CreatePrefsStorage() override { return CreateFilePrefs(config_); }
    AdsSdk& Ads() override { return *ads_; }
    double Now() const override { return now_; }

    bool PumpEvents(Engine&) override {
        ads_->Pump();
        return true;
    }

    void Run(Engine& engine, const FrameCallback& onFrame) override {
        for (int frame = 0; config_.frames < 0 || frame < config_.frames; ++frame) {
            if (!PumpEvents(engine)) break;
            if (onFrame && !onFrame(config_.dt)) break;
            engine.Tick(config_.dt);
            engine.Stats().Add(engine.DecideDraw(nullptr).Draw(), 0.0);  // draws nothing itself
            now_ += config_.dt;
        }
        PrefsStore::Save();
    }

private:
    BackendConfig config_;
    NullAudio audio_;
    std::unique_ptr<AdsSdk> ads_ = std::make_unique<NullAds>();
    double now_ = 0.0;
};

}  // namespace

std::unique_ptr<Backend> CreateHeadlessBackend() {
    return std::make_unique<HeadlessBackend>();
}

}  // namespace engine
