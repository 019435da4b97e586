// Index:
//   the shared core and its watcher thread
//   naming sizes and positions
//   adverts: banner, interstitial, rewarded
//   the SDK
//   entry point

#include "backends/ads/simulated_ads.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/ads/null_ads.h"
#include "engine/core/log.h"

namespace engine {

// [SECTION] the shared core and its watcher thread
namespace internal {

// State shared by the SDK object and its adverts, plus the queue of timed events and, in Worker
// mode, the thread that watches it. Adverts keep only a weak reference, so an advert that
// outlives the SDK goes quiet. Everything but Schedule/Cancel and the queue is main-thread state.
class SimulatedAdsCore : public std::enable_shared_from_this<SimulatedAdsCore> {
public:
    using Clock = std::chrono::steady_clock;

    SimulatedAdsCore(MainThreadExecutor& executor, SimulatedAdsTiming timing, SimulatedAdsThreading threading)
        : timing_(Sanitized(timing)),
          executor_(executor),
          worker_(threading == SimulatedAdsThreading::Worker ? std::thread([this] { Run(); }) : std::thread()) {}

    ~SimulatedAdsCore() { Stop(); }

    SimulatedAdsCore(const SimulatedAdsCore&) = delete;
    SimulatedAdsCore& operator=(const SimulatedAdsCore&) = delete;

    // Joins the worker and drops every event not yet run on the main thread.
    void Stop() {
        stopped_ = true;
        std::vector<Item> dropped;
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
            dropped.swap(items_);
        }
        wake_.notify_all();
        if (worker_.joinable()) worker_.join();
    }

    bool Stopped() const { return stopped_; }

    std::uint64_t NewAdId() { return ++lastAdId_; }

    // Posts `deliver` through the executor once `delaySeconds` have passed; dropped if the SDK
    // stops first. Events due at the same time are posted in the order they were scheduled.
    void Schedule(std::uint64_t adId, float delaySeconds, std::function<void()> deliver) {
        const auto delay = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<float>(delaySeconds > 0.0f ? delaySeconds : 0.0f));
        Item item{Clock::now() + delay, adId, [weak = weak_from_this(), deliver = std::move(deliver)] {
                      const auto core = weak.lock();
                      if (core && !core->Stopped()) deliver();
                  }};
        {
            const std::lock_guard lock(mutex_);
            if (stopping_) return;
            items_.push_back(std::move(item));
        }
        wake_.notify_one();
    }

    // Drops the events of `adId` still held by the worker. Events already posted are filtered
    // on the main thread by the advert itself.
    void Cancel(std::uint64_t adId) {
        std::vector<Item> dropped;
        const std::lock_guard lock(mutex_);
        const auto firstDropped =
            std::stable_partition(items_.begin(), items_.end(), [adId](const Item& item) { return item.adId != adId; });
        std::move(firstDropped, items_.end(), std::back_inserter(dropped));
        items_.erase(firstDropped, items_.end());
    }

    // Posts every event due by now, in due order (MainThread mode; harmless in Worker mode).
    void PostDue() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            const auto next = NextItem();
            if (next == items_.end() || Clock::now() < next->due) return;
            PostAndErase(next, lock);
        }
    }

    std::optional<std::string> TakeFailure() { return std::exchange(failNext_, std::nullopt); }
    void SetFailNext(std::string_view message) { failNext_ = std::string(message); }

    const SimulatedAdsTiming& Timing() const { return timing_; }

    RequestConfiguration config;
    bool pauseOnFullScreen = false;

