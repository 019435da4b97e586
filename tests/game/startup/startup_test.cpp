// The start-up behaviour: the language flag, the switch to the menu, and the advertising
// scheduler's priority order, its timings and its SDK events.

#include "game/startup/startup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backends/ads/simulated_ads.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_executor.h"
#include "engine/render/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/context/game_context.h"
#include "scenes/scenes.h"

using namespace engine;

namespace {

// A fixed step makes scheduler time countable: frames * kStartupFrame is the game time that has
// passed, whatever the real speed of the test.
constexpr float kStartupFrame = 1.0f / 60.0f;

// An SDK that writes down what the scheduler asks of it. Interstitials report loaded when
// `interstitialsLoad` is set; no events are ever sent.
class RecordingAds final : public AdsSdk {
public:
    // One log in call order, shared by the SDK and its adverts. Tests note its size and later
    // compare what was added, through CallsFrom.
    std::vector<std::string> calls;
    bool interstitialsLoad = true;

    void SetIosPauseOnFullScreen(bool) override { calls.push_back("ios-pause"); }
    void SetRequestConfiguration(const RequestConfiguration& c) override {
        std::string ids;
        for (const auto& id : c.testDeviceIds) ids += " " + id;
        calls.push_back("config" + ids);
    }
    // The callback is dropped, so initialisation never reports that it is done. The reload tests
    // still see adverts created, so the scheduler does not wait for that report.
    void Initialize(std::function<void(const AdsInitStatus&)>) override { calls.push_back("init"); }

    // Shares ownership of the newest banner, so that a test can raise SDK events on it by hand.
    std::shared_ptr<BannerAd> lastBanner;

    std::shared_ptr<BannerAd> CreateBanner(std::string_view unit, const AdSize& size, AdPosition position) override {
        // Size and position appear in the text only when they are the expected ones, so comparing
        // the string checks them as well.
        calls.push_back("banner " + std::string(unit) +
                        (size.IsAnchoredAdaptive() && size.IsFullWidth() ? " adaptive" : "") +
                        (position == AdPosition::Bottom ? " bottom" : ""));
        lastBanner = std::make_shared<Banner>(*this);
        return lastBanner;
    }
    std::shared_ptr<InterstitialAd> CreateInterstitial(std::string_view unit) override {
        calls.push_back("interstitial " + std::string(unit));
        return std::make_shared<Interstitial>(*this);
    }
    std::shared_ptr<RewardedAd> CreateRewarded(std::string_view unit) override {
        calls.push_back("rewarded " + std::string(unit));
        return std::make_shared<Rewarded>(*this);
    }

private:
    struct Banner final : BannerAd {
        explicit Banner(RecordingAds& a) : ads(a) {}
        // The background colour becomes part of the logged text, which checks the request's extras
        // together with the call order.
        void Load(const AdRequest& r) override { ads.calls.push_back("banner.load " + r.extras.at("color_bg")); }
        void Destroy() override { ads.calls.push_back("banner.destroy"); }
        bool IsLoaded() const override { return true; }
        RecordingAds& ads;
    };
    struct Interstitial final : InterstitialAd {
        explicit Interstitial(RecordingAds& a) : ads(a) {}
        void Load(const AdRequest&) override { ads.calls.push_back("interstitial.load"); }
        void Destroy() override { ads.calls.push_back("interstitial.destroy"); }
        // Reads the flag at the time of the question, so a test can turn an interstitial that
        // already exists from not loaded to loaded.
        bool IsLoaded() const override { return ads.interstitialsLoad; }
        void Show() override { ads.calls.push_back("interstitial.show"); }
        RecordingAds& ads;
    };
    struct Rewarded final : RewardedAd {
        explicit Rewarded(RecordingAds& a) : ads(a) {}
        void Load(const AdRequest&) override { ads.calls.push_back("rewarded.load"); }
        void Destroy() override { ads.calls.push_back("rewarded.destroy"); }
        bool IsLoaded() const override { return true; }
        void Show() override { ads.calls.push_back("rewarded.show"); }
        RecordingAds& ads;
    };
};

// Runs Startup in a real engine against the recording SDK, with a stub Menu scene whose marker
// node shows that the scene was opened. Tests raise flags in context.ads, tick frames and read the
// log.
class StartupTest : public ::testing::Test {
protected:
    GameContext context;  // first: outlives the engine and its behaviours
    void SetUp() override {
        SceneRegistry::Register("Menu", [] { CreateNode("MenuMarker"); });
        context.ads.bannerId = "unit-b";
        context.ads.interstitialId = "unit-i";
        AdsSdk::SetCurrent(&ads);
    }
    void TearDown() override {
        // The world goes first, while the SDK is still set: the recorded adverts hold a reference
        // to ads, and ads is destroyed before eng because it is declared after it. Callbacks still
        // queued on the executor are dropped so that they cannot run in a later test.
        eng.GetWorld().Clear();
        AdsSdk::SetCurrent(nullptr);
        MainThreadExecutor::Instance().Clear();
        // The language is static and would otherwise carry over from the language test into the
        // next one.
        Application::systemLanguage = SystemLanguage::English;
    }

