/*
 * Checks how a Backend drives an Engine and which services the engine reaches through it. The
 * headless tests pass a BackendConfig to Init and then call Run, which ticks the engine until the
 * callback returns false or the frame limit is reached; a TickProbe in the world records each
 * update in the fixture's trace. The install test puts a FakeBackend in place and follows audio,
 * preferences and adverts through the static accessors to its in-memory members. The last test
 * lets Run finish the load of a simulated advert.
 */
#include "engine/runtime/backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backends/ads/simulated_ads.h"
#include "engine/ads/null_ads.h"
#include "engine/audio/audio.h"
#include "engine/runtime/engine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"
#include "engine/store/memory_prefs.h"
#include "engine/store/prefs_store.h"

using namespace engine;

namespace {

// Appends "tick" to a shared trace on every OnUpdate.
class TickProbe : public Behaviour {
public:
    void OnUpdate() override { trace->push_back("tick"); }
    std::vector<std::string>* trace = nullptr;
};

// A backend that keeps everything in memory, so a test sees where the engine sends things.
class FakeBackend final : public Backend {
public:
    bool Init(const BackendConfig&) override { return true; }
    const char* Name() const override { return "fake"; }
    AudioBackend& Audio() override { return audio; }
    // Ownership goes to the caller; lastStorage is only a view of it, usable while the new owner
    // keeps the storage alive. The seeded value 7 lets a test tell that a read came from here.
    std::unique_ptr<PrefsBackend> CreatePrefsStorage() override {
        auto storage = std::make_unique<MemoryPrefs>(PrefMap{{"Stored", 7}});
        lastStorage = storage.get();
        return storage;
    }
    AdsSdk& Ads() override { return ads; }
    double Now() const override { return 0.0; }
    bool PumpEvents(Engine&) override { return true; }
    void Run(Engine&, const FrameCallback&) override {}

    NullAudio audio;
    NullAds ads;
    MemoryPrefs* lastStorage = nullptr;
};

class HeadlessDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* probe = eng.GetWorld().Create("Probe")->AddPart<TickProbe>();
        probe->trace = &trace;
    }
    std::unique_ptr<Backend> Started(BackendConfig config) {
        auto backend = CreateHeadlessBackend();
        // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void.
        EXPECT_TRUE(backend->Init(config));
        return backend;
    }

    Engine eng;
    std::vector<std::string> trace;
};

TEST_F(HeadlessDriverTest, CallbackRunsBeforeEveryTickAndFalseStopsBeforeTheTick) {
    BackendConfig config;
    config.dt = 0.05f;
    auto backend = Started(config);
    int calls = 0;
    std::vector<float> dts;
    backend->Run(eng, [&](float dt) {
        trace.push_back("frame");
        dts.push_back(dt);
        // True for calls 1 to 3 and false on the fourth, which gives four callbacks but three
        // ticks. Simulated time therefore ends at 3 x 0.05 = 0.15.
        return ++calls < 4;
    });
    EXPECT_EQ(trace, (std::vector<std::string>{"frame", "tick", "frame", "tick", "frame", "tick", "frame"}));
    EXPECT_EQ(dts, (std::vector<float>(4, 0.05f)));
    EXPECT_NEAR(backend->Now(), 0.15, 1e-6) << "headless time is simulated, one dt per tick";
}

TEST_F(HeadlessDriverTest, FrameLimitStopsTheDriverAndNoCallbackIsNeeded) {
    BackendConfig config;
    config.frames = 3;
    auto backend = Started(config);
    backend->Run(eng, nullptr);
    EXPECT_EQ(trace.size(), 3u);
    EXPECT_EQ(backend->GetRenderer(), nullptr);
}

TEST(InstallBackend, RoutesAudioPrefsAndAdsToTheBackendUntilItIsDestroyed) {
    Engine eng;
    {
        // The block ends the backend's life before the engine's, so the checks after it see what
        // the accessors return once the backend is gone.
        FakeBackend backend;
        InstallBackend(eng, backend);
        EXPECT_EQ(&AudioBackend::Current(), &backend.audio);
        EXPECT_EQ(&AdsSdk::Current(), &backend.ads);

        AudioClip clip{"Paired", {1, 2, 3}};
        AudioSource().PlayOneShot(&clip, 0.5f);
        EXPECT_EQ(backend.audio.LastClipName(), "Paired");

        // Preferences come from the backend's storage and go back to it at the end of a frame.
        ASSERT_NE(backend.lastStorage, nullptr);
        EXPECT_EQ(PrefsStore::GetInt("Stored"), 7);
        PrefsStore::SetInt("RPCount", 12);
        eng.Tick(0.02f);
        const auto saved = backend.lastStorage->Saved().find("RPCount");
        // Fatal, since the next line reads through the iterator.
        ASSERT_NE(saved, backend.lastStorage->Saved().end());
        EXPECT_EQ(std::get<int>(saved->second), 12);
    }
    EXPECT_NE(dynamic_cast<NullAudio*>(&AudioBackend::Current()), nullptr);
    EXPECT_NE(dynamic_cast<NullAds*>(&AdsSdk::Current()), nullptr);
    PrefsStore::UseBackend(nullptr);
}

TEST(HeadlessBackend, DemoAdvertsLoadWhenTheDriverPumpsThem) {
    Engine eng;
    BackendConfig config;
    config.simulatedAds = true;
    auto backend = CreateHeadlessBackend();
    ASSERT_TRUE(backend->Init(config));
    // The simulatedAds flag chooses this SDK; the rest of the test depends on it, so a mismatch
    // stops here.
    ASSERT_NE(dynamic_cast<SimulatedAds*>(&backend->Ads()), nullptr);
    // Not installed: that would read the user's preferences file.
    auto ad = backend->Ads().CreateInterstitial("unit");
    ad->Load(AdRequest{});
    // Bounds the loop if the load never finishes. The steady clock is used because headless time
    // advances by dt and says nothing about real waiting.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Run does the pumping between callbacks, and the loop ends on the first callback that finds
    // the advert loaded.
    backend->Run(eng, [&](float) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the load takes real time
        return !ad->IsLoaded() && std::chrono::steady_clock::now() < deadline;
    });
    EXPECT_TRUE(ad->IsLoaded());
}

}  // namespace