private:
    struct Item {
        Clock::time_point due;
        std::uint64_t adId;
        std::function<void()> post;
    };

    static SimulatedAdsTiming Sanitized(SimulatedAdsTiming timing) {
        // `!(x >= 0)` also catches NaN.
        if (!(timing.loadSeconds >= 0.0f)) timing.loadSeconds = 0.0f;
        if (!(timing.showSeconds >= 0.0f)) timing.showSeconds = 0.0f;
        return timing;
    }

    // The earliest item; min_element keeps the first of equal times, which keeps scheduling order.
    std::vector<Item>::iterator NextItem() {
        return std::min_element(items_.begin(), items_.end(),
                                [](const Item& a, const Item& b) { return a.due < b.due; });
    }

    // Hands `item` to the executor with the lock released (posting may wait on its mutex).
    void PostAndErase(std::vector<Item>::iterator item, std::unique_lock<std::mutex>& lock) {
        Item taken = std::move(*item);
        items_.erase(item);
        lock.unlock();
        executor_.Post(std::move(taken.post));
        lock.lock();
    }

    void Run() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            if (items_.empty()) {
                wake_.wait(lock);
                continue;
            }
            const auto next = NextItem();
            if (const Clock::time_point due = next->due; Clock::now() < due) {
                // A copy: waiting unlocks, and a new item may move the vector's storage.
                wake_.wait_until(lock, due);
                continue;  // woken early or by a new item: look again
            }
            PostAndErase(next, lock);
        }
    }

    SimulatedAdsTiming timing_;
    std::optional<std::string> failNext_;
    std::atomic<std::uint64_t> lastAdId_{0};
    std::atomic<bool> stopped_{false};

    MainThreadExecutor& executor_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Item> items_;
    bool stopping_ = false;
    std::thread worker_;  // last: starts once everything above is built; none in MainThread mode
};

}  // namespace internal

namespace {

using internal::SimulatedAdsCore;

// [SECTION] naming sizes and positions
std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) {
        if (!out.empty()) out += ", ";
        out += item;
    }
    return out;
}

std::string_view PositionName(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return "top";
        case AdPosition::Bottom:
            return "bottom";
        case AdPosition::TopLeft:
            return "top left";
        case AdPosition::TopRight:
            return "top right";
        case AdPosition::BottomLeft:
            return "bottom left";
        case AdPosition::BottomRight:
            return "bottom right";
        case AdPosition::Center:
            return "centre";
    }
    return "bottom";
}

std::string SizeName(const AdSize& size) {
    const std::string width = size.IsFullWidth() ? "full width" : std::to_string(size.Width()) + " wide";
    if (size.IsAnchoredAdaptive()) return "anchored adaptive, " + width;
    return std::to_string(size.Width()) + "x" + std::to_string(size.Height());
}

// [SECTION] adverts: banner, interstitial, rewarded
// What the three advert kinds share: loading, destroying and the main-thread filter that keeps
// events of destroyed or reloaded adverts from being delivered.
template <typename Interface>
class SimulatedAd : public Interface, public std::enable_shared_from_this<SimulatedAd<Interface>> {
public:
    SimulatedAd(const std::shared_ptr<SimulatedAdsCore>& core, std::string_view kind, std::string_view unitId)
        : core_(core),
          id_(core->NewAdId()),
          unitId_(unitId),
          label_(std::string(kind) + " '" + std::string(unitId) + "'") {}

    ~SimulatedAd() override {
        if (const auto core = core_.lock()) core->Cancel(id_);
    }

    SimulatedAd(const SimulatedAd&) = delete;
    SimulatedAd& operator=(const SimulatedAd&) = delete;

    void Load(const AdRequest& request) override {
        const auto core = LiveCore("load");
        if (!core) return;
        loaded_ = false;
        const std::uint64_t generation = ++loadGeneration_;

        std::vector<std::string> testDevices = core->config.testDeviceIds;
        testDevices.insert(testDevices.end(), request.testDevices.begin(), request.testDevices.end());
        Log::Debug("ads", "SimulatedAds: " + label_ + " load requested (test devices: " + Joined(testDevices) + ")");

        std::optional<std::string> failure;
        if (unitId_.empty())
            failure = "empty ad unit id";
        else
            failure = core->TakeFailure();

        if (failure) {
            Schedule(*core, core->Timing().loadSeconds, generation, [message = *failure](SimulatedAd& ad) {
                ad.LogEvent("failed to load: " + message);
                ad.onFailedToLoad.Invoke(message);
            });
        } else {
            Schedule(*core, core->Timing().loadSeconds, generation, [](SimulatedAd& ad) {
                ad.loaded_ = true;
                ad.LogEvent(ad.LoadedLine());
                ad.onLoaded.Invoke();
            });
        }
    }