    Startup& MakeStartup() {
        Node* o = CreateNode("StartScript");
        script = o->AddPart<Startup>(context);
        return *script;
    }
    // Frames until the scheduler is idle again, at most `limit`.
    int RunUntilIdle(int limit = 100) {
        for (int i = 1; i <= limit; ++i) {
            eng.Tick(kStartupFrame);
            if (script->currentStep == 0) return i;
        }
        return -1;
    }
    std::vector<std::string> CallsFrom(size_t first) const {
        return {ads.calls.begin() + static_cast<long>(first), ads.calls.end()};
    }

    Engine eng;
    RecordingAds ads;
    Startup* script = nullptr;
};

TEST_F(StartupTest, StartsTheSdkPersistsAndOpensTheMenuAfterOneAndAHalfSeconds) {
    context.ads.testDeviceId = "dev-7";
    Startup& s = MakeStartup();
    eng.Tick(kStartupFrame);
    // The order matters here: the configuration, with the simulator's id ahead of the configured
    // device, has to reach the SDK before it is initialised.
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"ios-pause", "config SIMULATOR dev-7", "init"}));
    EXPECT_TRUE(s.Owner().Persistent());
    int frames = 1;
    // The first frame has already been run, so counting starts at 1. The switch is due after about
    // 90 frames, and the limit of 200 ends the loop if it does not come.
    while (eng.SceneName() != "Menu" && frames < 200) {
        eng.Tick(kStartupFrame);
        ++frames;
    }
    EXPECT_EQ(eng.SceneName(), "Menu");
    EXPECT_NEAR(frames * kStartupFrame, 1.5f, 2 * kStartupFrame);
    ASSERT_NE(Find("StartScript"), nullptr) << "the start-up object outlives the scene change";
    EXPECT_NE(Find("MenuMarker"), nullptr);
}

TEST_F(StartupTest, LanguageFlagIsSetForBothChineseScriptsOnly) {
    const struct {
        SystemLanguage language;
        bool zh;
    } cases[] = {{SystemLanguage::ChineseSimplified, true},
                 {SystemLanguage::ChineseTraditional, true},
                 {SystemLanguage::English, false},
                 {SystemLanguage::Japanese, false},
                 {SystemLanguage::Unknown, false}};
    for (const auto& c : cases) {
        Application::systemLanguage = c.language;
        // Starts from the opposite value, so a case passes only if Startup really writes the flag,
        // to false as well as to true.
        context.settings.chinese = !c.zh;
        Node* o = CreateNode("S");
        o->AddPart<Startup>(context);
        // No frame has been ticked: the flag is already right once the part has been added.
        EXPECT_EQ(context.settings.chinese, c.zh) << SystemLanguageName(c.language);
        eng.GetWorld().Clear();
    }
}

