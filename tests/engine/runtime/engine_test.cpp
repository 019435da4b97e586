/*
 * Steps an Engine frame by frame and checks what a frame does to nodes and behaviours: callback
 * order, destruction, path lookup, transforms, scene loads, posted work and the clock. Each test
 * gets a fresh Engine and its World from the fixture, and free functions such as Find, Destroy and
 * LoadScene act on that world without being handed it. Destruction and LoadScene take effect only
 * inside Tick, so tests look both before and after it. FrameClock and SceneRegistry are reached
 * statically rather than through the fixture, so a changed clock speed has to be put back.
 */
#include "engine/runtime/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_executor.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_registry.h"

using namespace engine;

namespace {

// Records what the engine called, in order.
class Probe : public Behaviour {
public:
    void OnCreate() override { calls.push_back("OnCreate"); }
    void OnStart() override { calls.push_back("OnStart"); }
    void OnUpdate() override { calls.push_back("OnUpdate"); }
    void AfterUpdate() override { calls.push_back("AfterUpdate"); }
    void OnDrawGui() override { calls.push_back("OnDrawGui"); }
    void OnDestroy() override { calls.push_back("OnDestroy"); }

    std::vector<std::string> calls;
};

class EngineTest : public ::testing::Test {
protected:
    Engine eng;
    // Bound from eng, so eng must stay declared above it.
    World& world = eng.GetWorld();
};

TEST_F(EngineTest, HandleReadsEmptyOnceTheObjectIsDestroyed) {
    Node* a = world.Create("A");
    Node* child = world.Create("Child", a);
    NodeRef ref(a);
    // Only the parent is destroyed below; this handle shows that its children go with it.
    NodeRef childRef(child);
    Destroy(a);
    EXPECT_TRUE(ref) << "destroy takes effect at the end of the frame";
    eng.Tick(0.016f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    // A new object may reuse the slot; the old handle must not see it.
    Node* b = world.Create("B");
    EXPECT_FALSE(ref);
    EXPECT_EQ(NodeRef(b).Get(), b);
}

TEST_F(EngineTest, TimedDestroyWaitsForItsDelay) {
    NodeRef ref(world.Create("Shockwave"));
    // The checks fall at 0.2 s and 0.32 s, clear of 0.3 on both sides, so rounding in the summed
    // steps can't decide the result.
    Destroy(ref.Get(), 0.3f);
    eng.Run(10, 0.02f);  // 0.2 s
    EXPECT_TRUE(ref);
    eng.Run(6, 0.02f);  // 0.32 s
    EXPECT_FALSE(ref);
}

TEST_F(EngineTest, LifecycleRunsInFrameOrder) {
    auto* p = world.Create("P")->AddPart<Probe>();
    eng.Tick(0.016f);
    eng.Tick(0.016f);
    // Five calls come from the first frame and three from the second: OnCreate and OnStart run
    // once per behaviour.
    const std::vector<std::string> expected = {"OnCreate",  "OnStart",  "OnUpdate",    "AfterUpdate",
                                               "OnDrawGui", "OnUpdate", "AfterUpdate", "OnDrawGui"};
    EXPECT_EQ(p->calls, expected);
}

TEST_F(EngineTest, InactiveObjectsAreSkipped) {
    Node* parent = world.Create("Parent");
    auto* p = world.Create("P", parent)->AddPart<Probe>();
    // Switching off the parent is enough to hold back the child's OnStart and updates, while
    // OnCreate is still recorded.
    parent->SetActive(false);
    eng.Tick(0.016f);
    EXPECT_EQ(p->calls, std::vector<std::string>{"OnCreate"});
    parent->SetActive(true);
    eng.Tick(0.016f);
    // OnStart was postponed, not lost: it comes directly after OnCreate once the parent is active.
    EXPECT_EQ(p->calls.at(1), "OnStart");
}

TEST_F(EngineTest, FindWalksSlashPaths) {
    Node* panel = world.Create("Panel");
    Node* menu = world.Create("MenuPanel", panel);
    Node* canvas = world.Create("Canvas", menu);
    world.Create("Panel");  // a second root of the same name without children
    // Two roots are called Panel, and the path must resolve through the one that has the children.
    EXPECT_EQ(Find("Panel/MenuPanel/Canvas"), canvas);
    EXPECT_EQ(Find("/Panel/MenuPanel"), menu);
    EXPECT_EQ(Find("Panel"), panel);
    EXPECT_EQ(Find("Panel/Missing"), nullptr);
    EXPECT_EQ(Find("Nope/Canvas"), nullptr);
    // FindPath starts below the node it is called on, so the node's own name is left out.
    EXPECT_EQ(panel->FindPath("MenuPanel/Canvas"), canvas);
    EXPECT_EQ(canvas->Path(), "Panel/MenuPanel/Canvas");
}

TEST_F(EngineTest, WorldAndLocalTransformsRoundTripUnderParents) {
    Node* root = world.Create("Root");
    root->GetTransform().SetLocalPosition({10, 0, 5});
    root->GetTransform().SetLocalEulerAngles({0, 90, 0});
    root->GetTransform().SetLocalScale({2, 2, 2});
    Node* child = world.Create("Child", root);
    child->GetTransform().SetLocalPosition({1, 0, 0});
    // y by 90° turns +x into -z; scale 2 doubles it.
    const Vector3 p = child->GetTransform().Position();
    // Worked through: (1, 0, 0) scales to (2, 0, 0), turns to (0, 0, -2), and the root's (10, 0,
    // 5) makes it (10, 0, 3).
    EXPECT_NEAR(p.x, 10.0f, 1e-4f);
    EXPECT_NEAR(p.z, 3.0f, 1e-4f);

    // A world position has to be converted back through the root's offset, turn and scale before
    // it is stored locally; reading it again tests both directions.
    child->GetTransform().SetPosition({4, 5, 6});
    const Vector3 back = child->GetTransform().Position();
    EXPECT_NEAR(glm::length(back - Vector3(4, 5, 6)), 0.0f, 1e-4f);

    const Quaternion rot = QuaternionFromEuler({30, 45, 60});
    child->GetTransform().SetRotation(rot);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(child->GetTransform().Rotation(), rot)), 1.0f, 1e-5f);

