// Startup: the process-long behaviour that opens the menu and schedules the adverts.
//
// Index
//   start-up    language, SDK set-up, loading the menu after the start delay
//   scheduler   request flags in priority order, and the steps that serve them
//   adverts     banner, interstitial and rewarded advert, and their events
//   stand-ins   the placeholders drawn for an SDK that draws nothing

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

// Steps of the advertising scheduler, one per request; 0 is idle. A reload first drops the old
// advert and waits a tenth of a second before it asks for a new one.
enum AdvertStep : int {
    kShowInterstitial = 2000,
    kReloadInterstitial = 2100,
    kLoadInterstitial = 2101,
    kCloseInterstitial = 2200,
    kReloadBanner = 3100,
    kLoadBanner = 3101,
    kCloseBanner = 3200,
    kShowRewarded = 5000,
    kReloadRewarded = 5100,
    kCloseRewarded = 5200,
};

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
            if (Startup* s = self.Get()) s->OnSdkInitialised(status);
        });
    });
    context_.ads.rewardStatus = kRewardNone;
}

void Startup::OnSdkInitialised(const AdsInitStatus& status) {
    Log::Info("ads", "initialised: " + std::string(status.ready ? "ready" : "not ready") +
                         (status.description.empty() ? "" : " (" + status.description + ")"));
}

void Startup::OpenMenu() {
    LoadScene("Menu");
}