    void Destroy() override {
        if (destroyed_) return;
        destroyed_ = true;
        loaded_ = false;
        if (const auto core = core_.lock()) core->Cancel(id_);
        Log::Debug("ads", "SimulatedAds: " + label_ + " destroyed");
    }

    bool IsLoaded() const override { return loaded_; }

    // Public because the delivery lambdas of the derived kinds see only a SimulatedAd&.
    void LogEvent(std::string_view what) const {
        Log::Debug("ads", "SimulatedAds: " + label_ + " " + std::string(what));
    }

protected:
    static constexpr std::uint64_t kAnyLoad = 0;  // for events that outlive a reload (showing)

    // The core when the advert may still act; logs why not otherwise.
    std::shared_ptr<SimulatedAdsCore> LiveCore(std::string_view action) const {
        if (destroyed_) {
            Log::Warning("ads", "SimulatedAds: " + label_ + " " + std::string(action) + " after Destroy; ignored");
            return nullptr;
        }
        auto core = core_.lock();
        if (!core || core->Stopped()) {
            Log::Warning(
                "ads", "SimulatedAds: " + label_ + " " + std::string(action) + " after the SDK was shut down; ignored");
            return nullptr;
        }
        return core;
    }

    // Delivers `deliver` on the main thread after `delaySeconds`, unless this advert has been
    // destroyed, released, or (for `generation` other than kAnyLoad) loaded again meanwhile.
    template <typename Deliver>
    void Schedule(SimulatedAdsCore& core, float delaySeconds, std::uint64_t generation, Deliver deliver) {
        std::weak_ptr<SimulatedAd> weak = this->weak_from_this();
        core.Schedule(id_, delaySeconds, [weak = std::move(weak), generation, deliver = std::move(deliver)] {
            const auto ad = weak.lock();
            if (!ad || ad->destroyed_) return;
            if (generation != kAnyLoad && generation != ad->loadGeneration_) return;
            deliver(*ad);
        });
    }

    // Shows the loaded advert, once per load: opening now, closed after the show time.
    // `beforeClosed` is delivered at the same time as closed, just before it (the reward).
    void ScheduleShow(SimulatedAdsCore& core, std::function<void(SimulatedAd&)> beforeClosed = nullptr) {
        loaded_ = false;
        Schedule(core, 0.0f, kAnyLoad, [](SimulatedAd& ad) {
            ad.LogEvent("opening");
            ad.onOpening.Invoke();
        });
        // Scheduled before closed at the same time, so it is delivered first.
        if (beforeClosed) Schedule(core, core.Timing().showSeconds, kAnyLoad, std::move(beforeClosed));
        Schedule(core, core.Timing().showSeconds, kAnyLoad, [](SimulatedAd& ad) {
            ad.LogEvent("closed");
            ad.onClosed.Invoke();
        });
    }

    virtual std::string LoadedLine() const { return "loaded"; }

    bool loaded_ = false;

private:
    std::weak_ptr<SimulatedAdsCore> core_;
    const std::uint64_t id_;
    const std::string unitId_;
    const std::string label_;
    std::uint64_t loadGeneration_ = 0;
    bool destroyed_ = false;
};

class SimulatedBanner final : public SimulatedAd<BannerAd> {
public:
    SimulatedBanner(const std::shared_ptr<SimulatedAdsCore>& core, std::string_view unitId, const AdSize& size,
                    AdPosition position)
        : SimulatedAd(core, "banner", unitId), size_(size), position_(position) {}

private:
    std::string LoadedLine() const override {
        return "loaded, shown at the " + std::string(PositionName(position_)) + " (" + SizeName(size_) + ")";
    }

