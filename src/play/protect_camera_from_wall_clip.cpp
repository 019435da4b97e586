/*
 * Pulls the camera towards the pivot when something solid lies between them and lets it out again
 * when the way is clear. Start records the scene distance, the aim while nothing blocks. Each
 * LateUpdate gets the free distance from FreeDistance, smooths towards it and places the camera;
 * m_CurrentDist and m_MoveVelocity carry the smoothing from frame to frame.
 */
#include "play/protect_camera_from_wall_clip.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"

using namespace engine;

void ProtectCameraFromWallClip::Start() {
    Camera* cam = Owner().GetComponentInChildren<Camera>();
    m_Cam = cam;
    m_Pivot = cam != nullptr ? cam->Owner().Parent() : nullptr;
    // Without a camera or a pivot, LateUpdate returns early each frame and the camera is never
    // moved.
    if (cam == nullptr || m_Pivot.Get() == nullptr) {
        Log::Warning("play", "wall-clip guard on " + Owner().Name() + " has no camera under a pivot");
        return;
    }
    // The length of the whole offset, not just its depth: a camera at (0, 3, -4) gives 5, and
    // LateUpdate then puts it at (0, 0, -5) when nothing blocks.
    m_OriginalDist = glm::length(cam->Owner().GetTransform().LocalPosition());
    m_CurrentDist = m_OriginalDist;
}

bool ProtectCameraFromWallClip::Blocks(const Collider& collider) const {
    if (collider.isTrigger) return false;
    // The tag is read from the body's object, not the collider's own. A collider without a body
    // blocks whatever its tag.
    const Rigidbody* body = collider.AttachedRigidbody();
    return body == nullptr || body->Owner().Tag() != dontClipTag;
}

// Needs a live pivot, which LateUpdate checks first. Also updates `protecting`.
float ProtectCameraFromWallClip::FreeDistance() {
    const Transform& pivot = m_Pivot.Get()->GetTransform();
    const Vector3 forward = pivot.Forward();
    // Starts one radius ahead of the pivot and runs backwards, so the sweep also covers the
    // pivot's own place. The extra radius in the cast length makes up for it: with distance 5 and
    // radius 0.1 it sweeps 5.1 and ends 5 behind the pivot.
    Ray ray{pivot.Position() + forward * sphereCastRadius, -forward};

    const auto overlapping = Physics::OverlapSphere(ray.origin, sphereCastRadius);
    const bool startsInside =
        std::any_of(overlapping.begin(), overlapping.end(), [this](const Collider* c) { return Blocks(*c); });

    // Starting inside a collider a swept sphere would stop at once; a thin ray from a little
    // further forward still finds what lies behind.
    std::vector<RaycastHit> hits;
    if (startsInside) {
        ray.origin += forward * sphereCastRadius;
        // The max keeps the length from going negative when the scene distance is smaller than the
        // radius.
        hits = Physics::RaycastAll(ray, std::max(0.0f, m_OriginalDist - sphereCastRadius));
    } else {
        hits = Physics::SphereCastAll(ray, sphereCastRadius, m_OriginalDist + sphereCastRadius);
    }

    float target = m_OriginalDist;
    float nearest = std::numeric_limits<float>::infinity();
    protecting = false;
    for (const RaycastHit& hit : hits) {
        // Keeps the nearest blocking hit, so the result does not depend on the order of the hits.
        if (hit.distance >= nearest || !Blocks(*hit.collider)) continue;
        nearest = hit.distance;
        // Behind the pivot local z is negative, so the sign is turned: a hit at z = -3 gives
        // distance 3. Any sideways offset of the hit is dropped.
        target = -pivot.InverseTransformPoint(hit.point).z;
        protecting = true;
    }
    return target;
}

void ProtectCameraFromWallClip::LateUpdate() {
    Camera* cam = m_Cam.Get();
    if (cam == nullptr || m_Pivot.Get() == nullptr) return;

    const float target = FreeDistance();
    // Going from 5 to 3 uses clipMoveTime, going from 3 to 5 returnTime: the camera leaves a wall
    // faster than it drifts back.
    const float smoothTime = m_CurrentDist > target ? clipMoveTime : returnTime;
    m_CurrentDist = Mathf::SmoothDamp(m_CurrentDist, target, m_MoveVelocity, smoothTime, Time::deltaTime);

    // The floor is tested first: a floor beyond the scene distance puts the camera at the floor.
    if (m_CurrentDist < context_.cameraRig.closestDistance) {
        m_CurrentDist = context_.cameraRig.closestDistance;
    } else if (m_CurrentDist > m_OriginalDist) {
        m_CurrentDist = m_OriginalDist;
    }
    // Overwrites the whole local position each late frame, so an offset given to the camera
    // elsewhere does not last.
    cam->Owner().GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, -m_CurrentDist));
}
