#pragma once
// An advertising SDK that pretends: adverts "load" after a delay and "show" by reporting their
// events. Used by tests and by --ads=demo.

#include <memory>
#include <string>
#include <string_view>

#include "engine/ads/ads.h"
#include "engine/core/main_thread_executor.h"

namespace engine {

namespace internal {
class SimulatedAdsCore;
}

/// Real-time delays of SimulatedAds, in seconds.
struct SimulatedAdsTiming {
    float loadSeconds = 0.5f;  // Load until onLoaded (or onFailedToLoad)
    float showSeconds = 1.0f;  // onOpening until onClosed (a rewarded advert earns just before)
};

/// Who watches the clock for the timed events of SimulatedAds.
enum class SimulatedAdsThreading {
    Worker,      ///< a thread of its own posts each event when due (desktop)
    MainThread,  ///< no thread: each Pump posts what is due (the browser, headless runs)
};

/// Ads backend that fills every request after `loadSeconds`. The timed events are posted, when
/// due, through the executor — by a worker thread, or by Pump in MainThread mode; either way
/// listeners run on the main thread. Every delivered event logs one line.
/// Show on a loaded full-screen advert reports opening, then closed after `showSeconds`; a
/// rewarded advert also earns Reward{"coins", 10} just before closing. An empty unit id fails to
/// load. Destroy drops every pending event of that advert, and destroying the SDK joins the
/// worker and drops every pending event of every advert it made.
class SimulatedAds final : public AdsSdk {
public:
    /// `executor` must outlive this object.
    explicit SimulatedAds(MainThreadExecutor& executor = MainThreadExecutor::Instance(), SimulatedAdsTiming timing = {},
                          SimulatedAdsThreading threading = SimulatedAdsThreading::Worker);
    ~SimulatedAds() override;
    SimulatedAds(const SimulatedAds&) = delete;
    SimulatedAds& operator=(const SimulatedAds&) = delete;

    void SetIosPauseOnFullScreen(bool pause) override;
    void SetRequestConfiguration(const RequestConfiguration& config) override;
    void Initialize(std::function<void(const AdsInitStatus&)> onComplete) override;

    std::shared_ptr<BannerAd> CreateBanner(std::string_view unitId, const AdSize& size, AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(std::string_view unitId) override;
    std::shared_ptr<RewardedAd> CreateRewarded(std::string_view unitId) override;
    /// MainThread mode: posts every event now due, in due order. Worker mode: nothing to do.
    void Pump() override;

    /// The next Load of any advert reports onFailedToLoad with `message` instead of loading.
    void FailNextLoad(std::string_view message = "simulated: no fill");

    bool IosPauseOnFullScreen() const;
    const RequestConfiguration& CurrentRequestConfiguration() const;

private:
    std::shared_ptr<internal::SimulatedAdsCore> core_;
};

/// SimulatedAds when `simulated`, its clock watched as `threading` says; otherwise NullAds.
std::unique_ptr<AdsSdk> CreateAdsSdk(bool simulated, SimulatedAdsThreading threading);

}  // namespace engine
