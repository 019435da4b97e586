#pragma once
// Keeps the rig's camera in front of whatever lies between it and the pivot, and never nearer
// than the zoom floor closestDistance1.

#include "platform/behaviour.h"

class ProtectCameraFromWallClip : public engine::Behaviour {
public:
    /// Zoom floor: least distance of the camera from the pivot, program-wide.
    static inline float closestDistance1 = 0.5f;
};
