#include "game/startup/startup.h"

#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_executor.h"
#include "engine/render/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

const std::thread::id g_mainThread = std::this_thread::get_id();  // static set-up runs on it

void OnMainThread(std::function<void()> action) {
    if (std::this_thread::get_id() == g_mainThread)
        action();
    else
        MainThreadExecutor::Instance().Post(std::move(action));
}

std::function<void()> Deliver(Ref<Startup> self, std::function<void(Startup&)> fn) {
    return [self, fn = std::move(fn)] {
        OnMainThread([self, fn] {
            if (Startup* s = self.Get()) fn(*s);
        });
    };
}

std::function<void(std::string_view)> DeliverMessage(Ref<Startup> self,
                                                     std::function<void(Startup&, std::string_view)> fn) {
    return [self, fn = std::move(fn)](std::string_view message) {
        OnMainThread([self, fn, text = std::string(message)] {
            if (Startup* s = self.Get()) fn(*s, text);
        });
    };
}

}  // namespace

bool Startup::IsChineseLanguage(std::string_view languageName) {
    return languageName == "ChineseTraditional" || languageName == "ChineseSimplified";
}

// ---- start-up ----

void Startup::OnCreate() {
    KeepAcrossScenes(&Owner());
    context_.settings.chinese = IsChineseLanguage(SystemLanguageName(Application::systemLanguage));
}

void Startup::OnStart() {
    AdsSdk& sdk = AdsSdk::Current();
    sdk.SetIosPauseOnFullScreen(true);
    RequestConfiguration config;
    config.testDeviceIds = TestDevices();
    config.childDirected = ChildDirectedTreatment::Unspecified;
    sdk.SetRequestConfiguration(config);
    const Ref<Startup> self(this);
    sdk.Initialize([self](const AdsInitStatus& status) {
        OnMainThread([self, status] {
            if (Startup* s = self.Get()) s->HandleInitCompleteAction(status);
        });
    });
    context_.ads.rewardStatus = ST_NONE;
}

void Startup::HandleInitCompleteAction(const AdsInitStatus& status) {
    Log::Info("ads", "initialised: " + std::string(status.ready ? "ready" : "not ready") +
                         (status.description.empty() ? "" : " (" + status.description + ")"));
}

void Startup::Start1() {
    LoadScene("Menu");
}

void Startup::OnUpdate() {
    if (StartTime > 0.0f) {
        StartTime -= FrameClock::frameTime;
        if (StartTime <= 0.0f) Start1();
    }
    if (currentStep == 0) TakeRequest();
    if (stepDelay >= 0.0f) stepDelay -= FrameClock::frameTime;
    RunStepMachine();
    ShowPlaceholders();
}

void Startup::OnDestroy() {
    DestroyBannerAd();
    DestroyInterstitialAd();
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd.reset();
}

// ---- scheduler ----

// The first raised flag in priority order, cleared, becomes the step.
void Startup::TakeRequest() {
    struct Request {
        bool* flag;
        int step;
    };
    const Request order[] = {
        {&context_.ads.showInterstitial, 2000},  {&context_.ads.reloadInterstitial, 2100},
        {&context_.ads.closeInterstitial, 2200}, {&context_.ads.reloadBanner, 3100},
        {&context_.ads.closeBanner, 3200},       {&context_.ads.showRewarded, 5000},
        {&context_.ads.reloadRewarded, 5100},    {&context_.ads.closeRewarded, 5200},
    };
    for (const Request& r : order) {
        if (!*r.flag) continue;
        *r.flag = false;
        currentStep = r.step;
        return;
    }
}

