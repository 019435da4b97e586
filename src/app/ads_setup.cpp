#include "app/ads_setup.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "startup/start_script.h"

namespace {

void ReadFile(const std::filesystem::path& file, AdsSettings& s) {
    std::ifstream in(file);
    if (!in) return;
    const auto json = nlohmann::json::parse(in, nullptr, false);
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

void SetUpAds(const CommandLine& options, const std::filesystem::path& prefsPath) {
    const AdsSettings s =
        ReadAdsSettings(prefsPath.parent_path() / "ads.json", [](const char* name) { return std::getenv(name); });
    StartScript::AD_APP_ID = s.appId;
    StartScript::AD_BANNER_ID = s.bannerId;
    StartScript::AD_INTER_ID = s.interstitialId;
    StartScript::AD_REWARD_ID = s.rewardedId;
    StartScript::TEST_ID = s.testDeviceId;
    // The backend brings the SDK (InstallBackend makes it current): NullAds, or SimulatedAds
    // for --ads demo.
    if (options.ads != "demo") {
        if (!s.bannerId.empty() || !s.interstitialId.empty())
            engine::Log::Warning("ads", "identifiers are set, but this build has no advertising SDK; adverts stay off");
        return;
    }
    // The simulated SDK refuses empty units; its stand-in units name no real account.
    if (StartScript::AD_BANNER_ID.empty()) StartScript::AD_BANNER_ID = "simulated-banner";
    if (StartScript::AD_INTER_ID.empty()) StartScript::AD_INTER_ID = "simulated-interstitial";
    engine::Log::Info("ads", "simulated adverts (demo)");
}
