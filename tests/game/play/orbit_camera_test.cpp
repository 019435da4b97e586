// The play scene's orbit camera.
//
// Index
//   orbit             the opening view, turn and tilt inputs, stopped time
//   following         the rig easing toward its target
//   camera distance   pulled in by what lies between

#include "game/play/orbit_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/expect_near.h"
#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "game/context/game_context.h"

using namespace engine;

namespace {

constexpr float kTol = 1e-3f;

// Same rotation (q and -q alike).
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
    EXPECT_NEAR(std::fabs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

float DegreesBetween(const Quaternion& a, const Quaternion& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::fabs(glm::dot(a, b)))));
}

// The rig as the play scene lays it out: "FreeLookCameraRig" → "Pivot" → "MainCamera", the camera
// `distance` behind the pivot, with a context of its own. Rig and pivot stand on the view the
// camera opens on (rig 240° about the vertical, pivot 180° more), so without input nothing turns.
class OrbitCameraTest : public ::testing::Test {
protected:
    GameContext context;  // first: outlives the engine and its behaviours
    void TearDown() override { FrameClock::speed = 1.0f; }

    OrbitCamera* BuildRig(float distance, const Vector3& position = Vector3(0.0f)) {
        rig = eng.GetWorld().Create("FreeLookCameraRig");
        rig->GetTransform().SetPosition(position);
        rig->GetTransform().SetEulerAngles({0.0f, 240.0f, 0.0f});
        pivot = eng.GetWorld().Create("Pivot", rig);
        pivot->GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        cam = eng.GetWorld().Create("MainCamera", pivot);
        cam->GetTransform().SetLocalPosition({0.0f, 0.0f, -distance});
        cam->AddPart<Camera>();
        return rig->AddPart<OrbitCamera>(context);
    }

    // A box placed in the pivot's frame (+z ahead, the camera on -z) and turned with it.
    BoxCollider* Box(const std::string& name, const Vector3& inPivotFrame, const Vector3& size,
                     Node* parent = nullptr) {
        Node* o = eng.GetWorld().Create(name, parent);
        const Transform& p = pivot->GetTransform();
        o->GetTransform().SetPosition(p.TransformPoint(inPivotFrame));
        o->GetTransform().SetRotation(p.Rotation());
        auto* box = o->AddPart<BoxCollider>();
        box->size = size;
        return box;
    }

    void DestroyRig() {
        eng.GetWorld().Destroy(rig);
        eng.Tick(0.0f);  // applies the destroy
    }

    float CameraDistance() const { return -cam->GetTransform().LocalPosition().z; }

    Engine eng;
    Node* rig = nullptr;
    Node* pivot = nullptr;
    Node* cam = nullptr;
};

// ---- orbit

