#pragma once
// The orbiting camera rig: follows the camera target and turns by the amounts the play
// scene's input checks leave in RotXVal and RotYVal.

#include "platform/core/math.h"
#include "play/pivot_based_camera_rig.h"
#include "state/game_context.h"

class FreeLookCam : public PivotBasedCameraRig {
public:
    explicit FreeLookCam(GameContext& context) : context_(context) {}

    float m_MoveSpeed = 1.0f;
    float m_TurnSpeed = 1.5f;
    float m_TurnSmoothing = 0.1f;  // slerp parameter per second; 0 snaps to the target rotation
    float m_TiltMax = 75.0f;
    float m_TiltMin = 45.0f;  // the tilt goes down to -m_TiltMin
    bool m_LockCursor = false;
    bool m_VerticalAutoReturn = false;

    float m_LookAngle = 0.0f;  // degrees about the vertical axis
    float m_TiltAngle = 0.0f;  // degrees about the pivot's horizontal axis
    engine::Vector3 m_PivotEulers{0.0f};
    engine::Quaternion m_PivotTargetRot{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion m_TransformTargetRot{1.0f, 0.0f, 0.0f, 0.0f};

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void FollowTarget(float deltaTime) override;

private:
    /// Turns the rig and tilts the pivot by this frame's turn inputs.
    void HandleRotationMovement();
    // The engine has no cursor lock; kept so the setting has a single place to act.
    void ApplyCursorLock(bool locked) const;
    GameContext& context_;
};
