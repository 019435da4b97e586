/*
 * Checks how advert events travel from a simulated or null ads SDK to listeners on the main
 * thread. Load or Show schedules an event, the SDK posts it to a MainThreadExecutor when it is
 * due, and RunPending, called once a frame, delivers it. The tests therefore step frames by hand,
 * record what arrives as words in an EventLog, and compare the order. Where nothing should arrive,
 * a control advert loaded afterwards marks the point by which a stray event would have shown up.
 * Executors are declared before the SDKs that post to them, because the SDK holds on to the
 * executor it is given.
 */
#include "engine/ads/ads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "backends/ads/simulated_ads.h"
#include "engine/ads/null_ads.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_executor.h"

namespace engine {
namespace {

// Waits, without running anything, until the worker has posted at least `count` actions.
bool WaitForPosted(const MainThreadExecutor& executor, std::size_t count) {
    // The five-second limit turns a worker that never posts into a failed assertion in the caller
    // instead of a hung run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (executor.PendingCount() < count && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The count is read afresh rather than reporting a timeout, so a post that lands right at the
    // deadline still counts.
    return executor.PendingCount() >= count;
}

// ---- MainThreadExecutor ----

TEST(MainThreadExecutor, WorkerPostRunsOnNextRunPendingAndNotBefore) {
    MainThreadExecutor executor;
    std::vector<int> ran;
    std::thread worker([&] {
        executor.Post([&] { ran.push_back(1); });
        executor.Post([&] { ran.push_back(2); });
    });
    // Joining first means both posts are complete before the checks. The vector needs no lock,
    // since the actions touch it only inside RunPending on this thread.
    worker.join();

    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(executor.PendingCount(), 2u);
    // RunPending returns how many actions it ran, so two posts give 2 here and the drained queue
    // gives 0 below.
    EXPECT_EQ(executor.RunPending(), 2);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(executor.RunPending(), 0);
    EXPECT_EQ(ran.size(), 2u);
}

TEST(MainThreadExecutor, ActionPostedWhileRunningWaitsForNextFrame) {
    MainThreadExecutor executor;
    std::vector<std::string> ran;
    executor.Post([&] {
        ran.push_back("first");
        // This post lands while the first batch is running. It must stay out of that batch:
        // otherwise an action that posts itself again would keep one frame from ending.
        executor.Post([&] { ran.push_back("posted by first"); });
    });
    executor.Post([&] { ran.push_back("second"); });

    // Three actions exist by the time this call returns, but it counts only the two that were
    // queued when it began; the third makes up the next call's 1.
    EXPECT_EQ(executor.RunPending(), 2);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(executor.RunPending(), 1);
    EXPECT_EQ(ran.back(), "posted by first");
}

TEST(MainThreadExecutor, ConcurrentPostersLoseNothing) {
    MainThreadExecutor executor;
    constexpr int kThreads = 4;
    constexpr int kPostsEach = 2000;
    int ran = 0;
    // Atomic because four workers raise it while this thread reads it. The plain `ran` is enough
    // for the tally, as it changes only inside RunPending here.
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < kPostsEach; ++i) executor.Post([&ran] { ++ran; });
            ++finished;
        });
    // Drain while they post, as the frame loop would.
    while (finished < kThreads) executor.RunPending();
    for (auto& worker : workers) worker.join();
    // The loop can end with actions still queued: a worker may post its last ones after the final
    // drain and raise `finished` before the loop looks again. This call picks those up, so the
    // total reaches 4 * 2000 = 8000.
    executor.RunPending();
    EXPECT_EQ(ran, kThreads * kPostsEach);
}

TEST(MainThreadExecutor, ThrowingActionIsLoggedAndTheRestStillRun) {
    MainThreadExecutor executor;
    LogCapture cap;
    bool afterRan = false;
    executor.Post([] { throw std::runtime_error("boom"); });
    executor.Post([&] { afterRan = true; });

    // The action that threw is counted too, so the result is 2 and not 1.
    EXPECT_EQ(executor.RunPending(), 2);
    EXPECT_TRUE(afterRan);
    EXPECT_TRUE(cap.Contains("boom"));
}

