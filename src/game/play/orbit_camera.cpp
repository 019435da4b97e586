#include "game/play/orbit_camera.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/redraw.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"

using namespace engine;

namespace {

constexpr float kTiltUp = 75.0f;    // most the pivot tilts to look down on the board
constexpr float kTiltDown = 45.0f;  // most it tilts the other way
constexpr float kPivotYaw = 180.0f;
constexpr float kPullInTime = 0.05f;  // smoothing time when something comes between
constexpr float kLetOutTime = 0.4f;   // smoothing time when the way back is clear again
constexpr float kProbeRadius = 0.1f;
// Closer than this the eased turn and follow take their goal: an exponential ease never gets
// there, and a camera that moves by a rounding error each frame makes every frame a new picture.
constexpr float kSettleDegrees = 0.01f;
constexpr float kSettleDistance = 2.0e-3f;  // a sixth of a pixel at 540 x 960

// `current` eased toward `goal` by `t`, or `goal` once they are as good as one.
Quaternion EaseTurn(const Quaternion& current, const Quaternion& goal, float t) {
    const Quaternion next = Slerp(current, goal, t);
    const float cosine = std::min(1.0f, std::abs(glm::dot(next, goal)));
    return 2.0f * std::acos(cosine) * Scalar::kRadToDeg < kSettleDegrees ? goal : next;
}

// Turns `t` to `rotation`, and keeps the frames coming while it turns.
void Settle(Transform& t, const Quaternion& rotation) {
    if (t.LocalRotation() == rotation) return;
    t.SetLocalRotation(rotation);
    Redraw::Animate();
}

// The distance the camera may stand behind the pivot: `laidOut`, or the depth of the nearest
// solid collider between them, which sets `blocked`.
float ClearDistance(const Transform& pivot, float laidOut, bool& blocked) {
    const Vector3 forward = pivot.Forward();
    Ray ray{pivot.Position() + forward * kProbeRadius, -forward};

    const auto solid = [](const Collider& c) { return !c.isTrigger; };
    const auto overlapping = Physics::OverlapSphere(ray.origin, kProbeRadius);
    const bool startsInside =
        std::any_of(overlapping.begin(), overlapping.end(), [&](const Collider* c) { return solid(*c); });

    // Starting inside a collider a swept sphere would stop at once; a thin ray from a little
    // further forward still finds what lies behind.
    std::vector<RaycastHit> hits;
    if (startsInside) {
        ray.origin += forward * kProbeRadius;
        hits = Physics::RaycastAll(ray, std::max(0.0f, laidOut - kProbeRadius));
    } else {
        hits = Physics::SphereCastAll(ray, kProbeRadius, laidOut + kProbeRadius);
    }

    float distance = laidOut;
    float nearest = std::numeric_limits<float>::infinity();
    blocked = false;
    for (const RaycastHit& hit : hits) {
        if (hit.distance >= nearest || !solid(*hit.collider)) continue;
        nearest = hit.distance;
        distance = -pivot.InverseTransformPoint(hit.point).z;
        blocked = true;
    }
    return distance;
}

}  // namespace

void OrbitCamera::OnCreate() {
    Camera* camera = Owner().FindPart<Camera>();
    camera_ = camera;
    pivot_ = camera != nullptr ? camera->Owner().Parent() : nullptr;
    if (camera == nullptr || pivot_.Get() == nullptr)
        Log::Warning("play", "orbit camera " + Owner().Name() + " has no camera under a pivot");
}

void OrbitCamera::OnStart() {
    const Camera* camera = camera_.Get();
    if (camera == nullptr) return;
    laidOutDistance_ = glm::length(camera->Owner().GetTransform().LocalPosition());
    distance_ = laidOutDistance_;
}

void OrbitCamera::OnUpdate() {
    Turn();
}

// Follow first: the camera's distance is probed from where the pivot stands this frame.
void OrbitCamera::AfterUpdate() {
    Follow(FrameClock::frameTime);
    PlaceCamera(FrameClock::frameTime);
}

void OrbitCamera::Turn() {
    // Time stopped (pause): the camera holds its view.
    if (FrameClock::speed < std::numeric_limits<float>::denorm_min()) return;

    lookAngle_ += context_.orbitCamera.turnInput * turnSpeed;
    const Quaternion rigGoal = QuaternionFromEuler(Vector3(0.0f, lookAngle_, 0.0f));
    tiltAngle_ -= context_.orbitCamera.tiltInput * turnSpeed;
    tiltAngle_ = Scalar::Clamp(tiltAngle_, -kTiltDown, kTiltUp);
    const Quaternion pivotGoal = QuaternionFromEuler(Vector3(tiltAngle_, kPivotYaw, 0.0f));

    Transform& rig = GetTransform();
    Node* pivot = pivot_.Get();
    if (turnSmoothing > 0.0f) {
        const float t = turnSmoothing * FrameClock::frameTime;
        if (pivot != nullptr)
            Settle(pivot->GetTransform(), EaseTurn(pivot->GetTransform().LocalRotation(), pivotGoal, t));
        Settle(rig, EaseTurn(rig.LocalRotation(), rigGoal, t));
    } else {
        if (pivot != nullptr) pivot->GetTransform().SetLocalRotation(pivotGoal);
        rig.SetLocalRotation(rigGoal);
    }
}

void OrbitCamera::Follow(float dt) {
    const Node* target = target_.Get();
    if (target == nullptr) return;
    Transform& rig = GetTransform();
    const float t = Scalar::Clamp01(dt * followSpeed);
    const Vector3 goal = target->GetTransform().Position();
    const Vector3 now = rig.Position();
    if (now == goal) return;
    rig.SetPosition(Distance(now, goal) < kSettleDistance ? goal : glm::mix(now, goal, t));
    Redraw::Animate();
}

void OrbitCamera::PlaceCamera(float dt) {
    Camera* camera = camera_.Get();
    const Node* pivot = pivot_.Get();
    if (camera == nullptr || pivot == nullptr) return;

    const float clear = ClearDistance(pivot->GetTransform(), laidOutDistance_, pulledIn_);
    const float smoothTime = distance_ > clear ? kPullInTime : kLetOutTime;
    distance_ = Scalar::SmoothDamp(distance_, clear, distanceVelocity_, smoothTime, dt);

    // The floor is tested first: a floor beyond the laid-out distance puts the camera at the floor.
    const float floor = context_.orbitCamera.closestDistance;
    if (distance_ < floor) {
        distance_ = floor;
    } else if (distance_ > laidOutDistance_) {
        distance_ = laidOutDistance_;
    }
    Transform& placed = camera->Owner().GetTransform();
    const Vector3 place(0.0f, 0.0f, -distance_);
    if (placed.LocalPosition() == place) return;
    placed.SetLocalPosition(place);
    Redraw::Animate();
}
