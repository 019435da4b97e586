#pragma once
// A target follower built as rig → pivot → camera: the rig moves, the pivot tilts, the camera
// sits at a distance behind the pivot.

#include "platform/core/ref.h"
#include "play/abstract_target_follower.h"

namespace engine {
class Camera;
}  // namespace engine

class PivotBasedCameraRig : public AbstractTargetFollower {
public:
    engine::Ref<engine::Camera> m_Cam;  // first camera among the rig's descendants
    engine::ObjRef m_Pivot;             // the camera's parent

    /// Finds camera and pivot; derived rigs extend it.
    void Awake() override;
};