TEST(MainThreadExecutor, NestedRunPendingIsRefused) {
    MainThreadExecutor executor;
    LogCapture cap;
    bool lateRan = false;
    // Starts at -1 so that a nested call that never happened can't pass for the 0 of a refused
    // one.
    int nestedResult = -1;
    executor.Post([&] {
        // Queued before the nested call, so that call would have something to run if it were not
        // refused.
        executor.Post([&] { lateRan = true; });
        nestedResult = executor.RunPending();
    });
    executor.RunPending();
    EXPECT_EQ(nestedResult, 0);
    EXPECT_FALSE(lateRan);
    EXPECT_EQ(cap.Count("RunPending called from a queued action"), 1);
    // The refusal must not lose the queued action; the next ordinary call still runs it.
    executor.RunPending();
    EXPECT_TRUE(lateRan);
}

// ---- SimulatedAds ----

// Records every event of an advert as a word, in delivery order, with the delivering thread.
struct EventLog {
    // Add grows this and `threads` together, so entry i of one belongs to entry i of the other.
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    Reward reward;

    void Add(std::string event) {
        events.push_back(std::move(event));
        threads.push_back(std::this_thread::get_id());
    }
    int Count(std::string_view event) const {
        // Matches whole words only: a recorded "failed: nope" is not found by asking for "failed".
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    bool Has(std::string_view event) const { return Count(event) > 0; }
};

// Subscribes `log` to the events an advert type offers. The listeners keep a reference to the log,
// so it must still exist whenever an event is delivered.
template <typename Ad>
void Record(Ad& ad, EventLog& log) {
    ad.onLoaded.Add([&log] { log.Add("loaded"); });
    ad.onFailedToLoad.Add([&log](std::string_view message) { log.Add("failed: " + std::string(message)); });
    ad.onOpening.Add([&log] { log.Add("opening"); });
    ad.onClosed.Add([&log] { log.Add("closed"); });
    // Adverts differ in the events they have. Inside a template the requires test is simply false
    // for a missing member, and the branch is dropped instead of failing to compile.
    if constexpr (requires { ad.onLeavingApplication; }) {
        ad.onLeavingApplication.Add([&log] { log.Add("leaving"); });
    }
    // One test covers both subscriptions below: a type with onEarnedReward is expected to have
    // onFailedToShow as well.
    if constexpr (requires { ad.onEarnedReward; }) {
        ad.onFailedToShow.Add([&log](std::string_view message) { log.Add("failed to show: " + std::string(message)); });
        ad.onEarnedReward.Add([&log](const Reward& reward) {
            // Stored before the word is added, so a recorded "earned" implies that the reward is
            // filled in.
            log.reward = reward;
            log.Add("earned");
        });
    }
}

// Every case runs twice: with the SDK's worker thread (desktop) and without one, where the
// frame pumps the SDK (browser, headless).
class SimulatedAdsTest : public ::testing::TestWithParam<SimulatedAdsThreading> {
protected:
    MainThreadExecutor executor_;  // declared first: outlives the SDK
    // Delays are in seconds, so events fall due after about 20 ms: long enough to act before one
    // arrives, short enough to keep the suite quick.
    SimulatedAds sdk_{executor_, SimulatedAdsTiming{0.02f, 0.02f}, GetParam()};
    LogCapture cap_;

    // Runs frames (pump the SDK, then the executor) until `done` holds, for a few seconds at most.
    bool Frames(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            // Pumping comes first so that an event due now is posted and then run in the same
            // turn. In MainThread mode nothing would be posted without it.
            sdk_.Pump();
            executor_.RunPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asks once more, so a condition met in the last turn before the deadline is still
        // reported as met.
        return done();
    }