void Startup::RunStepMachine() {
    const bool waiting = stepDelay > 0.0f;
    switch (currentStep) {
        case 2000:
            if (interstitialAd && interstitialAd->IsLoaded()) ShowInterstitialAd();
            currentStep = 0;
            break;
        case 2100:
            stepDelay = 0.1f;
            DestroyInterstitialAd();
            currentStep = 2101;
            break;
        case 2101:
            if (waiting) break;
            RequestAndLoadInterstitialAd();
            currentStep = 0;
            break;
        case 2200:
            stepDelay = 0.1f;
            DestroyInterstitialAd();
            currentStep = 0;
            break;
        case 3100:
            stepDelay = 0.1f;
            currentStep = 3101;
            break;
        case 3101:
            if (waiting) break;
            currentStep = 0;
            RequestBannerAd();
            break;
        case 3200:
            stepDelay = 0.1f;
            DestroyBannerAd();
            currentStep = 0;
            break;
        case 5000:
            currentStep = 0;
            if (rewardedAd) ShowRewardedAd();
            break;
        case 5100:
            ClearReward();
            currentStep = 0;
            RequestAndLoadRewardedAd();
            break;
        case 5200:
            ClearReward();
            currentStep = 0;
            break;
        default:
            break;
    }
}

void Startup::ClearReward() {
    context_.ads.rewardType.clear();
    context_.ads.rewardAmount = 0.0;
    context_.ads.rewardStatus = ST_NONE;
    context_.ads.rewardGranted = false;
}

// "SIMULATOR" and the configured test device, when there is one.
std::vector<std::string> Startup::TestDevices() const {
    std::vector<std::string> ids{"SIMULATOR"};
    if (!context_.ads.testDeviceId.empty()) ids.push_back(context_.ads.testDeviceId);
    return ids;
}

AdRequest Startup::CreateAdRequest() const {
    AdRequest request;
    request.testDevices = TestDevices();
    request.extras["color_bg"] = "9B30FF";
    return request;
}

// ---- adverts ----
// Every listener holds a handle to this behaviour, not a pointer: an event that arrives after
// it is gone does nothing. And every listener runs on the main thread: the SDK contract posts
// events through the main-thread executor, and an event that still arrives on another thread is
// posted there too, to run at the start of the next frame.

void Startup::RequestBannerAd() {
    DestroyBannerAd();
    bannerView = AdsSdk::Current().CreateBanner(context_.ads.bannerId, AdSize::AnchoredAdaptive(), AdPosition::Bottom);
    if (!bannerView) return;
    const Ref<Startup> self(this);
    bannerView->onLoaded.Add(Deliver(self, [](Startup& s) { s.OnAdLoadedEvent.Invoke(); }));
    bannerView->onFailedToLoad.Add(
        DeliverMessage(self, [](Startup& s, std::string_view m) { s.OnAdFailedToLoadEvent.Invoke(m); }));
    bannerView->onOpening.Add(Deliver(self, [](Startup& s) { s.OnAdOpeningEvent.Invoke(); }));
    bannerView->onClosed.Add(Deliver(self, [](Startup& s) { s.OnAdClosedEvent.Invoke(); }));
    bannerView->onLeavingApplication.Add(Deliver(self, [](Startup& s) { s.OnAdLeavingApplicationEvent.Invoke(); }));
    bannerView->Load(CreateAdRequest());
}

void Startup::DestroyBannerAd() {
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
}

void Startup::RequestAndLoadInterstitialAd() {
    DestroyInterstitialAd();
    interstitialAd = AdsSdk::Current().CreateInterstitial(context_.ads.interstitialId);
    if (!interstitialAd) return;
    const Ref<Startup> self(this);
    interstitialAd->onLoaded.Add(Deliver(self, [](Startup& s) { s.OnAdLoadedEvent.Invoke(); }));
    interstitialAd->onFailedToLoad.Add(
        DeliverMessage(self, [](Startup& s, std::string_view m) { s.OnAdFailedToLoadEvent.Invoke(m); }));
    interstitialAd->onOpening.Add(Deliver(self, [](Startup& s) {
        s.interstitialShowing_ = true;
        s.OnAdOpeningEvent.Invoke();
    }));
    interstitialAd->onClosed.Add(Deliver(self, [](Startup& s) {
        s.interstitialShowing_ = false;
        s.OnAdClosedEvent.Invoke();
    }));
    interstitialAd->onLeavingApplication.Add(Deliver(self, [](Startup& s) { s.OnAdLeavingApplicationEvent.Invoke(); }));
    interstitialAd->Load(CreateAdRequest());
}

