/*
 * An ads SDK that never has an advert. Loads, rewarded shows and Initialize are answered by tasks
 * posted to the executor, so listeners run from there and not inside the call. Each advert carries
 * a generation number that decides whether a posted answer is still wanted when it runs.
 */
#include "engine/ads/null_ads.h"

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

// Shared by the three advert kinds: a load is answered by one posted failure, unless the
// advert was destroyed or loaded again before the failure reached the main thread.
template <typename Interface>
class NullAd : public Interface, public std::enable_shared_from_this<NullAd<Interface>> {
public:
    NullAd(MainThreadExecutor& executor, std::shared_ptr<bool> noticeLogged)
        : executor_(executor), noticeLogged_(std::move(noticeLogged)) {}

    void Load(const AdRequest& /*request*/) override {
        if (destroyed_) return;
        // The flag is shared by every advert of one NullAds, so the notice is logged once and not
        // per load.
        if (!*noticeLogged_) {
            *noticeLogged_ = true;
            Log::Debug("ads", "NullAds: no ads in this build; every load fails");
        }
        // Loading twice before the executor runs posts failures for generations 1 and 2; only the
        // second still matches and is delivered.
        const std::uint64_t generation = ++generation_;
        PostIfCurrent(generation, [](NullAd& ad) { ad.onFailedToLoad.Invoke(NullAds::kNoAdsMessage); });
    }

    void Destroy() override {
        destroyed_ = true;
        // Outdates whatever is already posted; destroyed_ is never reset, so later loads do
        // nothing.
        ++generation_;
    }

    bool IsLoaded() const override { return false; }

protected:
    // Posts `deliver`, to run only if this advert is still alive and not reloaded or destroyed.
    template <typename Deliver>
    void PostIfCurrent(std::uint64_t generation, Deliver deliver) {
        // A weak pointer keeps a queued task from prolonging the advert's life. It works only for
        // adverts owned by a shared_ptr, otherwise it is empty and nothing is delivered.
        std::weak_ptr<NullAd> weak = this->weak_from_this();
        executor_.Post([weak = std::move(weak), generation, deliver] {
            // The locked pointer holds the advert until deliver returns, even if a listener drops
            // the last outside handle.
            const auto ad = weak.lock();
            if (ad && !ad->destroyed_ && ad->generation_ == generation) deliver(*ad);
        });
    }

    bool Destroyed() const { return destroyed_; }
    std::uint64_t Generation() const { return generation_; }

private:
    // Held by reference, so the executor must outlive the advert.
    MainThreadExecutor& executor_;
    std::shared_ptr<bool> noticeLogged_;
    std::uint64_t generation_ = 0;
    bool destroyed_ = false;
};

class NullBanner final : public NullAd<BannerAd> {
public:
    using NullAd::NullAd;
};

class NullInterstitial final : public NullAd<InterstitialAd> {
public:
    using NullAd::NullAd;
    void Show() override { Log::Warning("ads", "NullAds: interstitial shown before it loaded; ignored"); }
};

class NullRewarded final : public NullAd<RewardedAd> {
public:
    using NullAd::NullAd;
    void Show() override {
        if (Destroyed()) return;
        // Show keeps the current generation, so a pending load failure still arrives, while a Load
        // or Destroy before delivery cancels this answer.
        PostIfCurrent(Generation(), [](NullAd& ad) { ad.onFailedToShow.Invoke(NullAds::kNoAdsMessage); });
    }
};

}  // namespace

NullAds::NullAds(MainThreadExecutor& executor) : executor_(executor), noticeLogged_(std::make_shared<bool>(false)) {}

void NullAds::SetIosPauseOnFullScreen(bool /*pause*/) {}

void NullAds::SetRequestConfiguration(const RequestConfiguration& /*config*/) {}

void NullAds::Initialize(std::function<void(const AdsInitStatus&)> onComplete) {
    if (!onComplete) return;
    // Posted even though the result is known at once, as the contract in AdsSdk asks; ready is
    // false.
    executor_.Post([onComplete = std::move(onComplete)] {
        onComplete(AdsInitStatus{false, std::string(kNoAdsMessage)});
    });
}

std::shared_ptr<BannerAd> NullAds::CreateBanner(std::string_view /*unitId*/, const AdSize& /*size*/,
                                                AdPosition /*position*/) {
    // make_shared is required here: PostIfCurrent relies on weak_from_this.
    return std::make_shared<NullBanner>(executor_, noticeLogged_);
}

std::shared_ptr<InterstitialAd> NullAds::CreateInterstitial(std::string_view /*unitId*/) {
    return std::make_shared<NullInterstitial>(executor_, noticeLogged_);
}

std::shared_ptr<RewardedAd> NullAds::CreateRewarded(std::string_view /*unitId*/) {
    return std::make_shared<NullRewarded>(executor_, noticeLogged_);
}

}  // namespace engine