TEST_F(OrbitCameraTest, OpensOnTheFixedViewWhateverTheLayout) {
    OrbitCamera* orbit = BuildRig(12.0f);
    orbit->turnSmoothing = 0.0f;
    rig->GetTransform().SetEulerAngles({0.0f, 10.0f, 0.0f});
    pivot->GetTransform().SetLocalEulerAngles({20.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(orbit->LookAngle(), 240.0f);
    eng.Tick(0.02f);
    ExpectSameRotation(rig->GetTransform().LocalRotation(), QuaternionFromEuler({0.0f, 240.0f, 0.0f}));
    ExpectSameRotation(pivot->GetTransform().LocalRotation(), QuaternionFromEuler({0.0f, 180.0f, 0.0f}));
    EXPECT_FLOAT_EQ(CameraDistance(), 12.0f);

    // A rig without a camera still runs: it only turns itself.
    LogCapture cap;
    auto* lone = eng.GetWorld().Create("BareRig")->AddPart<OrbitCamera>(context);
    EXPECT_TRUE(cap.Contains("has no camera"));
    context.orbitCamera.turnInput = 1.0f;
    eng.Run(3, 0.02f);
    EXPECT_FLOAT_EQ(lone->LookAngle(), 244.5f);
}

// Two games side by side: each camera turns by the inputs of its own context only, and a level
// starting in one leaves the other's records alone.
TEST_F(OrbitCameraTest, TwoContextsDoNotShareTheirRecords) {
    GameContext other;
    LogCapture quiet;
    auto* mine = eng.GetWorld().Create("MyRig")->AddPart<OrbitCamera>(context);
    auto* theirs = eng.GetWorld().Create("TheirRig")->AddPart<OrbitCamera>(other);
    const float start = theirs->LookAngle();
    context.orbitCamera.turnInput = 1.0f;
    other.selection.level = 42;
    other.play.pendingPoints = 30;
    eng.Run(3, 0.02f);
    EXPECT_FLOAT_EQ(mine->LookAngle(), start + 4.5f);
    EXPECT_FLOAT_EQ(theirs->LookAngle(), start);

    context.ResetLevel();
    EXPECT_EQ(context.orbitCamera.turnInput, 0.0f);
    EXPECT_EQ(other.play.pendingPoints, 30);
    EXPECT_EQ(other.selection.level, 42);
    EXPECT_EQ(context.selection.level, 0);
    eng.GetWorld().Clear();  // the rigs go before `other` does
}

TEST_F(OrbitCameraTest, TurnInputTurnsTheLookAngleEachUpdateAndTheRigEasesAfterIt) {
    OrbitCamera* orbit = BuildRig(12.0f);
    context.orbitCamera.turnInput = 2.0f;

    eng.Tick(0.05f);
    EXPECT_FLOAT_EQ(orbit->LookAngle(), 243.0f);
    // From 240° toward 243° by 12 × 0.05 of the way.
    const Quaternion opening = QuaternionFromEuler({0.0f, 240.0f, 0.0f});
    EXPECT_NEAR(DegreesBetween(rig->GetTransform().LocalRotation(), opening), 3.0f * 0.6f, 1e-2f);

    // The input stays, so the rig keeps turning at that rate.
    eng.Tick(0.05f);
    EXPECT_FLOAT_EQ(orbit->LookAngle(), 246.0f);

    // Without smoothing rig and pivot stand at their angles at once.
    orbit->turnSmoothing = 0.0f;
    eng.Tick(0.05f);
    ExpectSameRotation(rig->GetTransform().LocalRotation(), QuaternionFromEuler({0.0f, 249.0f, 0.0f}));
    ExpectSameRotation(pivot->GetTransform().LocalRotation(), QuaternionFromEuler({0.0f, 180.0f, 0.0f}));
}

TEST_F(OrbitCameraTest, TiltFollowsTheVerticalInputWithinItsRange) {
    struct Case {
        float input;
        int updates;
        float tilt;
    };
    const Case cases[] = {
        {-4.0f, 3, 18.0f},  // input down tilts up: -(-4 × 1.5) per update
        {2.0f, 2, -6.0f},
        {-100.0f, 1, 75.0f},  // most it looks down
        {100.0f, 1, -45.0f},  // most the other way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "input " << c.input);
        OrbitCamera* orbit = BuildRig(12.0f);
        orbit->turnSmoothing = 0.0f;
        context.orbitCamera.tiltInput = c.input;
        eng.Run(c.updates, 0.02f);
        EXPECT_FLOAT_EQ(orbit->TiltAngle(), c.tilt);
        ExpectSameRotation(pivot->GetTransform().LocalRotation(), QuaternionFromEuler({c.tilt, 180.0f, 0.0f}));
        DestroyRig();
    }
}

TEST_F(OrbitCameraTest, StoppedTimeHoldsTheView) {
    OrbitCamera* orbit = BuildRig(12.0f);
    const Quaternion before = rig->GetTransform().LocalRotation();
    context.orbitCamera.turnInput = 2.0f;
    context.orbitCamera.tiltInput = 2.0f;
    FrameClock::speed = 0.0f;
    eng.Run(5, 0.02f);
    EXPECT_FLOAT_EQ(orbit->LookAngle(), 240.0f);
    EXPECT_FLOAT_EQ(orbit->TiltAngle(), 0.0f);
    ExpectSameRotation(rig->GetTransform().LocalRotation(), before);

    FrameClock::speed = 1.0f;
    eng.Tick(0.02f);
    EXPECT_FLOAT_EQ(orbit->LookAngle(), 243.0f);
}

// ---- following

TEST_F(OrbitCameraTest, RigEasesTowardTheTargetEachLateFrame) {
    struct Case {
        const char* name;
        bool withTarget;
        float followSpeed;
        float dt;
        float x;  // rig position after one frame, target at x = 10
    };
    const Case cases[] = {
        {"one frame", true, 1.0f, 0.05f, 0.5f},
        {"faster", true, 2.0f, 0.05f, 1.0f},
        {"a long frame ends at the target", true, 1.0f, 2.0f, 10.0f},
        {"no target", false, 1.0f, 0.05f, 0.0f},
    };
    Node* target = eng.GetWorld().Create("CameraTarget");
    target->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrbitCamera* orbit = BuildRig(12.0f);
        orbit->followSpeed = c.followSpeed;
        if (c.withTarget) orbit->SetTarget(target);
        eng.Tick(c.dt);
        ExpectVecNear(rig->GetTransform().Position(), {c.x, 0.0f, 0.0f}, 1e-5f);
        DestroyRig();
    }
}

// The distance is probed from where the pivot stands after this frame's follow, so a wall that
// only lies behind the new place pulls the camera in the same frame.
TEST_F(OrbitCameraTest, TheProbeStartsWhereTheFollowLeftThePivot) {
    OrbitCamera* orbit = BuildRig(5.0f);
    Node* target = eng.GetWorld().Create("CameraTarget");
    target->GetTransform().SetPosition({20.0f, 0.0f, 0.0f});
    orbit->SetTarget(target);
    const Vector3 behind = pivot->GetTransform().TransformDirection({0.0f, 0.0f, -3.0f});
    Node* wall = eng.GetWorld().Create("Wall");
    wall->GetTransform().SetPosition(Vector3(10.0f, 0.0f, 0.0f) + behind);
    wall->AddPart<BoxCollider>()->size = Vector3(1.0f);

    eng.Tick(0.5f);  // halfway to the target: the pivot at x = 10
    ExpectVecNear(pivot->GetTransform().Position(), {10.0f, 0.0f, 0.0f}, kTol);
    EXPECT_TRUE(orbit->PulledIn());
    EXPECT_LT(CameraDistance(), 3.0f);
}

// ---- camera distance

// Without a board to frame (the authoring mode) the zoom scales the laid-out distance, within
// four times either way.
TEST_F(OrbitCameraTest, WithNothingToFrameTheZoomScalesTheLaidOutDistance) {
    struct Case {
        float zoom, kept, distance;
    };
    for (const Case c : {Case{1.0f, 1.0f, 8.0f}, Case{2.0f, 2.0f, 4.0f}, Case{0.5f, 0.5f, 16.0f},
                         Case{100.0f, 4.0f, 2.0f}, Case{0.01f, 0.25f, 32.0f}}) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom);
        context.orbitCamera.zoom = c.zoom;
        OrbitCamera* orbit = BuildRig(8.0f, {10.0f, 0.0f, 10.0f});
        eng.Run(120, 0.02f);
        EXPECT_FALSE(orbit->PulledIn());
        EXPECT_FALSE(orbit->Framing().Valid());
        EXPECT_FLOAT_EQ(context.orbitCamera.zoom, c.kept);
        ExpectVecNear(cam->GetTransform().LocalPosition(), {0.0f, 0.0f, -c.distance}, 1e-3f);
        DestroyRig();
    }
}

