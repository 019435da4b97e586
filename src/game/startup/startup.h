#pragma once
// The start-up behaviour that lives for the whole process: it records whether the device speaks
// Chinese, starts the advertising SDK, opens the menu 1.5 s after the start, and then runs the
// advertising scheduler, which serves the request flags other scenes raise, one per idle frame.
//
// Scenes never call the SDK. SDK events reach this behaviour on the main thread only: the SDK
// contract posts them through the main-thread executor, which the engine drains at the start of
// a frame, and an event that arrives on another thread all the same is posted there by the
// listener.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/ads.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "game/context/game_context.h"

class Startup : public engine::Behaviour {
public:
    explicit Startup(GameContext& context) : context_(context) {}

    // reward status codes
    static constexpr int kRewardNone = 0;
    static constexpr int kRewardLoaded = 1;
    static constexpr int kRewardOpened = 2;
    static constexpr int kRewardClosed = 3;
    static constexpr int kRewardFailed = 4;
    static constexpr int kRewardFailedToShow = 104;

    std::shared_ptr<engine::BannerAd> bannerAd;
    std::shared_ptr<engine::InterstitialAd> interstitialAd;
    std::shared_ptr<engine::RewardedAd> rewardedAd;

    // listener lists, notified by the banner and interstitial events
    engine::AdEvent<> adLoaded;
    engine::AdEvent<std::string_view> adFailedToLoad;
    engine::AdEvent<> adOpening;
    engine::AdEvent<> adClosed;
    engine::AdEvent<> adLeavingApplication;

    float menuDelay = 1.5f;  ///< until the menu is loaded
    float stepDelay = 0.0f;  ///< delay of the step machine
    int currentStep = 0;     ///< step of the step machine; 0 idle

    /// Stand-ins drawn for an SDK that draws nothing itself (the simulated one); may stay empty.
    engine::NodeRef bannerPlaceholder;
    engine::NodeRef interstitialPlaceholder;

    // lifecycle
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // adverts
    void RequestBannerAd();
    void DestroyBannerAd();
    void RequestAndLoadInterstitialAd();
    void ShowInterstitialAd();
    void DestroyInterstitialAd();
    void RequestAndLoadRewardedAd();
    void ShowRewardedAd();

    // rewarded-advert events
    void OnRewardedLoaded();
    void OnRewardedFailedToLoad(std::string_view message);
    void OnRewardedOpening();
    void OnRewardedFailedToShow(std::string_view message);
    void OnRewardedClosed();
    void NoteReward(const std::string& what, int status);
    void OnRewardEarned(const engine::Reward& reward);

    /// The placeholder interstitial's close button.
    void OnButtonCloseAdvert();

    /// Whether the language named as the engine names it counts as Chinese.
    static bool IsChineseLanguage(std::string_view languageName);

private:
    void OpenMenu();
    engine::AdRequest CreateAdRequest() const;
    std::vector<std::string> TestDevices() const;
    void OnSdkInitialised(const engine::AdsInitStatus& status);
    void TakeRequest();
    void RunStepMachine();
    void ClearReward();
    void ShowPlaceholders();

    bool interstitialShowing_ = false;  // between the interstitial's opening and its close
    GameContext& context_;
};
