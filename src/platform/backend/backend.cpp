/*
 * Makes a backend's audio, adverts and preference storage the ones in use, and picks the advert
 * SDK and preference file from the configuration. InstallBackend leaves the addresses it set in
 * g_installed, which the destructor reads to decide what to reset.
 */
#include "platform/backend/backend.h"

#include "platform/ads/ads.h"
#include "platform/ads/null_ads.h"
#include "platform/ads/simulated_ads.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/prefs/json_file_prefs.h"
#include "platform/prefs/prefs.h"

namespace engine {
namespace {
// What InstallBackend made current, so that destroying that backend can undo exactly that.
struct Installed {
    const Backend* backend = nullptr;
    const AudioBackend* audio = nullptr;
    const AdsSdk* ads = nullptr;
};
Installed g_installed;
}  // namespace

Backend::~Backend() {
    // A backend that was not the last one installed leaves the globals alone.
    if (g_installed.backend != this) return;
    // Only addresses are compared: the derived parts are already gone.
    if (&AudioBackend::Current() == g_installed.audio) AudioBackend::SetCurrent(nullptr);
    // An SDK made current after the install has another address and stays.
    if (&AdsSdk::Current() == g_installed.ads) AdsSdk::SetCurrent(nullptr);
    g_installed = {};
}

std::unique_ptr<AdsSdk> CreateAdsSdk(const BackendConfig& config, SimulatedAdsThreading threading) {
    if (config.simulatedAds)
        return std::make_unique<SimulatedAds>(MainThreadExecutor::Instance(), SimulatedAdsTiming{}, threading);
    return std::make_unique<NullAds>();
}

std::unique_ptr<PrefsBackend> CreateFilePrefs(const BackendConfig& config) {
    return std::make_unique<JsonFilePrefs>(config.prefsFile.empty() ? DefaultPrefsPath() : config.prefsFile);
}

void InstallBackend(Engine& engine, Backend& backend) {
    AudioBackend::SetCurrent(&backend.Audio());
    AdsSdk::SetCurrent(&backend.Ads());
    Prefs::UseBackend(backend.CreatePrefsStorage());
    g_installed = {&backend, &backend.Audio(), &backend.Ads()};
    // Preferences are saved at the end of a frame, not at each change.
    engine.AddEndOfFrameHook([] { Prefs::Save(); });
}

}  // namespace engine