TEST_F(OrbitCameraTest, BoxBetweenPullsTheCameraInQuicklyAndLetsItBackSlowly) {
    // Off the origin, so the hit is measured in the pivot's frame, not the world's.
    OrbitCamera* orbit = BuildRig(5.0f, {10.0f, 0.0f, 10.0f});
    BoxCollider* wall = Box("Wall", {0.0f, 0.0f, -3.0f}, Vector3(1.0f));  // near face 2.5 behind the pivot

    eng.Tick(0.02f);
    EXPECT_TRUE(orbit->PulledIn());
    EXPECT_LT(CameraDistance(), 5.0f);
    EXPECT_GT(CameraDistance(), 2.5f) << "smoothed, not a jump";

    eng.Run(4, 0.02f);  // 0.1 s in all
    EXPECT_LT(CameraDistance(), 2.5f + 0.25f * 2.5f) << "most of the way in after 0.1 s";
    float previous = CameraDistance();
    for (int i = 0; i < 50; ++i) {
        eng.Tick(0.02f);
        EXPECT_LE(CameraDistance(), previous + 1e-5f);
        EXPECT_GE(CameraDistance(), 2.5f - 1e-3f);
        previous = CameraDistance();
    }
    EXPECT_NEAR(CameraDistance(), 2.5f, 1e-2f);

    wall->Owner().SetActive(false);
    eng.Run(5, 0.02f);
    EXPECT_FALSE(orbit->PulledIn());
    EXPECT_LT(CameraDistance(), 2.5f + 0.25f * 2.5f) << "the return is the slow one";
    eng.Run(200, 0.02f);
    EXPECT_NEAR(CameraDistance(), 5.0f, 1e-2f);
    EXPECT_LE(CameraDistance(), 5.0f);
}

