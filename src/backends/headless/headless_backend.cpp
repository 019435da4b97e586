// No window, no GL, no device: tests, autoplay and CI. Time is simulated, so a run is the same
// on a loaded machine as on an idle one. SIGINT and SIGTERM end the run as a closed window
// does: the game is paused (which keeps the game in progress) and the preferences are saved.

#include <csignal>
#include <memory>
#include <string>

#include "backends/ads/simulated_ads.h"
#include "engine/ads/null_ads.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/runtime/backend.h"
#include "engine/runtime/engine.h"
#include "engine/store/prefs_store.h"

namespace engine {
namespace {

// Set by SIGINT or SIGTERM; the frame loop reads it. Nothing else is safe in a handler.
volatile std::sig_atomic_t g_stopSignal = 0;

void RequestStop(int signal) {
    g_stopSignal = signal;
}

void RestoreSignals() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

class HeadlessBackend final : public Backend {
public:
    ~HeadlessBackend() override {
        if (handlingSignals_) RestoreSignals();
    }

    bool Init(const BackendConfig& config) override {
        config_ = config;
        g_stopSignal = 0;
        std::signal(SIGINT, RequestStop);
        std::signal(SIGTERM, RequestStop);
        handlingSignals_ = true;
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
        return g_stopSignal == 0;
    }

    void Run(Engine& engine, const FrameCallback& onFrame) override {
        for (int frame = 0; config_.frames < 0 || frame < config_.frames; ++frame) {
            if (!PumpEvents(engine)) break;
            if (onFrame && !onFrame(config_.dt)) break;
            engine.Tick(config_.dt);
            engine.Stats().Add(engine.DecideDraw(nullptr).Draw(), 0.0);  // draws nothing itself
            now_ += config_.dt;
        }
        stopSignal_ = g_stopSignal;
        if (stopSignal_ != 0) {
            // A second signal ends the process at once, should the save below hang.
            RestoreSignals();
            handlingSignals_ = false;
            Log::Info("headless",
                      std::string(stopSignal_ == SIGINT ? "SIGINT" : "SIGTERM") + ": saving, then stopping");
            engine.SetPaused(true);  // as a window losing focus: the game in progress is kept
        }
        PrefsStore::Save();
    }
    int StopSignal() const override { return stopSignal_; }

private:
    BackendConfig config_;
    NullAudio audio_;
    std::unique_ptr<AdsSdk> ads_ = std::make_unique<NullAds>();
    double now_ = 0.0;
    bool handlingSignals_ = false;
    int stopSignal_ = 0;
};

}  // namespace

std::unique_ptr<Backend> CreateHeadlessBackend() {
    return std::make_unique<HeadlessBackend>();
}

}  // namespace engine