TEST_F(StartupTest, FlagsRaisedTogetherAreServedInPriorityOrderOnePerIdleFrame) {
    // A delay of 100 seconds keeps the menu switch out of the test, whose 400 frames cover less
    // than 7 seconds.
    MakeStartup().menuDelay = 100.0f;
    eng.Tick(kStartupFrame);
    const size_t first = ads.calls.size();
    // The array is in the expected priority order, so the list of taken indices must come out as 0
    // to 7.
    bool* const order[] = {&context.ads.showInterstitial,  &context.ads.reloadInterstitial,
                           &context.ads.closeInterstitial, &context.ads.reloadBanner,
                           &context.ads.closeBanner,       &context.ads.showRewarded,
                           &context.ads.reloadRewarded,    &context.ads.closeRewarded};
    for (bool* flag : order) *flag = true;

    std::vector<int> taken;
    for (int frame = 0; frame < 400 && taken.size() < 8; ++frame) {
        // The scheduler lowers a flag when it takes the request. Comparing each flag before and
        // after one tick tells which request that frame took.
        bool before[8];
        for (int i = 0; i < 8; ++i) before[i] = *order[i];
        eng.Tick(kStartupFrame);
        int takenNow = 0;
        for (int i = 0; i < 8; ++i)
            if (before[i] && !*order[i]) {
                taken.push_back(i);
                ++takenNow;
            }
        ASSERT_LE(takenNow, 1) << "one request per frame";
    }
    EXPECT_EQ(taken, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // The last flag is lowered before its work is necessarily over, so the log is compared only
    // after the scheduler is idle again.
    RunUntilIdle();
    // No interstitial to show yet, nothing to close on the rewarded side; the rewarded unit is empty.
    EXPECT_EQ(CallsFrom(first),
              (std::vector<std::string>{"interstitial unit-i", "interstitial.load", "interstitial.destroy",
                                        "banner unit-b adaptive bottom", "banner.load 9B30FF", "banner.destroy",
                                        "rewarded ", "rewarded.load"}));
}

TEST_F(StartupTest, AReloadWaitsATenthOfASecondAndAShowDuringItIsServedRightAfter) {
    MakeStartup().menuDelay = 100.0f;
    eng.Tick(kStartupFrame);
    ads.interstitialsLoad = false;
    context.ads.reloadInterstitial = true;
    eng.Tick(kStartupFrame);
    // A step other than 0 means the scheduler is busy, so a flag raised now has to wait.
    EXPECT_EQ(script->currentStep, 2101);
    context.ads.showInterstitial = true;  // the player chose a level meanwhile
    // Measured after the frame that took the reload. The creation and load still show up in the
    // later slice, so the SDK is asked at the end of the wait, not at its start.
    const size_t first = ads.calls.size();
    const int frames = RunUntilIdle();
    // A tenth of a second is 6 frames of 1/60; the upper bound allows 2 more for the steps around
    // the wait.
    EXPECT_GE(frames * kStartupFrame, 0.1f - 1e-4f);
    EXPECT_LE(frames * kStartupFrame, 0.1f + 2 * kStartupFrame);
    EXPECT_EQ(CallsFrom(first), (std::vector<std::string>{"interstitial unit-i", "interstitial.load"}));
    EXPECT_TRUE(context.ads.showInterstitial) << "taken only once the reload is over";

    // Not loaded yet: the show request is used up and shows nothing.
    eng.Tick(kStartupFrame);
    EXPECT_FALSE(context.ads.showInterstitial);
    EXPECT_EQ(script->currentStep, 0);
    EXPECT_EQ(ads.calls.size(), first + 2);

    // Loaded by the next request: shown.
    ads.interstitialsLoad = true;
    context.ads.showInterstitial = true;
    // No new reload was requested: the interstitial made earlier now reports loaded, and one frame
    // is enough to show it.
    eng.Tick(kStartupFrame);
    EXPECT_EQ(ads.calls.back(), "interstitial.show");
}

TEST_F(StartupTest, ABannerReloadRaisedTwiceWhileOneWaitsLoadsOneBanner) {
    MakeStartup().menuDelay = 100.0f;
    eng.Tick(kStartupFrame);
    const size_t first = ads.calls.size();
    context.ads.reloadBanner = true;
    eng.Tick(kStartupFrame);
    // The first request has been taken and is waiting, so the flag is down again. Raising a bool
    // twice leaves a single request.
    context.ads.reloadBanner = true;
    context.ads.reloadBanner = true;
    RunUntilIdle();
    eng.Tick(kStartupFrame);  // takes the collapsed second request
    RunUntilIdle();
    // Twenty frames are a third of a second, longer than a reload's wait, so a third reload would
    // have reached the log by now.
    for (int i = 0; i < 20; ++i) eng.Tick(kStartupFrame);
    // Two reloads in all: each replaces the banner before it.
    EXPECT_EQ(CallsFrom(first),
              (std::vector<std::string>{"banner unit-b adaptive bottom", "banner.load 9B30FF", "banner.destroy",
                                        "banner unit-b adaptive bottom", "banner.load 9B30FF"}));
}

TEST_F(StartupTest, AnEventRaisedOnAnotherThreadReachesTheListenersOnTheNextFrame) {
    MakeStartup().menuDelay = 100.0f;
    int loaded = 0;
    std::string failure;
    script->adLoaded.Add([&] { ++loaded; });
    script->adFailedToLoad.Add([&](std::string_view m) { failure = m; });
    // The reload is there to obtain a banner whose events Startup listens to.
    context.ads.reloadBanner = true;
    RunUntilIdle();
    ASSERT_NE(ads.lastBanner, nullptr);
    // The capture copies the shared pointer, so the worker holds the banner itself and does not
    // read ads.lastBanner from another thread.
    std::thread worker([banner = ads.lastBanner] {
        banner->onLoaded.Invoke();
        const std::string message = "gone with the worker";
        banner->onFailedToLoad.Invoke(message);
    });
    // Joining first makes the two checks below meaningful: both events have been raised and the
    // message string is gone, yet no listener has run until the next tick.
    worker.join();
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(failure, "");
    eng.Tick(kStartupFrame);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(failure, "gone with the worker") << "the message is copied before the worker's string ends";
    // On the main thread the same event is delivered at once.
    ads.lastBanner->onLoaded.Invoke();
    EXPECT_EQ(loaded, 2);
}

TEST_F(StartupTest, RewardedEventsFromTheSdkWorkerReachTheRecordOnTheNextFrameOnly) {
    SimulatedAdsTiming timing;
    timing.loadSeconds = 0.01f;
    timing.showSeconds = 0.01f;
    SimulatedAds simulated(MainThreadExecutor::Instance(), timing);
    AdsSdk::SetCurrent(&simulated);
    context.ads.rewardedId = "unit-r";
    LogCapture log;
    MakeStartup().menuDelay = 100.0f;
    // The simulated SDK works in real time on its own thread, so the loop sleeps between ticks;
    // the ticks run what the worker has posted.
    for (int i = 0; i < 2000 && !log.Contains("info: ads: initialised"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        eng.Tick(kStartupFrame);
    }
    ASSERT_TRUE(log.Contains("info: ads: initialised"));

    context.ads.reloadRewarded = true;
    eng.Tick(kStartupFrame);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits without ticking. The posted load stays in the queue, so the record can be checked
    // before and after the one frame that delivers it.
    while (MainThreadExecutor::Instance().PendingCount() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_GT(MainThreadExecutor::Instance().PendingCount(), 0u) << "the worker has posted the load";
    EXPECT_EQ(context.ads.rewardStatus, Startup::kRewardNone) << "nothing touched before the frame";
    eng.Tick(kStartupFrame);
    EXPECT_EQ(context.ads.rewardStatus, Startup::kRewardLoaded);

    context.ads.showRewarded = true;
    // Stops on the closed status, the last of the show's events, so that the reward has been
    // recorded by the time it is checked.
    for (int i = 0; i < 300 && context.ads.rewardStatus != Startup::kRewardClosed; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        eng.Tick(kStartupFrame);
    }
    EXPECT_EQ(context.ads.rewardStatus, Startup::kRewardClosed);
    EXPECT_TRUE(context.ads.rewardGranted);
    EXPECT_EQ(context.ads.rewardType, "coins");
    EXPECT_DOUBLE_EQ(context.ads.rewardAmount, 10.0);

    // Closing resets the whole record, grant and type included, so a reward has to be read before
    // this request is raised.
    context.ads.closeRewarded = true;
    eng.Tick(kStartupFrame);
    EXPECT_FALSE(context.ads.rewardGranted);
    EXPECT_EQ(context.ads.rewardStatus, Startup::kRewardNone);
    EXPECT_EQ(context.ads.rewardType, "");
    eng.GetWorld().Clear();  // the adverts go before the SDK that made them
}

TEST_F(StartupTest, WithSimulatedAdvertsTheStartSceneShowsLabelledStandIns) {
    SimulatedAdsTiming timing;
    timing.loadSeconds = 0.01f;
    timing.showSeconds = 30.0f;  // closed by its button, not by the clock
    SimulatedAds simulated(MainThreadExecutor::Instance(), timing);
    AdsSdk::SetCurrent(&simulated);
    RegisterScenes(context);
    SceneRegistry::Register("Menu", [] {});
    ASSERT_TRUE(eng.LoadSceneNow("Start"));
    // The scene builds the Startup part itself, so the pointer that MakeStartup would set is
    // looked up here.
    script = Find("StartScript")->GetPart<Startup>();
    // Sleeps to give the SDK's worker real time and ticks to deliver its events. The condition is
    // asked once more at the end, so reaching the limit returns false instead of hanging.
    const auto tickUntil = [&](const auto& done) {
        for (int i = 0; i < 3000 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            eng.Tick(kStartupFrame);
        }
        return done();
    };
    Node* banner = Find("StartScript/AdsOverlay/Banner");
    Node* inter = Find("StartScript/AdsOverlay/Interstitial");
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(inter, nullptr);
    EXPECT_FALSE(banner->IsActiveSelf());

    context.ads.reloadBanner = true;
    context.ads.reloadInterstitial = true;
    EXPECT_TRUE(tickUntil([&] { return banner->IsActiveSelf(); }));
    EXPECT_TRUE(tickUntil([&] { return eng.SceneName() == "Menu"; }));
    EXPECT_TRUE(banner->IsActiveSelf()) << "the stand-ins live on with the start-up object";
    // The pointer is tested first because the scheduler creates the interstitial only when it
    // serves the reload.
    EXPECT_TRUE(tickUntil([&] { return script->interstitialAd && script->interstitialAd->IsLoaded(); }));
    context.ads.showInterstitial = true;
    EXPECT_TRUE(tickUntil([&] { return inter->IsActiveSelf(); }));

    const Vector2 close =
        Find("StartScript/AdsOverlay/Interstitial/Card/ButtonClose")->GetPart<RectTransform>()->WorldRect().Center();
    // Press and release at the same point make a click on the close button, handled by the next
    // tick.
    eng.GetInput().PointerDown(close);
    eng.GetInput().PointerUp(close);
    eng.Tick(kStartupFrame);
    EXPECT_FALSE(inter->IsActiveSelf());

    context.ads.closeBanner = true;
    EXPECT_TRUE(tickUntil([&] { return !banner->IsActiveSelf(); }));
    // Cleared here and not left to TearDown, which runs after the local SDK has been destroyed.
    eng.GetWorld().Clear();
}

}  // namespace