void Startup::OnUpdate() {
    if (menuDelay > 0.0f) {
        menuDelay -= FrameClock::frameTime;
        if (menuDelay <= 0.0f) OpenMenu();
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
        {&context_.ads.showInterstitial, kShowInterstitial},
        {&context_.ads.reloadInterstitial, kReloadInterstitial},
        {&context_.ads.closeInterstitial, kCloseInterstitial},
        {&context_.ads.reloadBanner, kReloadBanner},
        {&context_.ads.closeBanner, kCloseBanner},
        {&context_.ads.showRewarded, kShowRewarded},
        {&context_.ads.reloadRewarded, kReloadRewarded},
        {&context_.ads.closeRewarded, kCloseRewarded},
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
        case kShowInterstitial:
            if (interstitialAd && interstitialAd->IsLoaded()) ShowInterstitialAd();
            currentStep = 0;
            break;
        case kReloadInterstitial:
            stepDelay = 0.1f;
            DestroyInterstitialAd();
            currentStep = kLoadInterstitial;
            break;
        case kLoadInterstitial:
            if (waiting) break;
            RequestAndLoadInterstitialAd();
            currentStep = 0;
            break;
        case kCloseInterstitial:
            stepDelay = 0.1f;
            DestroyInterstitialAd();
            currentStep = 0;
            break;
        case kReloadBanner:
            stepDelay = 0.1f;
            currentStep = kLoadBanner;
            break;
        case kLoadBanner:
            if (waiting) break;
            currentStep = 0;
            RequestBannerAd();
            break;
        case kCloseBanner:
            stepDelay = 0.1f;
            DestroyBannerAd();
            currentStep = 0;
            break;
        case kShowRewarded:
            currentStep = 0;
            if (rewardedAd) ShowRewardedAd();
            break;
        case kReloadRewarded:
            ClearReward();
            currentStep = 0;
            RequestAndLoadRewardedAd();
            break;
        case kCloseRewarded:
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
    context_.ads.rewardStatus = kRewardNone;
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
    bannerAd = AdsSdk::Current().CreateBanner(context_.ads.bannerId, AdSize::AnchoredAdaptive(), AdPosition::Bottom);
    if (!bannerAd) return;
    const Ref<Startup> self(this);
    bannerAd->onLoaded.Add(Deliver(self, [](Startup& s) { s.adLoaded.Invoke(); }));
    bannerAd->onFailedToLoad.Add(
        DeliverMessage(self, [](Startup& s, std::string_view m) { s.adFailedToLoad.Invoke(m); }));
    bannerAd->onOpening.Add(Deliver(self, [](Startup& s) { s.adOpening.Invoke(); }));
    bannerAd->onClosed.Add(Deliver(self, [](Startup& s) { s.adClosed.Invoke(); }));
    bannerAd->onLeavingApplication.Add(Deliver(self, [](Startup& s) { s.adLeavingApplication.Invoke(); }));
    bannerAd->Load(CreateAdRequest());
}

void Startup::DestroyBannerAd() {
    if (bannerAd) bannerAd->Destroy();
    bannerAd.reset();
}

void Startup::RequestAndLoadInterstitialAd() {
    DestroyInterstitialAd();
    interstitialAd = AdsSdk::Current().CreateInterstitial(context_.ads.interstitialId);
    if (!interstitialAd) return;
    const Ref<Startup> self(this);
    interstitialAd->onLoaded.Add(Deliver(self, [](Startup& s) { s.adLoaded.Invoke(); }));
    interstitialAd->onFailedToLoad.Add(
        DeliverMessage(self, [](Startup& s, std::string_view m) { s.adFailedToLoad.Invoke(m); }));
    interstitialAd->onOpening.Add(Deliver(self, [](Startup& s) {
        s.interstitialShowing_ = true;
        s.adOpening.Invoke();
    }));
    interstitialAd->onClosed.Add(Deliver(self, [](Startup& s) {
        s.interstitialShowing_ = false;
        s.adClosed.Invoke();
    }));
    interstitialAd->onLeavingApplication.Add(Deliver(self, [](Startup& s) { s.adLeavingApplication.Invoke(); }));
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
    rewardedAd->onLoaded.Add(Deliver(self, [](Startup& s) { s.OnRewardedLoaded(); }));
    rewardedAd->onFailedToLoad.Add(
        DeliverMessage(self, [](Startup& s, std::string_view m) { s.OnRewardedFailedToLoad(m); }));
    rewardedAd->onOpening.Add(Deliver(self, [](Startup& s) { s.OnRewardedOpening(); }));
    rewardedAd->onFailedToShow.Add(
        DeliverMessage(self, [](Startup& s, std::string_view m) { s.OnRewardedFailedToShow(m); }));
    rewardedAd->onEarnedReward.Add([self](const Reward& reward) {
        OnMainThread([self, reward] {
            if (Startup* s = self.Get()) s->OnRewardEarned(reward);
        });
    });
    rewardedAd->onClosed.Add(Deliver(self, [](Startup& s) { s.OnRewardedClosed(); }));
    rewardedAd->Load(CreateAdRequest());
    context_.ads.rewardGranted = false;
}

void Startup::ShowRewardedAd() {
    if (rewardedAd) rewardedAd->Show();
}

void Startup::OnRewardedLoaded() {
    NoteReward("loaded", kRewardLoaded);
}
void Startup::OnRewardedFailedToLoad(std::string_view message) {
    NoteReward("failed to load: " + std::string(message), kRewardFailed);
}
void Startup::OnRewardedOpening() {
    NoteReward("opening", kRewardOpened);
}
void Startup::OnRewardedFailedToShow(std::string_view message) {
    NoteReward("failed to show: " + std::string(message), kRewardFailedToShow);
}
void Startup::OnRewardedClosed() {
    NoteReward("closed", kRewardClosed);
}

// The rewarded advert's news, as the reward status the play scene reads.
void Startup::NoteReward(const std::string& what, int status) {
    Log::Debug("ads", "rewarded advert " + what);
    context_.ads.rewardStatus = status;
}

void Startup::OnRewardEarned(const Reward& reward) {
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
    if (Node* shown = bannerPlaceholder.Get()) shown->SetActive(bannerAd && bannerAd->IsLoaded());
    if (Node* inter = interstitialPlaceholder.Get()) inter->SetActive(interstitialShowing_);
}
