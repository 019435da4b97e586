#include "app/ads_setup.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/files/files.h"
#include "game/context/game_context.h"

namespace {

void ReadFile(const std::filesystem::path& file, AdsSettings& s) {
    // A regular file only: a folder or a FIFO in its place is named and passed over, never
    // waited on, and no reading error stops the game.
    const engine::FileText read = engine::Files::ReadWhole(file);
    if (!read.Read()) {
        if (!read.error.empty()) engine::Log::Warning("ads", read.error + "; it is ignored");
        return;
    }
    const auto json = nlohmann::json::parse(read.text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Warning("ads", file.string() + " is not a JSON object; it is ignored");
        return;
    }
    const auto take = [&json](const char* key, std::string& out) {
        const auto it = json.find(key);
        if (it != json.end() && it->is_string()) out = it->get<std::string>();
    };
    take("app_id", s.appId);
    take("banner_id", s.bannerId);
    take("interstitial_id", s.interstitialId);
    take("rewarded_id", s.rewardedId);
    take("test_device_id", s.testDeviceId);
}

}  // namespace

AdsSettings ReadAdsSettings(const std::filesystem::path& configFile,
                            const std::function<const char*(const char*)>& env) {
    AdsSettings s;
    ReadFile(configFile, s);
    const auto take = [&env](const char* name, std::string& out) {
        const char* v = env(name);
        if (v != nullptr && *v != '\0') out = v;
    };
    take("ORBIT_ADS_APP_ID", s.appId);
    take("ORBIT_ADS_BANNER_ID", s.bannerId);
    take("ORBIT_ADS_INTERSTITIAL_ID", s.interstitialId);
    take("ORBIT_ADS_REWARDED_ID", s.rewardedId);
    take("ORBIT_ADS_TEST_DEVICE_ID", s.testDeviceId);
    return s;
}

void SetUpAds(GameContext& context, const CommandLine& options, const std::filesystem::path& prefsPath) {
    const AdsSettings s =
        ReadAdsSettings(prefsPath.parent_path() / "ads.json", [](const char* name) { return std::getenv(name); });
    context.ads.appId = s.appId;
    context.ads.bannerId = s.bannerId;
    context.ads.interstitialId = s.interstitialId;
    context.ads.rewardedId = s.rewardedId;
    context.ads.testDeviceId = s.testDeviceId;
    // The backend brings the SDK (InstallBackend makes it current): NullAds, or SimulatedAds
    // for --ads demo.
    if (options.ads != "demo") {
        if (!s.bannerId.empty() || !s.interstitialId.empty())
            engine::Log::Warning("ads", "identifiers are set, but this build has no advertising SDK; adverts stay off");
        return;
    }
    // The simulated SDK refuses empty units; its stand-in units name no real account.
    if (context.ads.bannerId.empty()) context.ads.bannerId = "simulated-banner";
    if (context.ads.interstitialId.empty()) context.ads.interstitialId = "simulated-interstitial";
    engine::Log::Info("ads", "simulated adverts (demo)");
}
