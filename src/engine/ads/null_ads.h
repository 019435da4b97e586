#pragma once
// The default advertising SDK: no network, nothing is ever shown.

#include <memory>

#include "engine/ads/ads.h"
#include "engine/core/main_thread_executor.h"

namespace engine {

/// Ads backend of builds without adverts. Every Load answers with one onFailedToLoad
/// ("no ads in this build"), posted through the executor; nothing ever reports loaded, so
/// interstitials never show and rewarded adverts answer Show with onFailedToShow. Initialize
/// completes, posted, with ready = false. Logs one line, the first time an advert is loaded.
class NullAds final : public AdsSdk {
public:
    /// Message of every failure this backend reports.
    static constexpr std::string_view kNoAdsMessage = "no ads in this build";

    /// `executor` must outlive this object and every advert it creates.
    explicit NullAds(MainThreadExecutor& executor = MainThreadExecutor::Instance());

    void SetIosPauseOnFullScreen(bool pause) override;
    void SetRequestConfiguration(const RequestConfiguration& config) override;
    void Initialize(std::function<void(const AdsInitStatus&)> onComplete) override;

    std::shared_ptr<BannerAd> CreateBanner(std::string_view unitId, const AdSize& size, AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(std::string_view unitId) override;
    std::shared_ptr<RewardedAd> CreateRewarded(std::string_view unitId) override;

private:
    MainThreadExecutor& executor_;
    std::shared_ptr<bool> noticeLogged_;  // shared with the adverts so the notice logs once
};

}  // namespace engine
