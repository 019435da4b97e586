// The physics index against brute force: on random layouts every query returns exactly what
// testing every live collider in the order they were added returns, before and after colliders
// move, change size, go inactive or are destroyed.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/runtime/engine.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

class PhysicsIndexTest : public ::testing::Test {
protected:
    float U(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    Vector3 Point(float r) { return Vector3(U(-r, r), U(-r, r), U(-r, r)); }

    // Colliders spread through a box of half-edge 6: boxes and spheres, some under moving
    // parents, some pairs on one object.
    void Populate(int n) {
        for (int p = 0; p < 4; ++p) {
            Node* parent = eng.GetWorld().Create("Parent" + std::to_string(p));
            parent->GetTransform().SetPosition(Point(2.0f));
            parent->GetTransform().SetEulerAngles(Point(180.0f));
            parents.push_back(parent);
        }
        for (int i = 0; i < n; ++i) {
            // Every third object gets a parent, and since 3 and 4 share no factor the children
            // rotate through all four: objects 0, 3, 6 and 9 go under parents 0, 3, 2 and 1.
            Node* parent = i % 3 == 0 ? parents[static_cast<size_t>(i % 4)] : nullptr;
            Node* o = eng.GetWorld().Create("C" + std::to_string(i), parent);
            o->GetTransform().SetPosition(Point(6.0f));
            o->GetTransform().SetEulerAngles(Point(180.0f));
            if (i % 5 == 0) {
                auto* s = o->AddPart<SphereCollider>();
                s->radius = U(0.1f, 0.6f);
                colliders.push_back(s);
            } else {
                auto* b = o->AddPart<BoxCollider>();
                b->size = Vector3(U(0.1f, 1.0f), U(0.1f, 1.0f), U(0.1f, 1.0f));
                colliders.push_back(b);
            }
            // Pushed straight after the object's first collider, so the list keeps the order of
            // adding. With n = 400 this gives 58 extra boxes, 458 colliders in all.
            if (i % 7 == 0) colliders.push_back(o->AddPart<BoxCollider>());
            objects.push_back(o);
        }
    }

    // Rereads the refs at every call, dropping those that yield null and colliders that report
    // themselves not live. The order of adding is kept, because the list comparisons below depend
    // on it.
    std::vector<Collider*> Live() const {
        std::vector<Collider*> out;
        for (const auto& ref : colliders)
            if (Collider* c = ref.Get(); c != nullptr && c->Live()) out.push_back(c);
        return out;
    }

    Ray RandomRay() {
        // The start lies 14 units from the origin, past the corners of the half-edge 6 box at
        // about 10.4. The target is at most about 8.7 from the origin, so the direction cannot
        // come out as zero length.
        const Vector3 from = glm::normalize(Point(1.0f) + Vector3(0.01f)) * 14.0f;
        return Ray{from, glm::normalize(Point(5.0f) - from)};
    }

    // Every query agrees with brute force over a batch of random rays and spheres.
    void ExpectSameAsBruteForce(const char* when) {
        SCOPED_TRACE(when);
        for (int q = 0; q < 60; ++q) {
            const Ray ray = RandomRay();
            const float maxDistance = q % 4 == 0 ? U(5.0f, 20.0f) : 1e30f;
            const std::vector<Collider*> live = Live();

            std::optional<RaycastHit> best;
            std::vector<Collider*> all;
            for (Collider* c : live) {
                if (auto hit = c->Raycast(ray, maxDistance)) {
                    all.push_back(c);
                    // The strict comparison keeps the earlier collider on equal distances, so the
                    // index has to settle ties in favour of the one added first.
                    if (!best || hit->distance < best->distance) best = RaycastHit{c, hit->distance};
                }
            }
            RaycastHit hit;
            const bool found = Physics::Raycast(ray, hit, maxDistance);
            // Has to stop the batch on a mismatch, since the block below reads best whenever found
            // is true.
            ASSERT_EQ(found, best.has_value()) << "query " << q;
            if (found) {
                EXPECT_EQ(hit.collider, best->collider) << "query " << q;
                EXPECT_EQ(hit.distance, best->distance);
            }
            std::vector<Collider*> got;
            for (const auto& h : Physics::RaycastAll(ray, maxDistance)) got.push_back(h.collider);
            // Vector equality also compares order, so the hits must come in order of adding, not
            // by distance.
            EXPECT_EQ(got, all) << "RaycastAll, query " << q;

            const float radius = U(0.05f, 0.8f);
            std::vector<Collider*> swept;
            for (Collider* c : live)
                if (c->SphereCast(ray, radius, maxDistance)) swept.push_back(c);
            got.clear();
            for (const auto& h : Physics::SphereCastAll(ray, radius, maxDistance)) got.push_back(h.collider);
            EXPECT_EQ(got, swept) << "SphereCastAll, query " << q;

            const Sphere sphere{Point(6.0f), U(0.2f, 3.0f)};
            std::vector<Collider*> touching;
            for (Collider* c : live)
                if (c->Overlaps(sphere)) touching.push_back(c);
            EXPECT_EQ(Physics::OverlapSphere(sphere.center, sphere.radius), touching) << "OverlapSphere, query " << q;
        }
    }

    Engine eng;
    std::mt19937 rng{20261223};
    std::vector<Node*> parents;
    std::vector<Node*> objects;
    // Refs rather than raw pointers, because the list is still walked after some colliders have
    // been destroyed.
    std::vector<Ref<Collider>> colliders;
};

TEST_F(PhysicsIndexTest, QueriesEqualBruteForceThroughMovesResizesAndDestroys) {
    Populate(400);
    ExpectSameAsBruteForce("just built, nothing indexed yet");
    eng.Tick(0.02f);
    ExpectSameAsBruteForce("at rest");
    // Of 458 colliders more than 400 must be counted, so a tree left mostly empty fails here even
    // if the query answers match.
    EXPECT_GT(eng.GetPhysics().IndexedCount(), 400) << "at rest the colliders sit in the tree";

    // The indices are multiples of 9, hence of 3, so all forty moved objects are children of a
    // parent. No tick comes before the check: queries must see the new transforms at once.
    for (int i = 0; i < 40; ++i) objects[static_cast<size_t>(i * 9)]->GetTransform().SetPosition(Point(6.0f));
    parents[1]->GetTransform().SetEulerAngles(Point(180.0f));  // a whole subtree turns
    ExpectSameAsBruteForce("after moves");
    for (int f = 0; f < 3; ++f) {
        for (int i = 0; i < 5; ++i)
            objects[static_cast<size_t>(i)]->GetTransform().SetLocalScale(Vector3(U(0.5f, 2.0f)));
        eng.Tick(0.02f);
        ExpectSameAsBruteForce("while a few keep moving");
    }

    for (int i = 0; i < 30; ++i) objects[static_cast<size_t>(i * 11 + 3)]->SetActive(i % 2 == 0);
    for (int i = 0; i < 20; ++i)
        if (Collider* c = colliders[static_cast<size_t>(i * 13)].Get()) c->enabled = false;
    ExpectSameAsBruteForce("after activation changes");

    // Settings are seen by the next fixed step.
    for (int i = 0; i < 20; ++i)
        if (auto* box = dynamic_cast<BoxCollider*>(colliders[static_cast<size_t>(i * 17 + 1)].Get()))
            box->size = Vector3(U(1.0f, 3.0f));
    eng.Tick(0.02f);
    ExpectSameAsBruteForce("after resizes");

    // Kept as raw pointers that are later compared, not dereferenced. No collider is added after
    // this, so a freed address cannot turn up as a new one.
    std::vector<Collider*> gone;
    for (int i = 0; i < 60; ++i) {
        // Indices of the form 6i + 1 leave remainder 1 when divided by 3, so these objects have no
        // parent and none of them is destroyed again with parents[2].
        Node* o = objects[static_cast<size_t>(i * 6 + 1)];
        for (const auto& c : o->Parts())
            if (auto* col = dynamic_cast<Collider*>(c.get())) gone.push_back(col);
        Destroy(o);
    }
    Destroy(parents[2]);  // with its children
    eng.Tick(0.02f);
    ExpectSameAsBruteForce("after destroys");
    for (int q = 0; q < 100; ++q)
        for (const auto& h : Physics::RaycastAll(RandomRay()))
            EXPECT_EQ(std::find(gone.begin(), gone.end(), h.collider), gone.end()) << "a destroyed collider answered";
    eng.Tick(0.02f);
    ExpectSameAsBruteForce("rebuilt after destroys");
}

// A probe that counts trigger reports, to check that replaying an unchanged step's overlaps
// stops as soon as anything changes.
class OverlapCounter : public Behaviour {
public:
    void OnOverlap(Collider&) override { ++reports; }
    int reports = 0;
};

TEST_F(PhysicsIndexTest, TriggerReportsFollowMovesAndSwitchesAtRest) {
    Node* a = eng.GetWorld().Create("A");
    auto* trigger = a->AddPart<BoxCollider>();
    trigger->isTrigger = true;
    auto* probe = a->AddPart<OverlapCounter>();
    Node* b = eng.GetWorld().Create("B");
    b->GetTransform().SetPosition({0.5f, 0, 0});
    b->AddPart<BoxCollider>();
    // Restarts the count and advances the given number of 0.02 s steps. With a single pair in the
    // scene, the result equals the steps in which it overlapped.
    const auto stepsReporting = [&](int steps) {
        probe->reports = 0;
        for (int i = 0; i < steps; ++i) eng.Tick(0.02f);
        return probe->reports;
    };
    EXPECT_EQ(stepsReporting(5), 5) << "overlapping at rest: every step";
    b->GetTransform().SetPosition({3, 0, 0});
    EXPECT_EQ(stepsReporting(5), 0) << "moved apart";
    b->GetTransform().SetPosition({0.2f, 0, 0});
    EXPECT_EQ(stepsReporting(3), 3) << "back inside";
    trigger->enabled = false;
    EXPECT_EQ(stepsReporting(3), 0) << "trigger off";
    trigger->enabled = true;
    b->SetActive(false);
    EXPECT_EQ(stepsReporting(3), 0) << "other object inactive";
    b->SetActive(true);
    // The trigger now reaches just 0.05 from the origin while b sits at 0.5, so a size change and
    // a scale change both have to be noticed.
    trigger->size = Vector3(0.1f);
    b->GetTransform().SetPosition({0.5f, 0, 0});
    b->GetTransform().SetLocalScale(Vector3(0.1f));
    EXPECT_EQ(stepsReporting(3), 0) << "both shrunk apart";
    Destroy(b);
    EXPECT_EQ(stepsReporting(3), 0);
}

}  // namespace

