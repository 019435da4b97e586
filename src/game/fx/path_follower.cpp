/*
 * Flies an object along a path, one step per frame. The start hook records the object's place and
 * scale, then moves it to the path's first point at zero scale. Each step counts down the delay,
 * then advances the distance by speed. With turnAndLand the flight ends at the recorded place.
 */
#include "game/fx/path_follower.h"

#include "engine/core/frame_clock.h"
#include "engine/core/redraw.h"
#include "engine/paths/path_creator.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

using namespace engine;

void PathFollower::OnStart() {
    PathCreator* path = pathCreator.Get();
    if (path == nullptr) return;
    path->OnPathUpdated(*this, [this] { OnPathChanged(); });
    endOfPathInstruction = EndOfPathInstruction::Stop;
    distanceTravelled = 0.0f;
    Transform& t = GetTransform();
    // Read before the next line moves the object away; likewise the scale before it is zeroed.
    landingPosition = t.Position();
    t.SetPosition(path->GetPointAtDistance(0.0f, endOfPathInstruction));
    shownScale = t.LocalScale();
    t.SetLocalScale(Vector3(0.0f));  // hidden until the delay is over
    pathLength = path->Length();
}

void PathFollower::OnUpdate() {
    Step(FrameClock::frameTime);
}

void PathFollower::Step(float dt) {
    PathCreator* path = pathCreator.Get();
    if (path == nullptr || !started) return;
    Transform& t = GetTransform();
    if (delay > 0.0f) {
        delay -= dt;
        Redraw::WakeIn(delay);
        if (delay <= 0.0f) {
            // Shown where the flight begins, even if something moved the hidden object meanwhile
            // (the board's own straight-line fly-in may run first in a frame).
            t.SetPosition(path->GetPointAtDistance(distanceTravelled, endOfPathInstruction));
            t.SetLocalScale(shownScale);
        }
        // Time left over from the delay is not carried into the flight, which starts next frame.
        return;
    }
    Redraw::Animate();
    const float d = distanceTravelled;
    if (!turnAndLand) {
        distanceTravelled = d + speed * dt;
        t.SetPosition(path->GetPointAtDistance(distanceTravelled, endOfPathInstruction));
        return;
    }
    if (d >= pathLength) {
        // Landed last frame: the path has done its work.
        Destroy(path);
        // With the reference empty, later steps return at once.
        pathCreator.Reset();
        return;
    }
    distanceTravelled = d + speed * dt;
    t.SetPosition(path->GetPointAtDistance(distanceTravelled, endOfPathInstruction));
    if (distanceTravelled >= pathLength) {
        t.SetPosition(landingPosition);
        t.SetLocalEulerAngles(fixedAngles);
        return;
    }
    // A quarter of the way, 2.5 of 10, gives 45 degrees.
    turnDegrees = pathLength > 0.0f ? distanceTravelled / pathLength * 180.0f : 180.0f;
    t.SetLocalEulerAngles(Vector3(fixedAngles.x, turnDegrees, fixedAngles.z));
    // Replaces the turn just set, so the half turn shows only with keepFixedAngles.
    if (!keepFixedAngles) t.SetRotation(path->GetRotationAtDistance(distanceTravelled, endOfPathInstruction));
}

void PathFollower::OnPathChanged() {
    if (PathCreator* path = pathCreator.Get())
        distanceTravelled = path->GetClosestDistanceAlongPath(GetTransform().Position());
}
