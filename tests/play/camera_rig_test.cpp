/*
 * Drives the orbiting camera rig, the camera's wall guard and the timed camera nudges through a
 * real engine, frame by frame, and compares the resulting angles and positions with hand-computed
 * numbers. Player input reaches the rig through the context's cameraRig record: a test writes it,
 * ticks the engine, then reads the component's fields or the transforms. The fixture owns one
 * context and one engine, and BuildRig makes the rig, pivot and camera that the helpers refer to.
 * Setup order matters, since components read the scene when they are added and some updates need
 * an earlier tick for Start. Tests that loop over cases in one world destroy what a case built
 * where it would disturb the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "play/camera_proc.h"
#include "play/free_look_cam.h"
#include "play/protect_camera_from_wall_clip.h"
#include "state/game_context.h"

using namespace engine;

namespace {

// Positions here are a few units in size, so a thousandth absorbs float rounding. Tests with
// smaller steps pass a tighter tolerance.
constexpr float kTol = 1e-3f;

// The checks are EXPECT, not ASSERT, so one failure still reports the other components.
void ExpectVecNear(const Vector3& actual, const Vector3& expected, float tolerance = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation (q and -q alike).
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
    // For unit quaternions the dot product is the cosine of half the angle between them, and fabs
    // folds q and -q together. Near 1 the cosine is flat: a slack of 1e-5 lets about half a degree
    // through, so small turns need an angle check of their own.
    EXPECT_NEAR(std::fabs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

// The rig as the play scene lays it out: "FreeLookCameraRig" → "Pivot" → "MainCamera", the camera
// `distance` behind the pivot, with a context of its own.
class CameraRigTest : public ::testing::Test {
protected:
    GameContext context;  // first: outlives the engine and its behaviours
    // The time scale is static and shared by the tests in the process. Resetting it here keeps a
    // test that stops time from freezing the next one, even when it ends early.
    void TearDown() override { Time::timeScale = 1.0f; }

    // Overwrites rig, pivot and cam without destroying the previous rig, so a loop must destroy
    // the old one or keep its pointer first. With position x = 10, yaw 90 and distance 5, the
    // camera stands at x = 5 in the world.
    GameObject* BuildRig(float distance, const Vector3& position = Vector3(0.0f), float yaw = 0.0f) {
        rig = eng.GetWorld().Create("FreeLookCameraRig");
        rig->GetTransform().SetPosition(position);
        rig->GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
        pivot = eng.GetWorld().Create("Pivot", rig);
        cam = eng.GetWorld().Create("MainCamera", pivot);
        cam->GetTransform().SetLocalPosition({0.0f, 0.0f, -distance});
        cam->AddComponent<Camera>();
        return rig;
    }

    // The position is set after the parent, in world space, so the box stands at the same place
    // with or without a holder. Callers reach the object to hide, tag or destroy it through the
    // collider's Owner().
    BoxCollider* Box(const std::string& name, const Vector3& position, const Vector3& size,
                     GameObject* parent = nullptr) {
        GameObject* o = eng.GetWorld().Create(name, parent);
        o->GetTransform().SetPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        return box;
    }

    // The camera sits on the pivot's negative z axis, so flipping the sign gives a positive
    // distance. It measures along that axis only and would not notice a sideways shift.
    float CameraDistance() const { return -cam->GetTransform().LocalPosition().z; }

    Engine eng;
    // These three follow the latest BuildRig call. They stay null in tests that create their own
    // objects, and after a destroy is applied they must not be used until the next build.
    GameObject* rig = nullptr;
    GameObject* pivot = nullptr;
    GameObject* cam = nullptr;
};

// ---- orbit

TEST_F(CameraRigTest, CreationFindsPivotAndCameraAndOpensOnTheFixedView) {
    BuildRig(12.0f);
    // The tilt has to be in place before the component is added, because the target rotation is
    // taken from the pivot at that moment. No frame runs before the checks, so they see the result
    // of creation alone.
    pivot->GetTransform().SetLocalEulerAngles({20.0f, 0.0f, 0.0f});
    auto* look = rig->AddComponent<FreeLookCam>(context);
    EXPECT_EQ(look->m_Pivot.Get(), pivot);
    EXPECT_EQ(look->m_Cam.Get(), cam->GetComponent<Camera>());
    EXPECT_FLOAT_EQ(look->m_LookAngle, 240.0f);
    ExpectVecNear(look->m_PivotEulers, {0.0f, 180.0f, 0.0f});
    ExpectSameRotation(look->m_PivotTargetRot, QuaternionFromEuler({20.0f, 0.0f, 0.0f}));

    // A rig without a camera still runs: it only turns itself.
    LogCapture cap;
    // The capture above must already exist here, since the message is logged while the component
    // is being added.
    GameObject* bare = eng.GetWorld().Create("BareRig");
    auto* lone = bare->AddComponent<FreeLookCam>(context);
    EXPECT_TRUE(cap.Contains("has no camera"));
    context.cameraRig.turnInput = 1.0f;
    eng.Run(3, 0.02f);
    EXPECT_EQ(lone->m_Pivot.Get(), nullptr);
    // Three updates with an input of 1 add 1.5° each: 240 + 3 × 1.5 = 244.5.
    EXPECT_FLOAT_EQ(lone->m_LookAngle, 244.5f);
}

// Two games side by side: each rig turns by the inputs of its own context only, and a level
// starting in one leaves the other's records alone.
TEST_F(CameraRigTest, TwoContextsDoNotShareTheirRecords) {
    GameContext other;
    LogCapture quiet;
    auto* mine = eng.GetWorld().Create("MyRig")->AddComponent<FreeLookCam>(context);
    auto* theirs = eng.GetWorld().Create("TheirRig")->AddComponent<FreeLookCam>(other);
    // Read before any frame, so it serves as the common starting angle for both rigs.
    const float start = theirs->m_LookAngle;
    context.cameraRig.turnInput = 1.0f;
    other.selection.level = 42;
    other.play.pendingPoints = 30;
    eng.Run(3, 0.02f);
    EXPECT_FLOAT_EQ(mine->m_LookAngle, start + 4.5f);
    EXPECT_FLOAT_EQ(theirs->m_LookAngle, start);

    // Resetting must clear the turn input of this context while the points and level written into
    // the other one survive.
    context.ResetLevel();
    EXPECT_EQ(context.cameraRig.turnInput, 0.0f);
    EXPECT_EQ(other.play.pendingPoints, 30);
    EXPECT_EQ(other.selection.level, 42);
    // This context never had a level chosen, so a 42 here would mean the selection leaked across.
    EXPECT_EQ(context.selection.level, 0);
    eng.GetWorld().Clear();  // the rigs go before `other` does
}

TEST_F(CameraRigTest, TurnInputTurnsTheLookAngleEachUpdateAndTheRigSlerpsAfterIt) {
    BuildRig(12.0f);
    auto* look = rig->AddComponent<FreeLookCam>(context);
    context.cameraRig.turnInput = 2.0f;

    // The look angle moves by input × 1.5 per update whatever the frame length: 240 + 2 × 1.5 =
    // 243. Only the smoothing of the rig depends on the 0.05 s.
    eng.Tick(0.05f);
    EXPECT_FLOAT_EQ(look->m_LookAngle, 243.0f);
    // From no turn toward 243° (the short way round is 117°) by 0.1 × 0.05 of the way.
    const float turned = glm::degrees(glm::angle(rig->GetTransform().LocalRotation()));
    // The expected turn is 117 × 0.005 = 0.585°. It is measured as an angle because
    // ExpectSameRotation could hardly tell so small a turn from none.
    EXPECT_NEAR(turned, 117.0f * 0.1f * 0.05f, 1e-3f);
    ExpectSameRotation(look->m_TransformTargetRot, QuaternionFromEuler({0.0f, 243.0f, 0.0f}));

    // The input stays, so the rig keeps turning at that rate.
    eng.Tick(0.05f);
    EXPECT_FLOAT_EQ(look->m_LookAngle, 246.0f);

    // Without smoothing rig and pivot stand at their targets at once.
    look->m_TurnSmoothing = 0.0f;
    eng.Tick(0.05f);
    ExpectSameRotation(rig->GetTransform().LocalRotation(), QuaternionFromEuler({0.0f, 249.0f, 0.0f}));
    // The pivot keeps its half turn from the opening view, and with no tilt input nothing is added
    // to it.
    ExpectSameRotation(pivot->GetTransform().LocalRotation(), QuaternionFromEuler({0.0f, 180.0f, 0.0f}));
}

TEST_F(CameraRigTest, TiltFollowsTheVerticalInputWithinItsRange) {
    struct Case {
        bool autoReturn;
        float rotY;
        int updates;
        float tilt;
    };
    // Without auto return the tilt sums -input × 1.5 per update and is clamped to -45..75, so an
    // input of -100 would give 150 and stops at 75. With auto return the input's size is the
    // fraction of the way from 0 to the limit: -0.25 gives 0.25 × 75 = 18.75 however many updates
    // run.
    const Case cases[] = {
        {false, -4.0f, 3, 18.0f},                                // input down tilts up: -(-4 × 1.5) per update
        {false, 2.0f, 2, -6.0f},    {false, -100.0f, 1, 75.0f},  // m_TiltMax
        {false, 100.0f, 1, -45.0f},                              // -m_TiltMin
        {true, 0.5f, 3, -22.5f},                                 // auto return: not summed, halfway to -45
        {true, -0.25f, 2, 18.75f},  {true, -3.0f, 1, 75.0f},     // parameter clamped to 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "autoReturn " << c.autoReturn << " rotY " << c.rotY);
        BuildRig(12.0f);
        auto* look = rig->AddComponent<FreeLookCam>(context);
        look->m_VerticalAutoReturn = c.autoReturn;
        // With smoothing on, the pivot would lag behind the tilt angle and the rotation check
        // below would fail.
        look->m_TurnSmoothing = 0.0f;
        context.cameraRig.tiltInput = c.rotY;
        eng.Run(c.updates, 0.02f);
        EXPECT_FLOAT_EQ(look->m_TiltAngle, c.tilt);
        ExpectSameRotation(pivot->GetTransform().LocalRotation(), QuaternionFromEuler({c.tilt, 180.0f, 0.0f}));
        // The destroy is deferred, so a tick has to follow before the next case. Giving it no time
        // keeps the clocks where they were.
        eng.GetWorld().Destroy(rig);
        eng.Tick(0.0f);  // applies the destroy
    }
}

TEST_F(CameraRigTest, StoppedTimeHoldsTheView) {
    BuildRig(12.0f);
    auto* look = rig->AddComponent<FreeLookCam>(context);
    const Quaternion before = rig->GetTransform().LocalRotation();
    context.cameraRig.turnInput = 2.0f;
    context.cameraRig.tiltInput = 2.0f;
    // The angle step is not scaled by frame time, so a zero delta alone would not stop it. This
    // checks that the rig treats stopped time as a case of its own.
    Time::timeScale = 0.0f;
    eng.Run(5, 0.02f);
    EXPECT_FLOAT_EQ(look->m_LookAngle, 240.0f);
    EXPECT_FLOAT_EQ(look->m_TiltAngle, 0.0f);
    ExpectSameRotation(rig->GetTransform().LocalRotation(), before);

    Time::timeScale = 1.0f;
    eng.Tick(0.02f);
    // The input is still stored, so one running frame adds 2 × 1.5. The five stopped frames must
    // not be made up: that would give 258.
    EXPECT_FLOAT_EQ(look->m_LookAngle, 243.0f);
}

// ---- following

TEST_F(CameraRigTest, RigLerpsTowardTheTargetOnTheChosenUpdate) {
    using Kind = AbstractTargetFollower::UpdateType;
    // One frame moves the rig the fraction speed × time of the way to the target: 10 × 1 × 0.05 =
    // 0.5 for a late frame, and twice that at speed 2.
    struct Case {
        const char* name;
        Kind kind;
        float moveSpeed;
        float dt;
        bool manualCall;
        float x;  // rig position after one frame, target at x = 10
    };
    // The fixed-step clock is the engine's and carries over between cases: the fixed cases come first.
    const Case cases[] = {
        {"fixed step", Kind::FixedUpdate, 1.0f, 0.02f, false, 0.2f},
        {"fixed, no step due yet", Kind::FixedUpdate, 1.0f, 0.01f, false, 0.0f},
        {"late frame", Kind::LateUpdate, 1.0f, 0.05f, false, 0.5f},
        {"late frame, faster", Kind::LateUpdate, 2.0f, 0.05f, false, 1.0f},
        {"manual, not asked", Kind::ManualUpdate, 1.0f, 0.05f, false, 0.0f},
        {"manual, asked", Kind::ManualUpdate, 1.0f, 0.05f, true, 0.5f},
        {"late frame, manual call ignored", Kind::LateUpdate, 1.0f, 0.05f, true, 0.5f},
    };
    GameObject* target = eng.GetWorld().Create("CameraTarget");
    target->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildRig(12.0f);
        auto* look = rig->AddComponent<FreeLookCam>(context);
        look->m_UpdateType = c.kind;
        look->m_MoveSpeed = c.moveSpeed;
        look->SetTarget(target);
        eng.Tick(0.0f);  // Start; fixed steps only reach started behaviours
        eng.Tick(c.dt);
        // Called after the tick, so it moves by that frame's delta time. The two manual cases with
        // the same length differ only in this call.
        if (c.manualCall) look->ManualUpdate();
        ExpectVecNear(rig->GetTransform().Position(), {c.x, 0.0f, 0.0f}, 1e-5f);
        // No extra tick is needed here: the zero-length one at the top of the next case applies
        // the destroy.
        eng.GetWorld().Destroy(rig);
    }
}

TEST_F(CameraRigTest, AutoTargetingTakesThePlayerWhenTheTargetIsMissingOrInactive) {
    GameObject* player = eng.GetWorld().Create("Hero");
    player->SetTag("Player");
    player->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    GameObject* idle = eng.GetWorld().Create("Idle");
    idle->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    idle->SetActive(false);
    GameObject* own = eng.GetWorld().Create("Own");
    own->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});

    // The player lies on +z and the other two objects on +x, so the direction of the movement
    // tells which target was taken.
    struct Case {
        const char* name;
        bool autoTarget;
        GameObject* target;
        Vector3 expected;  // after one late frame of 0.1 s
    };
    // At the default speed, 0.1 s covers a tenth of the 10 units, hence a step of 1.
    const Case cases[] = {
        {"no target", true, nullptr, {0.0f, 0.0f, 1.0f}},
        {"inactive target", true, idle, {0.0f, 0.0f, 1.0f}},
        {"active target kept", true, own, {1.0f, 0.0f, 0.0f}},
        {"switch off", false, nullptr, {0.0f, 0.0f, 0.0f}},
    };
    std::vector<GameObject*> rigs;
    for (const Case& c : cases) {
        // The four rigs live side by side and share one frame. Their pointers are kept in case
        // order because the fixture remembers only the last rig.
        rigs.push_back(BuildRig(12.0f));
        auto* look = rig->AddComponent<FreeLookCam>(context);
        look->m_UpdateType = AbstractTargetFollower::UpdateType::LateUpdate;
        look->m_AutoTargetPlayer = c.autoTarget;
        look->SetTarget(c.target);
    }
    // One tick is enough: a late update already runs in the frame that starts the component,
    // unlike the fixed step.
    eng.Tick(0.1f);
    for (size_t i = 0; i < rigs.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ExpectVecNear(rigs[i]->GetTransform().Position(), cases[i].expected, 1e-5f);
    }
}

// ---- camera distance

TEST_F(CameraRigTest, NothingBetweenKeepsTheSceneDistanceUnlessTheFloorIsFarther) {
    struct Case {
        float floor;
        float distance;
    };
    // The result is the larger of the scene distance and the floor: 4 leaves 5 alone, while 19
    // pushes the camera out to 19 with no obstacle involved.
    for (const Case c : {Case{0.5f, 5.0f}, Case{4.0f, 5.0f}, Case{5.0f, 5.0f}, Case{19.0f, 19.0f}}) {
        SCOPED_TRACE(testing::Message() << "floor " << c.floor);
        context.cameraRig.closestDistance = c.floor;
        BuildRig(5.0f, {10.0f, 0.0f, 10.0f}, 90.0f);
        auto* guard = rig->AddComponent<ProtectCameraFromWallClip>(context);
        eng.Run(3, 0.02f);
        // The remembered distance stays the one the scene gave, even when the floor moves the
        // camera beyond it.
        EXPECT_FLOAT_EQ(guard->m_OriginalDist, 5.0f);
        EXPECT_FALSE(guard->protecting);
        EXPECT_FLOAT_EQ(CameraDistance(), c.distance);
        // A tolerance of zero demands exact equality, so x and y must stay untouched as well.
        ExpectVecNear(cam->GetTransform().LocalPosition(), {0.0f, 0.0f, -c.distance}, 0.0f);
        eng.GetWorld().Destroy(rig);
        eng.Tick(0.0f);
    }
}

TEST_F(CameraRigTest, BoxBetweenPullsTheCameraInQuicklyAndLetsItBackSlowly) {
    // The rig turned a quarter and off the origin: the pivot looks along +x, camera at x = 5.
    BuildRig(5.0f, {10.0f, 0.0f, 10.0f}, 90.0f);
    auto* guard = rig->AddComponent<ProtectCameraFromWallClip>(context);
    BoxCollider* wall = Box("Wall", {7.0f, 0.0f, 10.0f}, Vector3(1.0f));  // near face 2.5 from the pivot

    eng.Tick(0.02f);
    EXPECT_TRUE(guard->protecting);
    EXPECT_LT(CameraDistance(), 5.0f);
    EXPECT_GT(CameraDistance(), 2.5f) << "smoothed, not a jump";

    eng.Run(4, 0.02f);  // 0.1 s in all
    // The bound is 3.125: at least three quarters of the 2.5 units to the wall must be covered in
    // these five frames.
    EXPECT_LT(CameraDistance(), 2.5f + 0.25f * 2.5f) << "most of the way in after 0.1 s";
    float previous = CameraDistance();
    for (int i = 0; i < 50; ++i) {
        eng.Tick(0.02f);
        // The approach has to be monotonic, with a little slack for rounding, and the next check
        // keeps it from overshooting past the near face.
        EXPECT_LE(CameraDistance(), previous + 1e-5f);
        EXPECT_GE(CameraDistance(), 2.5f - 1e-3f);
        previous = CameraDistance();
    }
    EXPECT_NEAR(CameraDistance(), 2.5f, 1e-2f);

    // Deactivating the box takes its collider out of the way while the pointer stays valid.
    wall->Owner().SetActive(false);
    eng.Run(5, 0.02f);
    EXPECT_FALSE(guard->protecting);
    // The same 0.1 s and the same bound as on the way in, now read from the other end: less than a
    // quarter of the way may be regained.
    EXPECT_LT(CameraDistance(), 2.5f + 0.25f * 2.5f) << "the return is the slow one";
    eng.Run(200, 0.02f);
    EXPECT_NEAR(CameraDistance(), 5.0f, 1e-2f);
    // The return must come up from below. NEAR alone would accept a slight overshoot.
    EXPECT_LE(CameraDistance(), 5.0f);
}

TEST_F(CameraRigTest, FloorHoldsThePulledCameraBack) {
    // The wall's near face is 2.5 from the pivot, inside this floor of 3, so the two rules compete
    // and the floor has to win.
    context.cameraRig.closestDistance = 3.0f;
    BuildRig(5.0f, {10.0f, 0.0f, 10.0f}, 90.0f);
    rig->AddComponent<ProtectCameraFromWallClip>(context);
    Box("Wall", {7.0f, 0.0f, 10.0f}, Vector3(1.0f));
    for (int i = 0; i < 60; ++i) {
        eng.Tick(0.02f);
        // Checked in each frame, because a dip during the smoothing would be invisible at the end.
        // ASSERT stops at the first bad frame.
        ASSERT_GE(CameraDistance(), 3.0f) << "frame " << i;
    }
    // An exact match is possible because the smoothing heads for 2.5 and is cut off at 3, instead
    // of creeping toward 3 itself.
    EXPECT_FLOAT_EQ(CameraDistance(), 3.0f);
}

TEST_F(CameraRigTest, TriggersAndPlayerBodiesDoNotClip) {
    struct Case {
        const char* name;
        bool trigger;
        const char* bodyTag;  // nullptr: no body
        bool bodyOnParent;
        const char* ownTag;
        bool pulled;
    };
    // What exempts a solid collider is the tag on the object that carries the Rigidbody, be it the
    // collider's own object or its parent. The last case puts the tag on the collider without a
    // body and is still pulled in.
    const Case cases[] = {
        {"solid box", false, nullptr, false, "Untagged", true},
        {"trigger", true, nullptr, false, "Untagged", false},
        {"player body", false, "Player", false, "Untagged", false},
        {"player body above the collider", false, "Player", true, "Untagged", false},
        {"other body", false, "Untagged", false, "Untagged", true},
        {"player tag without a body", false, nullptr, false, "Player", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildRig(5.0f, {10.0f, 0.0f, 10.0f}, 90.0f);
        auto* guard = rig->AddComponent<ProtectCameraFromWallClip>(context);
        GameObject* holder = eng.GetWorld().Create("Holder");
        BoxCollider* wall = Box("Wall", {7.0f, 0.0f, 10.0f}, Vector3(1.0f), holder);
        wall->isTrigger = c.trigger;
        wall->Owner().SetTag(c.ownTag);
        if (c.bodyTag != nullptr) {
            // The body's tag is written after ownTag, so it replaces that one when the body sits
            // on the wall itself.
            GameObject* bodyObject = c.bodyOnParent ? holder : &wall->Owner();
            bodyObject->SetTag(c.bodyTag);
            bodyObject->AddComponent<Rigidbody>();
        }
        eng.Run(30, 0.02f);
        EXPECT_EQ(guard->protecting, c.pulled);
        // The 30 frames make 0.6 s, enough for the pull to settle within a hundredth of the near
        // face.
        EXPECT_NEAR(CameraDistance(), c.pulled ? 2.5f : 5.0f, 1e-2f);
        eng.GetWorld().Destroy(rig);
        // The wall is a child of the holder and goes with it. Left standing, the first case's
        // solid box would pull the camera in during the trigger case.
        eng.GetWorld().Destroy(holder);
        eng.Tick(0.0f);
    }
}

TEST_F(CameraRigTest, StartingInsideSomethingCastsAThinRayInstead) {
    // Pivot at the origin looking along +z, camera at z = -5. "Post" stands just off the axis
    // at z = -3: a swept sphere of radius 0.1 touches it, a thin ray along the axis passes it.
    struct Case {
        const char* name;
        bool block;
        Vector3 blockCenter;
        bool blockTrigger;
        float lo, hi;
    };
    // The post spans x from 0.02 to 0.08, so a radius of 0.1 reaches it while the axis misses it,
    // and its near face is 2.9 away, inside 2.85..2.95. The block beside the start begins at x =
    // 0.05: within the sphere's radius, yet clear of the axis. Equal bounds in the last case ask
    // for the exact value.
    const Case cases[] = {
        {"free start: the sphere finds the post", false, {}, false, 2.85f, 2.95f},
        {"solid beside the start: the ray passes the post", true, {0.55f, 0.0f, 0.1f}, false, 4.99f, 5.0f},
        {"trigger beside the start is no obstacle", true, {0.55f, 0.0f, 0.1f}, true, 2.85f, 2.95f},
        {"pivot inside a solid: down to the floor", true, {0.0f, 0.0f, 0.0f}, false, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildRig(5.0f);
        rig->AddComponent<ProtectCameraFromWallClip>(context);
        // Each case adds one or two loose boxes that do not hang under the rig, so they are listed
        // for removal.
        std::vector<GameObject*> made;
        made.push_back(&Box("Post", {0.05f, 0.0f, -3.0f}, {0.06f, 1.0f, 0.2f})->Owner());
        if (c.block) {
            BoxCollider* block = Box("Block", c.blockCenter, Vector3(1.0f));
            block->isTrigger = c.blockTrigger;
            made.push_back(&block->Owner());
        }
        eng.Run(60, 0.02f);
        EXPECT_GE(CameraDistance(), c.lo);
        EXPECT_LE(CameraDistance(), c.hi);
        eng.GetWorld().Destroy(rig);
        for (GameObject* o : made) eng.GetWorld().Destroy(o);
        eng.Tick(0.0f);
    }
}

// ---- nudger

TEST_F(CameraRigTest, NudgesAreRefusedAtTheirLimits) {
    using Op = void (CameraProc::*)(float);
    // Pointers to members let one loop call different nudges and read the matching timer. The
    // preset places the object at a limit, and read returns the count or zoom value as a float.
    struct Case {
        const char* name;
        Op op;
        std::function<void(CameraProc&)> preset;
        float v;
        float CameraProc::*timer;
        bool accepted;
        std::function<float(const CameraProc&)> read;
        float after;
    };
    const auto moveX = [](const CameraProc& p) { return static_cast<float>(p.CamMoveXCount); };
    const auto moveY = [](const CameraProc& p) { return static_cast<float>(p.CamMoveYCount); };
    const auto zoom = [](const CameraProc& p) { return p.CamZoomVal; };
    // The limit is tested before the step is added, so an accepted zoom may end beyond it: 29 plus
    // a step capped at 3 gives 32, and -69 with an outward cap of 2.5 gives -71.5. The move counts
    // change by one per accepted call and so stop exactly on their limits.
    const Case cases[] = {
        {"x forward below 30", &CameraProc::CamMoveX, [](CameraProc& p) { p.CamMoveXCount = 29; }, 1.0f,
         &CameraProc::CamMoveXTime, true, moveX, 30.0f},
        {"x forward at 30", &CameraProc::CamMoveX, [](CameraProc& p) { p.CamMoveXCount = 30; }, 1.0f,
         &CameraProc::CamMoveXTime, false, moveX, 30.0f},
        {"x back at -29", &CameraProc::CamMoveX, [](CameraProc& p) { p.CamMoveXCount = -29; }, -1.0f,
         &CameraProc::CamMoveXTime, true, moveX, -30.0f},
        {"x back at -30", &CameraProc::CamMoveX, [](CameraProc& p) { p.CamMoveXCount = -30; }, -1.0f,
         &CameraProc::CamMoveXTime, false, moveX, -30.0f},
        {"x zero counts as back", &CameraProc::CamMoveX, [](CameraProc& p) { p.CamMoveXCount = -30; }, 0.0f,
         &CameraProc::CamMoveXTime, false, moveX, -30.0f},
        {"y forward at 34", &CameraProc::CamMoveY, [](CameraProc& p) { p.CamMoveYCount = 34; }, 1.0f,
         &CameraProc::CamMoveYTime, true, moveY, 35.0f},
        {"y forward at 35", &CameraProc::CamMoveY, [](CameraProc& p) { p.CamMoveYCount = 35; }, 1.0f,
         &CameraProc::CamMoveYTime, false, moveY, 35.0f},
        {"y back at -34", &CameraProc::CamMoveY, [](CameraProc& p) { p.CamMoveYCount = -34; }, -1.0f,
         &CameraProc::CamMoveYTime, true, moveY, -35.0f},
        {"y back at -35", &CameraProc::CamMoveY, [](CameraProc& p) { p.CamMoveYCount = -35; }, -1.0f,
         &CameraProc::CamMoveYTime, false, moveY, -35.0f},
        {"zoom in below 30, speed capped", &CameraProc::CamZoom, [](CameraProc& p) { p.CamZoomVal = 29.0f; }, 10.0f,
         &CameraProc::CamZoomTime, true, zoom, 32.0f},
        {"zoom in at 30", &CameraProc::CamZoom, [](CameraProc& p) { p.CamZoomVal = 30.0f; }, 1.0f,
         &CameraProc::CamZoomTime, false, zoom, 30.0f},
        {"zoom out above -70, speed capped", &CameraProc::CamZoom, [](CameraProc& p) { p.CamZoomVal = -69.0f; }, -10.0f,
         &CameraProc::CamZoomTime, true, zoom, -71.5f},
        {"zoom out at -70", &CameraProc::CamZoom, [](CameraProc& p) { p.CamZoomVal = -70.0f; }, -1.0f,
         &CameraProc::CamZoomTime, false, zoom, -70.0f},
        {"free zoom has no limit", &CameraProc::CamZoom1, [](CameraProc& p) { p.CamZoomVal = 100.0f; }, 2.0f,
         &CameraProc::CamZoomTime, true, zoom, 102.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh component for each case, since a nudge still running would refuse the call for a
        // different reason than the limit.
        auto* proc = eng.GetWorld().Create("Nudged")->AddComponent<CameraProc>();
        c.preset(*proc);
        (proc->*c.op)(c.v);
        // No frame runs after the call, so a timer above zero shows that the nudge was taken.
        EXPECT_EQ(proc->*c.timer > 0.0f, c.accepted);
        EXPECT_FLOAT_EQ(c.read(*proc), c.after);
    }
}

TEST_F(CameraRigTest, ANudgeRunningRefusesTheNextOfItsKind) {
    using Op = void (CameraProc::*)(float);
    struct Case {
        const char* name;
        Op op;
        float CameraProc::*speed;
        float first;  // speed after the first call of 1; a second call of 2 is refused
    };
    // The input scales the speed, so an accepted second call of 2 would show up as a different
    // value from the one listed.
    const Case cases[] = {
        {"move x", &CameraProc::CamMoveX, &CameraProc::CamMoveXSpeed, 0.4f},
        {"move y", &CameraProc::CamMoveY, &CameraProc::CamMoveYSpeed, 0.6f},
        {"zoom", &CameraProc::CamZoom, &CameraProc::CamZoomIOSpeed, 0.6f},
        {"turn x", &CameraProc::CamRotX, &CameraProc::TargetXSpeed, 10.0f},
        {"turn y", &CameraProc::CamRotY, &CameraProc::TargetYSpeed, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* proc = eng.GetWorld().Create("Nudged")->AddComponent<CameraProc>();
        (proc->*c.op)(1.0f);
        (proc->*c.op)(2.0f);
        EXPECT_FLOAT_EQ(proc->*c.speed, c.first);
    }
    auto* proc = eng.GetWorld().Create("Nudged")->AddComponent<CameraProc>();
    proc->CamZoom(1.0f);
    proc->CamZoom1(3.0f);
    EXPECT_FLOAT_EQ(proc->CamZoomIOSpeed, 3.0f) << "the free zoom takes over a running one";
    EXPECT_FALSE(proc->Receive("CamZoom", MessageArg{1})) << "float nudges are not messages";
}

TEST_F(CameraRigTest, NudgesMoveTheObjectAlongItsOwnAxesUntilTheirTimeRunsOut) {
    GameObject* o = eng.GetWorld().Create("Nudged");
    // Turning the object makes its own axes differ from the world's, so a move along world axes
    // would end in the wrong place.
    o->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // forward +x, right -z, up +y
    auto* proc = o->AddComponent<CameraProc>();
    eng.Tick(0.04f);  // Start

    proc->CamMoveX(1.0f);  // along -right at 0.4
    proc->CamMoveY(1.0f);  // along -up at 0.6
    proc->CamZoom(1.0f);   // along forward at 0.6
    eng.Tick(0.04f);
    // One frame of 0.04 s gives 0.6 × 0.04 = 0.024 along +x and down, and 0.4 × 0.04 = 0.016 along
    // +z, which is -right here.
    ExpectVecNear(o->GetTransform().Position(), {0.024f, -0.024f, 0.016f}, 1e-5f);
    eng.Run(3, 0.04f);
    // The position is unchanged after three more frames, so each nudge was used up within the
    // first one.
    ExpectVecNear(o->GetTransform().Position(), {0.024f, -0.024f, 0.016f}, 1e-5f);
}

TEST_F(CameraRigTest, TurnNudgeOrbitsTheTargetAboutTheVertical) {
    GameObject* centre = eng.GetWorld().Create("Centre");
    centre->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    GameObject* o = eng.GetWorld().Create("Nudged");
    // Ten units from the centre along -z, with the default orientation along +z, so the object
    // faces the centre from the start.
    o->GetTransform().SetPosition({1.0f, 2.0f, -7.0f});
    auto* proc = o->AddComponent<CameraProc>();
    proc->target = centre;
    eng.Tick(0.04f);

    proc->CamRotX(1.0f);  // 10°/s for 0.15 s, counted in frames of 0.04: four frames
    // More frames than the nudge lasts, to show that the orbit also stops. After three frames 0.12
    // s are gone and 0.03 remain, so a fourth full frame runs: 4 × 0.04 × 10 = 1.6°, not 1.5°.
    eng.Run(10, 0.04f);
    const Vector3 arm = o->GetTransform().Position() - centre->GetTransform().Position();
    EXPECT_NEAR(arm.y, 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(arm), 10.0f, 1e-4f);
    // The angle is taken against the starting arm, along -z. The arc cosine gives its size but not
    // the direction of the turn.
    const float degrees = glm::degrees(std::acos(glm::dot(glm::normalize(arm), Vector3(0.0f, 0.0f, -1.0f))));
    EXPECT_NEAR(degrees, 1.6f, 1e-2f);
    EXPECT_NEAR(glm::dot(o->GetTransform().Forward(), glm::normalize(-arm)), 1.0f, 1e-5f)
        << "turned with the orbit, still facing the centre";
}

TEST_F(CameraRigTest, VerticalTurnIsTakenOnce) {
    auto* proc = eng.GetWorld().Create("Nudged")->AddComponent<CameraProc>();
    proc->CamRotY(0.5f);
    eng.Run(20, 0.04f);
    // An accepted call would have set the speed to -10, as an input of 0.5 sets 5. The 20 frames
    // before it cover 0.8 s.
    proc->CamRotY(-1.0f);
    EXPECT_FLOAT_EQ(proc->TargetYSpeed, 5.0f) << "its timer never runs down";
}

}  // namespace
