/*
 * Finds the rig's camera and takes that camera's parent as the pivot; without a camera both are
 * null and a warning is logged.
 */
#include "play/pivot_based_camera_rig.h"

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"

using namespace engine;

void PivotBasedCameraRig::Awake() {
    Camera* cam = Owner().GetComponentInChildren<Camera>();
    m_Cam = cam;
    m_Pivot = cam != nullptr ? cam->Owner().Parent() : nullptr;
    if (cam == nullptr) Log::Warning("play", "camera rig " + Owner().Name() + " has no camera");
}