    // Waits, running nothing on the executor, until at least `count` events have been posted.
    bool WaitPosted(std::size_t count) {
        // With a worker, waiting is enough. Without one the clock is only looked at in Pump, so
        // the loop below has to pump, yet it leaves the executor alone to keep the events queued.
        if (GetParam() == SimulatedAdsThreading::Worker) return WaitForPosted(executor_, count);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (executor_.PendingCount() < count && std::chrono::steady_clock::now() < deadline) {
            sdk_.Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return executor_.PendingCount() >= count;
    }

    // Loads a fresh interstitial and runs frames until it has loaded. Since events of equal delay
    // are posted in scheduling order, every event due before it has been delivered by then.
    void LoadControlAd() {
        auto control = sdk_.CreateInterstitial("control");
        bool loaded = false;
        control->onLoaded.Add([&loaded] { loaded = true; });
        control->Load(AdRequest{});
        // A failed ASSERT leaves only this helper; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(Frames([&] { return loaded; }));
    }
};

INSTANTIATE_TEST_SUITE_P(Threading, SimulatedAdsTest,
                         ::testing::Values(SimulatedAdsThreading::Worker, SimulatedAdsThreading::MainThread),
                         [](const auto& info) {
                             // Names the two runs of each case, so a failure shows which threading
                             // mode it came from.
                             return info.param == SimulatedAdsThreading::Worker ? "Worker" : "MainThread";
                         });

TEST_P(SimulatedAdsTest, InterstitialLoadsThenShowsOpeningThenClosedOnTheMainThread) {
    auto ad = sdk_.CreateInterstitial("unit-i");
    EventLog log;
    Record(*ad, log);

    ad->Load(AdRequest{{"SIMULATOR"}, {{"color_bg", "9B30FF"}}});
    // No frame has run since Load, so the advert can't report itself loaded yet, in either
    // threading mode.
    EXPECT_FALSE(ad->IsLoaded());
    ASSERT_TRUE(Frames([&] { return log.Has("loaded"); }));
    EXPECT_TRUE(ad->IsLoaded());

    ad->Show();
    EXPECT_FALSE(ad->IsLoaded()) << "one show per load";
    ASSERT_TRUE(Frames([&] { return log.Has("closed"); }));

    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
    // Holds in Worker mode too: the worker only posts, and the listeners run inside the RunPending
    // call that Frames makes on this thread.
    for (const auto& id : log.threads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_TRUE(cap_.Contains("interstitial 'unit-i' loaded"));
    EXPECT_TRUE(cap_.Contains("interstitial 'unit-i' opening"));
    EXPECT_TRUE(cap_.Contains("interstitial 'unit-i' closed"));
}

TEST_P(SimulatedAdsTest, ShowBeforeLoadedDoesNothing) {
    auto ad = sdk_.CreateInterstitial("unit-i");
    EventLog log;
    Record(*ad, log);
    ad->Show();
    // There is no event to wait for, so the control load stands in for one. Both delays are 0.02,
    // so anything the early Show had scheduled would have been delivered by the time it returns.
    LoadControlAd();
    EXPECT_TRUE(log.events.empty());
}

TEST_P(SimulatedAdsTest, DestroyBeforeLoadCompletesDeliversNothing) {
    auto ad = sdk_.CreateInterstitial("unit-i");
    EventLog log;
    Record(*ad, log);
    ad->Load(AdRequest{});
    ad->Destroy();

    LoadControlAd();
    EXPECT_TRUE(log.events.empty());
    EXPECT_FALSE(ad->IsLoaded());
}

TEST_P(SimulatedAdsTest, DestroyAfterEventWasPostedButBeforeItRunsDeliversNothing) {
    auto ad = sdk_.CreateInterstitial("unit-i");
    EventLog log;
    Record(*ad, log);
    ad->Load(AdRequest{});
    ASSERT_TRUE(WaitPosted(1));  // the worker has handed "loaded" over
    // The "loaded" action is already in the executor's queue, so stopping the timer would not be
    // enough: Destroy has to silence an action that was handed over as well.
    ad->Destroy();

    executor_.RunPending();
    EXPECT_TRUE(log.events.empty());
    EXPECT_FALSE(ad->IsLoaded());
}

TEST_P(SimulatedAdsTest, DestroyWhileShowingDropsClosed) {
    // A rewarded advert has an "earned" still to come after "opening", so the final comparison
    // shows that it is dropped along with "closed".
    auto ad = sdk_.CreateRewarded("unit-r");
    EventLog log;
    Record(*ad, log);
    ad->Load(AdRequest{});
    ASSERT_TRUE(Frames([&] { return ad->IsLoaded(); }));
    ad->Show();
    ASSERT_TRUE(Frames([&] { return log.Has("opening"); }));
    ad->Destroy();

    LoadControlAd();  // due after "closed" would have been
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "opening"}));
}

