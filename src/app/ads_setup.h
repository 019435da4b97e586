#pragma once
// Which advertising SDK the game runs against, and its identifiers.
//
// The identifiers are configuration, never part of the program: the environment
// (ORBIT_ADS_APP_ID, ORBIT_ADS_BANNER_ID, ORBIT_ADS_INTERSTITIAL_ID, ORBIT_ADS_REWARDED_ID,
// ORBIT_ADS_TEST_DEVICE_ID) wins over "ads.json" beside the preferences file, an object with
// the keys "app_id", "banner_id", "interstitial_id", "rewarded_id" and "test_device_id".

#include <filesystem>
#include <functional>
#include <string>

#include "app/command_line.h"

struct GameContext;

struct AdsSettings {
    std::string appId;
    std::string bannerId;
    std::string interstitialId;
    std::string rewardedId;
    std::string testDeviceId;
};

/// Reads the settings from `configFile` (absent, damaged or not a regular file: nothing, with
/// one log line unless absent) and then from `env`, which answers a variable's value or null.
AdsSettings ReadAdsSettings(const std::filesystem::path& configFile,
                            const std::function<const char*(const char*)>& env);

/// Puts the identifiers into the scheduler's record (stand-in units for `--ads demo`). The SDK
/// itself comes with the backend: the simulated one for `--ads demo`, else one that shows and
/// fetches nothing.
void SetUpAds(GameContext& context, const CommandLine& options, const std::filesystem::path& prefsPath);
