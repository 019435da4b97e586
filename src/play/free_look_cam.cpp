#include "play/free_look_cam.h"

#include <limits>

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"

using namespace engine;

void FreeLookCam::Awake() {
    PivotBasedCameraRig::Awake();
    if (m_LockCursor) ApplyCursorLock(true);
    if (GameObject* pivot = m_Pivot.Get()) m_PivotTargetRot = pivot->GetTransform().LocalRotation();
    m_TransformTargetRot = GetTransform().LocalRotation();
    // The play scene always opens on this view, whatever the rig's layout in the scene.
    m_PivotEulers = Vector3(0.0f, 180.0f, 0.0f);
    m_LookAngle = 240.0f;
}

void FreeLookCam::Update() {
    HandleRotationMovement();
    // A click can free a locked cursor on desktop platforms; take it back.
    if (m_LockCursor && Input::GetMouseButtonUp(0)) ApplyCursorLock(true);
}

// The engine has no disable notification; leaving the world is when the rig lets the cursor go.
void FreeLookCam::OnDestroy() {
    ApplyCursorLock(false);
}

void FreeLookCam::FollowTarget(float deltaTime) {
    const GameObject* target = m_Target.Get();
    if (target == nullptr) return;
    Transform& rig = GetTransform();
    const float t = Mathf::Clamp01(deltaTime * m_MoveSpeed);
    rig.SetPosition(glm::mix(rig.Position(), target->GetTransform().Position(), t));
}

void FreeLookCam::HandleRotationMovement() {
    // Time stopped (pause): the rig holds its view.
    if (Time::timeScale < std::numeric_limits<float>::denorm_min()) return;

    m_LookAngle += context_.cameraRig.turnInput * m_TurnSpeed;
    m_TransformTargetRot = QuaternionFromEuler(Vector3(0.0f, m_LookAngle, 0.0f));

    if (m_VerticalAutoReturn) {
        m_TiltAngle = context_.cameraRig.tiltInput > 0.0f ? Mathf::Lerp(0.0f, -m_TiltMin, context_.cameraRig.tiltInput)
                                                          : Mathf::Lerp(0.0f, m_TiltMax, -context_.cameraRig.tiltInput);
    } else {
        m_TiltAngle -= context_.cameraRig.tiltInput * m_TurnSpeed;
        m_TiltAngle = Mathf::Clamp(m_TiltAngle, -m_TiltMin, m_TiltMax);
    }
    m_PivotTargetRot = QuaternionFromEuler(Vector3(m_TiltAngle, m_PivotEulers.y, m_PivotEulers.z));

    Transform& rig = GetTransform();
    GameObject* pivot = m_Pivot.Get();
    if (m_TurnSmoothing > 0.0f) {
        const float t = m_TurnSmoothing * Time::deltaTime;
        if (pivot != nullptr)
            pivot->GetTransform().SetLocalRotation(Slerp(pivot->GetTransform().LocalRotation(), m_PivotTargetRot, t));
        rig.SetLocalRotation(Slerp(rig.LocalRotation(), m_TransformTargetRot, t));
    } else {
        if (pivot != nullptr) pivot->GetTransform().SetLocalRotation(m_PivotTargetRot);
        rig.SetLocalRotation(m_TransformTargetRot);
    }
}

void FreeLookCam::ApplyCursorLock(bool /*locked*/) const {
    // No cursor lock on any of the engine's platforms: the pointer stays free and visible.
}
