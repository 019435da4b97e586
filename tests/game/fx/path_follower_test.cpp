/*
 * Runs a PathFollower inside an Engine, frame by frame. The cube waits at the path start with zero
 * scale, travels along the path once its delay is over, and lands on the place where it stood at
 * first, after which the path is removed. Follower builds the path and the cube with shared
 * settings; a test that needs other values sets them before its first tick.
 */
#include "game/fx/path_follower.h"

#include <gtest/gtest.h>

#include "engine/core/frame_clock.h"
#include "engine/paths/path_creator.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"

using namespace engine;

namespace {

class PathFollowerTest : public ::testing::Test {
protected:
    // A straight path of `length` along +x starting at `start`, and a cube standing at `place`.
    PathFollower* Follower(float length, const Vector3& start, const Vector3& place) {
        Node* pathNode = eng.GetWorld().Create("Path");
        pathNode->GetTransform().SetPosition(start);
        // The points are relative to the path's node, so the path begins at the node's own
        // position, start.
        const Vector3 points[] = {{0, 0, 0}, {length, 0, 0}};
        auto* path = pathNode->AddPart<PathCreator>();
        path->SetPath(BezierPath::ThroughPoints(points));
        Node* cube = eng.GetWorld().Create("Cube");
        cube->GetTransform().SetPosition(place);
        auto* f = cube->AddPart<PathFollower>();
        f->pathCreator = path;
        f->speed = 3.0f;
        f->delay = 0.5f;
        f->turnAndLand = true;
        f->started = true;
        f->fixedAngles = Vector3(0, 90, 0);
        return f;
    }

    Engine eng;
};

TEST_F(PathFollowerTest, HiddenDuringTheDelayThenTravelsAndLands) {
    PathFollower* f = Follower(3.0f, {0, 5, 0}, {10, 0, 10});
    Transform& t = f->GetTransform();
    eng.Tick(0.1f);
    EXPECT_EQ(t.LocalScale(), Vector3(0.0f)) << "invisible at the path start";
    EXPECT_NEAR(Distance(t.Position(), Vector3(0, 5, 0)), 0.0f, 1e-4f);
    EXPECT_EQ(f->landingPosition, Vector3(10, 0, 10));
    // With the first tick 0.6 s have passed against a delay of 0.5 s. The frame that ends the
    // delay must not move the cube yet: 0.1 s at speed 3 would add 0.3 units, and the half-way
    // check allows 0.02.
    eng.Run(5, 0.1f);  // the delay runs out
    EXPECT_EQ(t.LocalScale(), Vector3(1.0f));
    eng.Tick(0.5f);
    EXPECT_NEAR(t.Position().x, 1.5f, 0.02f) << "half way along the path";
    // 0.6 s at speed 3 is 1.8 units, more than the 1.5 that are left, so the cube lands in this
    // frame.
    eng.Tick(0.6f);
    EXPECT_EQ(t.Position(), Vector3(10, 0, 10)) << "landed on its place";
    EXPECT_NEAR(t.LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(f->pathCreator);
    eng.Tick(0.1f);
    EXPECT_FALSE(f->pathCreator) << "the path is removed the frame after landing";
    eng.Tick(0.1f);
    EXPECT_EQ(t.Position(), Vector3(10, 0, 10));
}

TEST_F(PathFollowerTest, ShortPathLandsInItsFirstMovingFrame) {
    PathFollower* f = Follower(0.01f, {0, 1, 0}, {2, 0, 2});
    eng.Tick(0.1f);  // started
    eng.Run(5, 0.1f);
    // One frame at speed 3 covers 0.05 units, five times the whole path, so the end is reached
    // without a frame in between.
    eng.Tick(1.0f / 60.0f);
    EXPECT_EQ(f->GetTransform().Position(), Vector3(2, 0, 2));
    eng.Tick(1.0f / 60.0f);
    EXPECT_FALSE(f->pathCreator);
}

TEST_F(PathFollowerTest, FixedRotationTurnsHalfATurnAboutY) {
    PathFollower* f = Follower(6.0f, {0, 0, 0}, {0, 0, 0});
    f->keepFixedAngles = true;
    f->fixedAngles = Vector3(10, 0, 20);
    eng.Tick(0.1f);
    eng.Run(5, 0.1f);
    eng.Tick(1.0f);  // 3 of 6 units
    EXPECT_NEAR(f->turnDegrees, 90.0f, 2.0f);
    const Quaternion expected = QuaternionFromEuler({10, f->turnDegrees, 20});
    // A quaternion and its negative describe the same turn, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::abs(glm::dot(f->GetTransform().LocalRotation(), expected)), 1.0f, 1e-5f);
    eng.Tick(1.5f);
    EXPECT_NEAR(std::abs(glm::dot(f->GetTransform().LocalRotation(), QuaternionFromEuler({10, 0, 20}))), 1.0f, 1e-5f)
        << "lands at exactly fixedAngles";
}

}  // namespace
