#pragma once
// The start-up record: the language flag and the advertising request flags that scenes raise
// and the scheduler takes, the reward record, and the advertising identifiers (configuration,
// set by the front end; empty means none). StartScript derives from it.

#include <string>

struct StartScriptState {
    static inline bool LangZhFlag = false;
    static inline bool InterstitialShowFlag = false;
    static inline bool InterstitialReloadFlag = false;
    static inline bool InterstitialCloseFlag = false;
    static inline bool BannerViewReloadFlag = false;
    static inline bool BannerViewCloseFlag = false;
    static inline bool RewarShowFlag = false;
    static inline bool RewarReloadFlag = false;
    static inline bool RewarCloseFlag = false;

    // reward record: the last rewarded-advert event and what it granted
    static inline int RewardStatus = 0;
    static inline std::string RewardType;
    static inline double RewardAmount = 0.0;
    static inline bool GetRewardAmountFlag = false;

    // advertising identifiers
    static inline std::string AD_APP_ID;
    static inline std::string AD_BANNER_ID;
    static inline std::string AD_INTER_ID;
    static inline std::string AD_REWARD_ID;
    static inline std::string TEST_ID;

    static void Reset();
};