namespace {

// Records who reported whom, in order.
class Recorder : public Behaviour {
public:
    void OnOverlap(Collider& other) override { log->push_back(Owner().Name() + ">" + other.Owner().Name()); }
    std::vector<std::string>* log = nullptr;
};

TEST_F(PhysicsIndexTest, TriggerReportsComeInTheOrderOfTheSweepAlongTheWidestAxis) {
    std::vector<std::string> log;
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < 150; ++i) {
        Node* o = eng.GetWorld().Create("T" + std::to_string(i));
        o->GetTransform().SetPosition(Vector3(U(-3.0f, 3.0f), U(-1.0f, 1.0f), U(-2.0f, 2.0f)));
        auto* box = o->AddPart<BoxCollider>();
        box->size = Vector3(U(0.2f, 0.9f));
        box->isTrigger = i % 3 != 0;
        o->AddPart<Recorder>()->log = &log;
        boxes.push_back(box);
    }
    // What sweeping every live collider, sorted by the low end of its bounds, reports.
    std::vector<std::string> expected;
    std::vector<Collider*> sorted(boxes.begin(), boxes.end());
    const int axis = 0;  // the layout spreads most along x
    // The lambda can read axis without a capture because it is a const int with a constant
    // initialiser.
    std::sort(sorted.begin(), sorted.end(), [](const Collider* a, const Collider* b) {
        return a->WorldBounds().min[axis] < b->WorldBounds().min[axis];
    });
    // Because low ends ascend, the inner loop can stop at the first box starting past a's high
    // end: with a spanning 0 to 0.5, a box starting at 0.4 is tested and one starting at 0.6 ends
    // the scan.
    for (size_t i = 0; i < sorted.size(); ++i)
        for (size_t j = i + 1;
             j < sorted.size() && sorted[j]->WorldBounds().min[axis] <= sorted[i]->WorldBounds().max[axis]; ++j) {
            Collider* a = sorted[i];
            Collider* b = sorted[j];
            if (!(a->isTrigger || b->isTrigger) || !Overlaps(a->WorldBounds(), b->WorldBounds()) || !a->Overlaps(*b))
                continue;
            // The box that starts lower reports first, then its partner, giving T4>T7 followed by
            // T7>T4 when T4 starts lower.
            expected.push_back(a->Owner().Name() + ">" + b->Owner().Name());
            expected.push_back(b->Owner().Name() + ">" + a->Owner().Name());
        }
    // Each pair adds two entries, so at least eleven pairs must overlap before an equal log means
    // anything.
    ASSERT_GT(expected.size(), 20u);
    // Nothing moves between steps, so a step that replays earlier overlaps must give the same list
    // in the same order as the first.
    for (int step = 0; step < 3; ++step) {
        log.clear();
        eng.Tick(0.02f);
        EXPECT_EQ(log, expected) << "step " << step;
    }
}

}  // namespace