void Startup::ShowInterstitialAd() {
    if (interstitialAd && interstitialAd->IsLoaded()) interstitialAd->Show();
}

void Startup::DestroyInterstitialAd() {
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd.reset();
    interstitialShowing_ = false;
}

void Startup::RequestAndLoadRewardedAd() {
    if (rewardedAd) rewardedAd->Destroy();  // a replaced handle is never used again
    rewardedAd = AdsSdk::Current().CreateRewarded(context_.ads.rewardedId);
    if (!rewardedAd) return;
    const Ref<Startup> self(this);
    rewardedAd->onLoaded.Add(Deliver(self, [](Startup& s) { s.HandleRewardedAdLoaded(); }));
    rewardedAd->onFailedToLoad.Add(
        DeliverMessage(self, [](Startup& s, std::string_view m) { s.HandleRewardedAdFailedToLoad(m); }));
    rewardedAd->onOpening.Add(Deliver(self, [](Startup& s) { s.HandleRewardedAdOpening(); }));
    rewardedAd->onFailedToShow.Add(
        DeliverMessage(self, [](Startup& s, std::string_view m) { s.HandleRewardedAdFailedToShow(m); }));
    rewardedAd->onEarnedReward.Add([self](const Reward& reward) {
        OnMainThread([self, reward] {
            if (Startup* s = self.Get()) s->HandleUserEarnedReward(reward);
        });
    });
    rewardedAd->onClosed.Add(Deliver(self, [](Startup& s) { s.HandleRewardedAdClosed(); }));
    rewardedAd->Load(CreateAdRequest());
    context_.ads.rewardGranted = false;
}

void Startup::ShowRewardedAd() {
    if (rewardedAd) rewardedAd->Show();
}

void Startup::HandleRewardedAdLoaded() {
    Log::Debug("ads", "rewarded advert loaded");
    context_.ads.rewardStatus = ST_LOADED;
}

void Startup::HandleRewardedAdFailedToLoad(std::string_view message) {
    Log::Debug("ads", "rewarded advert failed to load: " + std::string(message));
    context_.ads.rewardStatus = ST_FAIL;
}

void Startup::HandleRewardedAdOpening() {
    Log::Debug("ads", "rewarded advert opening");
    context_.ads.rewardStatus = ST_OPENED;
}

void Startup::HandleRewardedAdFailedToShow(std::string_view message) {
    Log::Debug("ads", "rewarded advert failed to show: " + std::string(message));
    context_.ads.rewardStatus = ST_FAIL_TO_SHOW;
}

void Startup::HandleRewardedAdClosed() {
    Log::Debug("ads", "rewarded advert closed");
    context_.ads.rewardStatus = ST_CLOSED;
}

void Startup::HandleUserEarnedReward(const Reward& reward) {
    std::string amount = std::to_string(reward.amount);
    amount.erase(amount.find_last_not_of('0') + 1);  // "10.000000" reads "10."; trim the dot too
    if (!amount.empty() && amount.back() == '.') amount.pop_back();
    Log::Debug("ads", "reward earned: " + amount + " " + reward.type);
    context_.ads.rewardType = reward.type;
    context_.ads.rewardAmount = reward.amount;
    context_.ads.rewardGranted = true;
}

// ---- stand-ins ----

void Startup::OnButtonCloseAdvert() {
    interstitialShowing_ = false;
}

// The banner stand-in shows while a banner is loaded, the interstitial one while it is open.
void Startup::ShowPlaceholders() {
    if (Node* banner = BannerPlaceholder.Get()) banner->SetActive(bannerView && bannerView->IsLoaded());
    if (Node* inter = InterstitialPlaceholder.Get()) inter->SetActive(interstitialShowing_);
}
