#include "play/pivot_based_camera_rig.h"

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/log.h"

using namespace engine;

void PivotBasedCameraRig::Awake() {
    Camera* cam = Owner().GetComponentInChildren<Camera>();
    m_Cam = cam;
    m_Pivot = cam != nullptr ? cam->Owner().Parent() : nullptr;
    if (cam == nullptr) Debug::LogWarning("camera rig " + Owner().Name() + " has no camera");
}
