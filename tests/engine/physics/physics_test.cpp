/*
 * Checks the physics queries and the step callbacks on small scenes placed by hand, where the
 * expected hit can be worked out from the box positions. The static queries are called without
 * naming an engine and answer for the one held by the fixture. Callback tests attach a counting
 * behaviour beside a collider, advance the engine in multiples of the 0.02 s fixed step and read
 * the counter afterwards.
 */
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/runtime/engine.h"
#include "engine/scene/behaviour.h"

using namespace engine;

namespace {

class PhysicsTest : public ::testing::Test {
protected:
    BoxCollider* Box(const char* name, const Vector3& pos, const Vector3& euler, float edge = 1.0f) {
        Node* o = eng.GetWorld().Create(name);
        o->GetTransform().SetPosition(pos);
        o->GetTransform().SetEulerAngles(euler);
        auto* box = o->AddPart<BoxCollider>();
        box->size = Vector3(edge);
        return box;
    }

    Engine eng;
};

TEST_F(PhysicsTest, RaycastTakesTheNearestHitThroughRotatedBoxes) {
    // The farther box is added first, so returning the first collider added would fail the test.
    Box("Far", {0, 0, 10}, {0, 45, 0});
    Box("Near", {0, 0, 5}, {30, 0, 45});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.Object().Name(), "Near");
    EXPECT_LT(hit.distance, 5.0f);
    EXPECT_EQ(Physics::RaycastAll(Ray{{0, 0, 0}, {0, 0, 1}}).size(), 2u);
    // No corner of Near is more than 0.87 from its centre at z = 5, so nothing of it lies within
    // 3.
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 3.0f)) << "beyond the max distance";
}

TEST_F(PhysicsTest, RaycastMissesBesideARotatedBoxAndSkipsInactiveObjects) {
    // A box turned 45° about y: its corner reaches x = 0.707, a ray at x = 0.6 in z hits, at
    // x = 0.6 along x above it misses although the axis-aligned bounds would contain it.
    BoxCollider* box = Box("Diamond", {0, 0, 5}, {0, 45, 0});
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Ray{{0.6f, 0, 0}, {0, 0, 1}}, hit));
    // The ray enters the diamond at x of about -0.06, a distance of 4.94, while the axis-aligned
    // bounds begin at x = -0.71, a distance of 4.29. The limit of 4.5 lies between the two, so
    // testing bounds alone would report a hit.
    EXPECT_FALSE(Physics::Raycast(Ray{{-5, 0, 5.65f}, {1, 0, 0}}, hit, 4.5f));
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, -1}}, hit)) << "pointing away";
    box->Owner().SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit));
}

TEST_F(PhysicsTest, SphereCastFindsBoxesARayWouldMiss) {
    Box("A", {0.8f, 0, 4}, {0, 0, 0}, 0.5f);
    Box("B", {-0.8f, 0, 8}, {0, 0, 0}, 0.5f);
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    EXPECT_TRUE(Physics::RaycastAll(ray).empty());
    // The inner faces stand at x = 0.55 and -0.55, so a radius of 0.6 reaches both by 0.05.
    auto hits = Physics::SphereCastAll(ray, 0.6f);
    ASSERT_EQ(hits.size(), 2u);
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    EXPECT_EQ(hits[0].Object().Name(), "A");
    EXPECT_EQ(hits[1].Object().Name(), "B");
    EXPECT_LT(hits[0].distance, 4.0f);
}

TEST_F(PhysicsTest, OverlapSphereAndAttachedBodies) {
    BoxCollider* box = Box("Cube", {0, 0, 0}, {0, 0, 0});
    box->Owner().SetTag("Player");
    box->Owner().AddPart<Rigidbody>();
    // The sphere reaches down to x = 0.4, inside the cube face at 0.5.
    auto near = Physics::OverlapSphere({0.9f, 0, 0}, 0.5f);
    ASSERT_EQ(near.size(), 1u);
    ASSERT_NE(near[0]->AttachedRigidbody(), nullptr);
    EXPECT_EQ(near[0]->AttachedRigidbody()->Owner().Tag(), "Player");
    EXPECT_TRUE(Physics::OverlapSphere({2, 0, 0}, 0.5f).empty());
}

struct TriggerCounter : Behaviour {
    int stays = 0;
    std::string lastOther;
    void OnOverlap(Collider& other) override {
        ++stays;
        lastOther = other.Owner().Name();
    }
};

TEST_F(PhysicsTest, TriggerStayIsReportedEveryFixedStep) {
    BoxCollider* probe = Box("Probe", {0, 0, 0}, {0, 0, 0}, 0.34f);
    probe->isTrigger = true;
    auto* counter = probe->Owner().AddPart<TriggerCounter>();
    Box("Inside", {0.1f, 0.1f, 0}, {0, 30, 0}, 0.34f);
    Box("Apart", {3, 0, 0}, {0, 0, 0}, 0.34f);
    eng.Tick(0.1f);  // five fixed steps of 0.02 s
    EXPECT_EQ(counter->stays, 5);
    EXPECT_EQ(counter->lastOther, "Inside");
    Destroy(Find("Inside"));
    eng.Tick(0.02f);
    // Read one step after the destroy, so the comparison covers just the steps that follow.
    const int before = counter->stays;
    eng.Tick(0.1f);
    EXPECT_EQ(counter->stays, before) << "no report once the overlap is gone";
}

struct ContactCounter : Behaviour {
    int enters = 0;
    void OnContact(Collider&) override { ++enters; }
};

TEST_F(PhysicsTest, ContactIsReportedOnceWhenSolidsStartTouching) {
    BoxCollider* a = Box("A", {0, 0, 0}, {0, 0, 0});
    Rigidbody* body = a->Owner().AddPart<Rigidbody>();
    auto* counter = a->Owner().AddPart<ContactCounter>();
    BoxCollider* b = Box("B", {0.5f, 0, 0}, {0, 0, 0});
    eng.Tick(0.1f);
    EXPECT_EQ(counter->enters, 0) << "a kinematic body is placed, not simulated: no contacts";
    body->isKinematic = false;
    // Five steps in touch must add a single report, as OnContact marks the start of a contact.
    eng.Tick(0.1f);
    EXPECT_EQ(counter->enters, 1);
    b->Owner().GetTransform().SetPosition({5, 0, 0});
    eng.Tick(0.04f);
    b->Owner().GetTransform().SetPosition({0.5f, 0, 0});
    eng.Tick(0.04f);
    EXPECT_EQ(counter->enters, 2);
}

}  // namespace
