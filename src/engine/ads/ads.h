#pragma once
// The advertising SDK as the game sees it: one contract that every ads backend implements.
// All calls are made on the main thread; every event reaches its listeners on the main thread,
// posted through MainThreadExecutor, never from an SDK worker thread.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// How requests ask to be treated with regard to children's privacy rules.
enum class ChildDirectedTreatment { Unspecified, True, False };

/// Settings that apply to every request made after they are set.
struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
    ChildDirectedTreatment childDirected = ChildDirectedTreatment::Unspecified;
};

/// One ad request, passed to every Load.
struct AdRequest {
    std::vector<std::string> testDevices;
    std::map<std::string, std::string> extras;
};

/// What the completion of Initialize reports.
struct AdsInitStatus {
    bool ready = false;
    std::string description;
};

/// What a rewarded advert grants when watched to the end.
struct Reward {
    std::string type;
    double amount = 0.0;
};

enum class AdOrientation { Current, Portrait, Landscape };

/// Size of a banner in device-independent pixels.
class AdSize {
public:
    /// Width meaning "as wide as the screen", resolved by the SDK when it lays the banner out.
    static constexpr int kFullWidth = -1;
    /// Height meaning "chosen by the SDK for the width" (adaptive banners).
    static constexpr int kAdaptiveHeight = 0;

    /// A fixed size; non-positive sizes fall back to the standard 320 x 50 banner.
    AdSize(int width, int height);

    /// The standard 320 x 50 banner.
    static AdSize Banner();
    /// Banner anchored to a screen edge whose height the SDK picks for `width` in `orientation`.
    /// The game's banner is AnchoredAdaptive(kFullWidth, AdOrientation::Current).
    static AdSize AnchoredAdaptive(int width = kFullWidth, AdOrientation orientation = AdOrientation::Current);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsAnchoredAdaptive() const { return adaptive_; }
    bool IsFullWidth() const { return width_ == kFullWidth; }
    AdOrientation Orientation() const { return orientation_; }

private:
    AdSize(int width, int height, bool adaptive, AdOrientation orientation);

    int width_;
    int height_;
    bool adaptive_ = false;
    AdOrientation orientation_ = AdOrientation::Current;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

/// A list of listeners notified in the order they were added.
template <typename... Args>
class AdEvent {
public:
    using Listener = std::function<void(Args...)>;

    void Add(Listener listener) {
        if (listener) listeners_.push_back(std::move(listener));
    }
    void Clear() { listeners_.clear(); }
    bool Empty() const { return listeners_.empty(); }

    /// Calls every listener. Works on a copy, so a listener may add listeners or drop the advert.
    void Invoke(Args... args) const {
        const std::vector<Listener> snapshot = listeners_;
        for (const auto& listener : snapshot) listener(args...);
    }

private:
    std::vector<Listener> listeners_;
};

/// What every advert kind shares: loading, destroying and the events around them.
class Advert {
public:
    virtual ~Advert() = default;

    /// Starts loading; a second Load replaces the first, whose events are then dropped.
    virtual void Load(const AdRequest& request) = 0;
    /// Removes the advert; no event of it is delivered afterwards and the handle stays dead.
    virtual void Destroy() = 0;
    /// True once loaded; a full-screen advert only until it is shown or destroyed.
    virtual bool IsLoaded() const = 0;

    AdEvent<> onLoaded;
    AdEvent<std::string_view> onFailedToLoad;  // message
    AdEvent<> onOpening;
    AdEvent<> onClosed;
};

/// A banner advert. Shown at its position once loaded; Destroy removes it for good.
class BannerAd : public Advert {
public:
    AdEvent<> onLeavingApplication;
};

/// A full-screen advert shown between scenes. Shown at most once per successful load.
class InterstitialAd : public Advert {
public:
    /// Shows it when loaded; otherwise logs and does nothing.
    virtual void Show() = 0;

    AdEvent<> onLeavingApplication;
};

/// A full-screen advert that grants a reward when watched to the end.
class RewardedAd : public Advert {
public:
    /// Shows it when loaded; otherwise reports onFailedToShow.
    virtual void Show() = 0;

    AdEvent<std::string_view> onFailedToShow;  // message
    AdEvent<const Reward&> onEarnedReward;
};

/// The advertising SDK. Implementations: NullAds (default), SimulatedAds (tests, --ads=demo).
class AdsSdk {
public:
    virtual ~AdsSdk() = default;

    /// iOS only: whether the application pauses while a full-screen advert shows.
    virtual void SetIosPauseOnFullScreen(bool pause) = 0;
    /// Applies to every request made afterwards.
    virtual void SetRequestConfiguration(const RequestConfiguration& config) = 0;
    /// Starts the SDK; `onComplete` is posted to the main thread when done. Requests need not wait.
    virtual void Initialize(std::function<void(const AdsInitStatus&)> onComplete) = 0;

    virtual std::shared_ptr<BannerAd> CreateBanner(std::string_view unitId, const AdSize& size,
                                                   AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(std::string_view unitId) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewarded(std::string_view unitId) = 0;

    /// Main thread, once a frame before the executor runs (the backend's PumpEvents): an SDK
    /// without a thread of its own posts the events now due. Others have nothing to do.
    virtual void Pump() {}

    /// The SDK the game uses; a process-wide NullAds until SetCurrent is given another.
    static AdsSdk& Current();
    /// Makes `sdk` current without taking ownership (the caller keeps it alive while current);
    /// nullptr restores the default NullAds.
    static void SetCurrent(AdsSdk* sdk);
};

}  // namespace engine