TEST_P(SimulatedAdsTest, SecondLoadReplacesTheFirst) {
    auto ad = sdk_.CreateBanner("unit-b", AdSize::AnchoredAdaptive(), AdPosition::Bottom);
    EventLog log;
    Record(*ad, log);
    ad->Load(AdRequest{});
    ad->Load(AdRequest{});

    ASSERT_TRUE(Frames([&] { return log.Has("loaded"); }));
    LoadControlAd();
    // Had the first load stayed alive, its event would have arrived before the control advert's
    // and the count would be 2.
    EXPECT_EQ(log.Count("loaded"), 1);
    EXPECT_TRUE(cap_.Contains("banner 'unit-b' loaded, shown at the bottom (anchored adaptive, full width)"));
}

TEST_P(SimulatedAdsTest, FailedLoadsReportTheirMessageAndLeaveTheAdvertUnloaded) {
    struct Case {
        const char* unitId;
        bool failNext;
        const char* expected;
    };
    const Case cases[] = {
        {"unit-i", true, "failed: nope"},
        {"", false, "failed: empty ad unit id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Set before Load, which is what uses it up: the second Load of this advert further down
        // succeeds.
        if (c.failNext) sdk_.FailNextLoad("nope");
        auto ad = sdk_.CreateInterstitial(c.unitId);
        EventLog log;
        Record(*ad, log);
        ad->Load(AdRequest{});
        // Waits for whatever comes first rather than for the expected word, so a wrong message
        // shows up in the comparison instead of as a timeout.
        ASSERT_TRUE(Frames([&] { return !log.events.empty(); }));
        EXPECT_EQ(log.events, std::vector<std::string>{c.expected});
        EXPECT_FALSE(ad->IsLoaded());

        // The switch covers one load only; a failed advert may be loaded again.
        if (c.failNext) {
            ad->Load(AdRequest{});
            ASSERT_TRUE(Frames([&] { return ad->IsLoaded(); }));
        }
    }
}

TEST_P(SimulatedAdsTest, RewardedShowsOpeningThenEarnsThenCloses) {
    auto ad = sdk_.CreateRewarded("unit-r");
    EventLog log;
    Record(*ad, log);

    // A rewarded advert answers a Show without a load through onFailedToShow, while an
    // interstitial in the same state stays silent.
    ad->Show();  // not loaded yet
    ASSERT_TRUE(Frames([&] { return !log.events.empty(); }));
    EXPECT_EQ(log.events.back(), "failed to show: not loaded");

    ad->Load(AdRequest{});
    ASSERT_TRUE(Frames([&] { return ad->IsLoaded(); }));
    ad->Show();
    ASSERT_TRUE(Frames([&] { return log.Has("closed"); }));

    EXPECT_EQ(log.events,
              (std::vector<std::string>{"failed to show: not loaded", "loaded", "opening", "earned", "closed"}));
    // The reward was copied into the log by the listener, so it can be checked after the callback
    // has ended.
    EXPECT_EQ(log.reward.type, "coins");
    EXPECT_DOUBLE_EQ(log.reward.amount, 10.0);
}

TEST_P(SimulatedAdsTest, ListenerMayDropTheAdvertItIsNotifiedBy) {
    auto ad = sdk_.CreateInterstitial("unit-i");
    bool secondListenerRan = false;
    // Captures the test's own pointer by reference, so the advert loses this owner in the middle
    // of its own notification. The listener list must survive until the dispatch is over, or the
    // second listener would not run.
    ad->onLoaded.Add([&ad] { ad.reset(); });
    ad->onLoaded.Add([&secondListenerRan] { secondListenerRan = true; });
    ad->Load(AdRequest{});
    ASSERT_TRUE(Frames([&] { return secondListenerRan; }));
    EXPECT_EQ(ad, nullptr);
}

TEST_P(SimulatedAdsTest, InitialiseCompletesThroughTheExecutor) {
    bool ready = false;
    sdk_.Initialize([&ready](const AdsInitStatus& status) { ready = status.ready; });
    // Even a quick initialisation must not call back from inside Initialize; the callback waits
    // for a frame.
    EXPECT_FALSE(ready);
    EXPECT_TRUE(Frames([&] { return ready; }));
}

TEST(SimulatedAdsMainThread, EventsWaitForThePumpAndArriveOnTheCallingThread) {
    MainThreadExecutor executor;
    SimulatedAds sdk(executor, SimulatedAdsTiming{0.0f, 0.0f}, SimulatedAdsThreading::MainThread);
    // Shares the executor with the SDK above, but its events are due a minute later, so a pump
    // that ignored due times would give a count of 2 below.
    SimulatedAds slow(executor, SimulatedAdsTiming{60.0f, 60.0f}, SimulatedAdsThreading::MainThread);
    auto ad = sdk.CreateInterstitial("now");
    auto later = slow.CreateInterstitial("later");
    EventLog log;
    EventLog lateLog;
    Record(*ad, log);
    Record(*later, lateLog);
    ad->Load(AdRequest{});
    later->Load(AdRequest{});

    // Due at once, but nobody watches the clock until the frame pumps.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The zero delay ran out during the sleep, yet nothing is queued: without a worker, only Pump
    // moves a due event to the executor.
    EXPECT_EQ(executor.PendingCount(), 0u);
    sdk.Pump();
    slow.Pump();
    EXPECT_EQ(executor.PendingCount(), 1u) << "only what is due is posted";
    executor.RunPending();
    EXPECT_EQ(log.events, std::vector<std::string>{"loaded"});
    EXPECT_EQ(log.threads.front(), std::this_thread::get_id());
    EXPECT_TRUE(lateLog.events.empty());
}

TEST(SimulatedAdsLifetime, DestroyingTheSdkDropsPendingEventsAndSilencesItsAdverts) {
    MainThreadExecutor executor;
    LogCapture cap;
    EventLog early;
    EventLog late;
    // The adverts are held outside the block so that they outlive the SDKs that made them.
    std::shared_ptr<InterstitialAd> posted;
    std::shared_ptr<InterstitialAd> waiting;
    {
        SimulatedAds sdk(executor, SimulatedAdsTiming{0.0f, 0.0f});
        posted = sdk.CreateInterstitial("posted");
        Record(*posted, early);
        posted->Load(AdRequest{});
        // From here one "loaded" sits in the executor's queue. Nothing pumps, so the event must
        // come from the SDK's own worker.
        ASSERT_TRUE(WaitForPosted(executor, 1));

        SimulatedAds slow(executor, SimulatedAdsTiming{60.0f, 60.0f});
        waiting = slow.CreateInterstitial("waiting");
        Record(*waiting, late);
        // This load is still waiting for its delay when the block ends, which covers the other
        // case: an event never handed over.
        waiting->Load(AdRequest{});
        // Both SDKs go here; the slow one must not wait out its minute.
    }
    // Runs after both SDKs are gone. The action left in the queue must neither reach a listener
    // nor depend on the SDK that posted it.
    executor.RunPending();
    EXPECT_TRUE(early.events.empty());
    EXPECT_TRUE(late.events.empty());

    // An advert whose SDK has gone may still be called: the load is logged and nothing is posted.
    waiting->Load(AdRequest{});
    EXPECT_TRUE(cap.Contains("after the SDK was shut down"));
    EXPECT_EQ(executor.PendingCount(), 0u);
}

// ---- NullAds ----

TEST(NullAds, EveryLoadFailsOnceThroughTheExecutorAndNothingEverLoads) {
    MainThreadExecutor executor;
    NullAds sdk(executor);
    auto banner = sdk.CreateBanner("b", AdSize::AnchoredAdaptive(), AdPosition::Bottom);
    auto interstitial = sdk.CreateInterstitial("i");
    auto rewarded = sdk.CreateRewarded("r");
    EventLog bannerLog;
    EventLog interstitialLog;
    EventLog rewardedLog;
    Record(*banner, bannerLog);
    Record(*interstitial, interstitialLog);
    Record(*rewarded, rewardedLog);

    banner->Load(AdRequest{});
    interstitial->Load(AdRequest{});
    rewarded->Load(AdRequest{});
    EXPECT_TRUE(bannerLog.events.empty()) << "nothing is delivered before the next frame";

    // One frame would deliver the failures; the extra ones would expose a repeated event.
    for (int frame = 0; frame < 3; ++frame) executor.RunPending();
    interstitial->Show();
    rewarded->Show();
    for (int frame = 0; frame < 3; ++frame) executor.RunPending();

    const std::string failed = "failed: " + std::string(NullAds::kNoAdsMessage);
    EXPECT_EQ(bannerLog.events, std::vector<std::string>{failed});
    EXPECT_EQ(interstitialLog.events, std::vector<std::string>{failed});
    // Only the rewarded log gains a second entry, because Show on the unloaded interstitial
    // reports nothing.
    EXPECT_EQ(rewardedLog.events,
              (std::vector<std::string>{failed, "failed to show: " + std::string(NullAds::kNoAdsMessage)}));
    EXPECT_FALSE(banner->IsLoaded());
    EXPECT_FALSE(interstitial->IsLoaded());
    EXPECT_FALSE(rewarded->IsLoaded());
}

TEST(NullAds, DestroyBeforeTheNextFrameDeliversNothing) {
    MainThreadExecutor executor;
    NullAds sdk(executor);
    auto ad = sdk.CreateInterstitial("i");
    EventLog log;
    Record(*ad, log);
    ad->Load(AdRequest{});
    // The failure is delivered through the executor, so destroying the advert before RunPending
    // still has to hold it back.
    ad->Destroy();
    executor.RunPending();
    EXPECT_TRUE(log.events.empty());
}

// ---- AdsSdk::Current and AdSize ----

TEST(AdsSdk, CurrentIsNullAdsUntilReplacedAndAfterReset) {
    // The pointer form of dynamic_cast yields null for another type, so this checks which kind of
    // SDK is current without throwing.
    EXPECT_NE(dynamic_cast<NullAds*>(&AdsSdk::Current()), nullptr);
    MainThreadExecutor executor;
    SimulatedAds sdk(executor);
    AdsSdk::SetCurrent(&sdk);
    EXPECT_EQ(&AdsSdk::Current(), &sdk);
    // Must come before `sdk` leaves scope, since Current would otherwise refer to a destroyed
    // local in later tests.
    AdsSdk::SetCurrent(nullptr);
    EXPECT_NE(dynamic_cast<NullAds*>(&AdsSdk::Current()), nullptr);
}

TEST(AdSize, AnchoredAdaptiveKeepsARealWidthAndOtherwiseFillsTheScreen) {
    const AdSize game = AdSize::AnchoredAdaptive();
    EXPECT_TRUE(game.IsAnchoredAdaptive());
    EXPECT_TRUE(game.IsFullWidth());
    EXPECT_EQ(game.Orientation(), AdOrientation::Current);
    EXPECT_EQ(game.Height(), AdSize::kAdaptiveHeight);

    EXPECT_EQ(AdSize::AnchoredAdaptive(360, AdOrientation::Portrait).Width(), 360);
    // A width of 0 means full width, the same as giving no width; the 360 above is kept as it is.
    EXPECT_TRUE(AdSize::AnchoredAdaptive(0).IsFullWidth());

    // Sizes that are not positive fall back to 320 by 50, each dimension by itself, and do not
    // turn the size into an adaptive one.
    const AdSize broken(0, -5);
    EXPECT_EQ(broken.Width(), 320);
    EXPECT_EQ(broken.Height(), 50);
    EXPECT_FALSE(broken.IsAnchoredAdaptive());
}

}  // namespace
}  // namespace engine