    AdSize size_;
    AdPosition position_;
};

class SimulatedInterstitial final : public SimulatedAd<InterstitialAd> {
public:
    SimulatedInterstitial(const std::shared_ptr<SimulatedAdsCore>& core, std::string_view unitId)
        : SimulatedAd(core, "interstitial", unitId) {}

    void Show() override {
        const auto core = LiveCore("show");
        if (!core) return;
        if (!loaded_) {
            LogEvent("shown before it loaded; ignored");
            return;
        }
        ScheduleShow(*core);
    }
};

class SimulatedRewarded final : public SimulatedAd<RewardedAd> {
public:
    SimulatedRewarded(const std::shared_ptr<SimulatedAdsCore>& core, std::string_view unitId)
        : SimulatedAd(core, "rewarded", unitId) {}

    void Show() override {
        const auto core = LiveCore("show");
        if (!core) return;
        if (!loaded_) {
            Schedule(*core, 0.0f, kAnyLoad, [](SimulatedAd& ad) {
                ad.LogEvent("failed to show: not loaded");
                ad.onFailedToShow.Invoke("not loaded");
            });
            return;
        }
        ScheduleShow(*core, [](SimulatedAd& ad) {
            const Reward reward{"coins", 10.0};
            ad.LogEvent("earned reward: 10 coins");
            ad.onEarnedReward.Invoke(reward);
        });
    }
};

}  // namespace

// [SECTION] the SDK
SimulatedAds::SimulatedAds(MainThreadExecutor& executor, SimulatedAdsTiming timing, SimulatedAdsThreading threading)
    : core_(std::make_shared<SimulatedAdsCore>(executor, timing, threading)) {}

SimulatedAds::~SimulatedAds() {
    core_->Stop();
}

void SimulatedAds::SetIosPauseOnFullScreen(bool pause) {
    core_->pauseOnFullScreen = pause;
}

void SimulatedAds::SetRequestConfiguration(const RequestConfiguration& config) {
    core_->config = config;
    Log::Debug("ads", "SimulatedAds: request configuration set (test devices: " + Joined(config.testDeviceIds) + ")");
}

void SimulatedAds::Initialize(std::function<void(const AdsInitStatus&)> onComplete) {
    Log::Info("ads", "SimulatedAds: initialising");
    // Id 0 is never given to an advert, so no Destroy cancels this.
    core_->Schedule(0, 0.0f, [onComplete = std::move(onComplete)] {
        Log::Info("ads", "SimulatedAds: initialised");
        if (onComplete) onComplete(AdsInitStatus{true, "simulated adverts"});
    });
}

std::shared_ptr<BannerAd> SimulatedAds::CreateBanner(std::string_view unitId, const AdSize& size, AdPosition position) {
    return std::make_shared<SimulatedBanner>(core_, unitId, size, position);
}

std::shared_ptr<InterstitialAd> SimulatedAds::CreateInterstitial(std::string_view unitId) {
    return std::make_shared<SimulatedInterstitial>(core_, unitId);
}

std::shared_ptr<RewardedAd> SimulatedAds::CreateRewarded(std::string_view unitId) {
    return std::make_shared<SimulatedRewarded>(core_, unitId);
}

void SimulatedAds::Pump() {
    core_->PostDue();
}

void SimulatedAds::FailNextLoad(std::string_view message) {
    core_->SetFailNext(message);
}

bool SimulatedAds::IosPauseOnFullScreen() const {
    return core_->pauseOnFullScreen;
}

const RequestConfiguration& SimulatedAds::CurrentRequestConfiguration() const {
    return core_->config;
}

// [SECTION] entry point
std::unique_ptr<AdsSdk> CreateAdsSdk(bool simulated, SimulatedAdsThreading threading) {
    if (simulated)
        return std::make_unique<SimulatedAds>(MainThreadExecutor::Instance(), SimulatedAdsTiming{}, threading);
    return std::make_unique<NullAds>();
}

}  // namespace engine