TEST_F(OrbitCameraTest, TriggersDoNotPullTheCameraIn) {
    struct Case {
        const char* name;
        bool trigger;
        bool body;  // on the collider's parent, as a card cube's
        bool pulled;
    };
    const Case cases[] = {
        {"solid box", false, false, true},
        {"trigger", true, false, false},
        {"solid box of a body", false, true, true},
        {"trigger of a body", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrbitCamera* orbit = BuildRig(5.0f, {10.0f, 0.0f, 10.0f});
        Node* holder = eng.GetWorld().Create("Holder");
        if (c.body) holder->AddPart<Rigidbody>();
        Box("Wall", {0.0f, 0.0f, -3.0f}, Vector3(1.0f), holder)->isTrigger = c.trigger;
        eng.Run(30, 0.02f);
        EXPECT_EQ(orbit->PulledIn(), c.pulled);
        EXPECT_NEAR(CameraDistance(), c.pulled ? 2.5f : 5.0f, 1e-2f);
        eng.GetWorld().Destroy(holder);
        DestroyRig();
    }
}

TEST_F(OrbitCameraTest, StartingInsideSomethingCastsAThinRayInstead) {
    // Camera 5 behind the pivot. "Post" stands just off that axis 3 behind: a swept sphere of
    // radius 0.1 touches it, a thin ray along the axis passes it.
    struct Case {
        const char* name;
        bool block;
        Vector3 blockCenter;
        bool blockTrigger;
        float lo, hi;
    };
    const Case cases[] = {
        {"free start: the sphere finds the post", false, {}, false, 2.85f, 2.95f},
        {"solid beside the start: the ray passes the post", true, {0.55f, 0.0f, 0.1f}, false, 4.99f, 5.0f},
        {"trigger beside the start is no obstacle", true, {0.55f, 0.0f, 0.1f}, true, 2.85f, 2.95f},
        {"pivot inside a solid: in to the pivot, not past it", true, {0.0f, 0.0f, 0.0f}, false, 0.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildRig(5.0f);
        std::vector<Node*> made;
        made.push_back(&Box("Post", {0.05f, 0.0f, -3.0f}, {0.06f, 1.0f, 0.2f})->Owner());
        if (c.block) {
            BoxCollider* block = Box("Block", c.blockCenter, Vector3(1.0f));
            block->isTrigger = c.blockTrigger;
            made.push_back(&block->Owner());
        }
        eng.Run(60, 0.02f);
        EXPECT_GE(CameraDistance(), c.lo);
        EXPECT_LE(CameraDistance(), c.hi);
        for (Node* o : made) eng.GetWorld().Destroy(o);
        DestroyRig();
    }
}

}  // namespace