    // Re-parenting keeps the world pose.
    Node* other = world.Create("Other");
    other->GetTransform().SetLocalPosition({-3, 1, 0});
    // To stay at (4, 5, 6) under a parent at (-3, 1, 0), the local position has to become (7, 4,
    // 6).
    child->SetParent(other);
    EXPECT_NEAR(glm::length(child->GetTransform().Position() - Vector3(4, 5, 6)), 0.0f, 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(child->GetTransform().Rotation(), rot)), 1.0f, 1e-5f);
}

TEST_F(EngineTest, SceneLoadReplacesAllButPersistentObjects) {
    SceneRegistry::Register("TestA", [] { CreateNode("FromA"); });
    SceneRegistry::Register("TestB", [] { CreateNode("FromB"); });
    ASSERT_TRUE(eng.LoadSceneNow("TestA"));
    Node* keeper = world.Create("Keeper");
    KeepAcrossScenes(keeper);
    // LoadScene only queues the change, unlike LoadSceneNow above, which has built its scene when
    // it returns.
    LoadScene("TestB");
    EXPECT_NE(Find("FromA"), nullptr) << "the load waits for the end of the frame";
    eng.Tick(0.016f);
    EXPECT_EQ(Find("FromA"), nullptr);
    EXPECT_NE(Find("FromB"), nullptr);
    EXPECT_EQ(Find("Keeper"), keeper);
    EXPECT_EQ(eng.SceneName(), "TestB");

    LogCapture log;
    // An unknown name is logged and otherwise ignored: the current scene keeps its name and its
    // objects.
    LoadScene("NoSuchScene");
    eng.Tick(0.016f);
    EXPECT_TRUE(log.Contains("scene not registered: NoSuchScene"));
    EXPECT_EQ(eng.SceneName(), "TestB");
    EXPECT_NE(Find("FromB"), nullptr);
}

TEST_F(EngineTest, OnCreateWaitsForTheWholeSceneWhileBuilding) {
    // A behaviour created first must find an object created after it.
    struct Finder : Behaviour {
        bool found = false;
        void OnCreate() override { found = Find("Later") != nullptr; }
    };
    Finder* finder = nullptr;
    SceneRegistry::Register("TestOrder", [&] {
        finder = CreateNode("First")->AddPart<Finder>();
        CreateNode("Later");
    });
    // No tick follows, so OnCreate must have run by the time LoadSceneNow returns, after the
    // builder made both nodes.
    ASSERT_TRUE(eng.LoadSceneNow("TestOrder"));
    EXPECT_TRUE(finder->found);
}

TEST_F(EngineTest, OnDestroyRunsBeforeTheObjectGoes) {
    auto* p = world.Create("P")->AddPart<Probe>();
    // The watcher reads P's record during its own OnDestroy, so P's behaviour must still exist
    // then. The result goes to a local because both objects are gone after the tick.
    const std::vector<std::string>* calls = &p->calls;
    bool sawDestroy = false;
    struct Watch : Behaviour {
        const std::vector<std::string>* calls = nullptr;
        bool* saw = nullptr;
        void OnDestroy() override { *saw = !calls->empty() && calls->back() == "OnDestroy"; }
    };
    // The watcher is a child of P, so P's behaviours report first.
    auto* w = world.Create("W", &p->Owner())->AddPart<Watch>();
    w->calls = calls;
    w->saw = &sawDestroy;
    Destroy(&p->Owner());
    eng.Tick(0.016f);
    EXPECT_TRUE(sawDestroy);
}

TEST_F(EngineTest, WorkerThreadCallbacksRunAtTheStartOfTheNextFrame) {
    bool ran = false;
    std::thread worker([&] { MainThreadExecutor::Instance().Post([&] { ran = true; }); });
    // Joining first guarantees the callback is queued before the tick, and that a false flag means
    // it is waiting rather than late.
    worker.join();
    EXPECT_FALSE(ran) << "nothing runs on the worker's thread";
    eng.Tick(0.016f);
    EXPECT_TRUE(ran);
}

TEST_F(EngineTest, TimeScaleScalesTheGameClockOnly) {
    // Game time gets 0.1 x 0.5 = 0.05 while real time moves the full 0.1.
    FrameClock::speed = 0.5f;
    eng.Tick(0.1f);
    EXPECT_FLOAT_EQ(FrameClock::frameTime, 0.05f);
    EXPECT_FLOAT_EQ(FrameClock::realTime, 0.1f);
    // The speed is static and would carry over into later tests. The checks above are non-fatal,
    // so this line is reached even when one fails.
    FrameClock::speed = 1.0f;
}

TEST_F(EngineTest, ARealClockKeepsRealTimeWhenTheFrameTimeWasClamped) {
    eng.Tick(0.1f, 7.5);  // a stall of seconds, clamped to 0.1 s of game time
    EXPECT_FLOAT_EQ(FrameClock::frameTime, 0.1f);
    EXPECT_FLOAT_EQ(FrameClock::gameTime, 0.1f);
    EXPECT_FLOAT_EQ(FrameClock::realTime, 7.5f);
    // Without a second argument real time advances by the frame time from where it stood: 7.5 +
    // 0.02.
    eng.Tick(0.02f);
    EXPECT_FLOAT_EQ(FrameClock::realTime, 7.52f);
}

}  // namespace
