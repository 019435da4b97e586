#pragma once
// Keeps the rig's camera in front of whatever lies between it and the pivot, and never nearer
// than the zoom floor closestDistance1.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "state/game_context.h"

namespace engine {
class Camera;
class Collider;
}  // namespace engine

class ProtectCameraFromWallClip : public engine::Behaviour {
public:
    explicit ProtectCameraFromWallClip(GameContext& context) : context_(context) {}

    float clipMoveTime = 0.05f;  // smoothing time when pulling the camera in
    float returnTime = 0.4f;     // smoothing time when letting it back out
    float sphereCastRadius = 0.1f;
    std::string dontClipTag = "Player";
    bool protecting = false;  // something lay between pivot and camera in the last late frame

    engine::Ref<engine::Camera> m_Cam;
    engine::ObjRef m_Pivot;
    float m_OriginalDist = 0.0f;  // the camera's distance from the pivot as laid out in the scene
    float m_MoveVelocity = 0.0f;
    float m_CurrentDist = 0.0f;

    void Start() override;
    void LateUpdate() override;

private:
    /// Colliders that may hold the camera back: solid, and not part of a body tagged dontClipTag.
    bool Blocks(const engine::Collider& collider) const;
    /// The distance the camera may stand from the pivot this frame, before smoothing and the floor.
    float FreeDistance();
    GameContext& context_;
};
