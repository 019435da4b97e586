#pragma once
// The orbiting camera rig: follows the camera target and turns by the amounts the play
// scene's input checks leave in RotXVal and RotYVal.

#include "play/pivot_based_camera_rig.h"

class FreeLookCam : public PivotBasedCameraRig {
public:
    /// Horizontal turn input: degrees per update are RotXVal × turn speed.
    static inline float RotXVal = 0.0f;
    /// Vertical tilt input, same scale.
    static inline float RotYVal = 0.0f;
};
