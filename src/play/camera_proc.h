#pragma once
// Timed nudges of its own object: an orbit about the target's vertical axis, a dolly along its
// forward axis and slides along its right and up axes. Each operation starts a short nudge and
// is refused while the previous one of its kind runs or its count is at the limit.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

class CameraProc : public engine::Behaviour {
public:
    engine::ObjRef target;      // the orbit centre
    float TargetXSpeed = 0.0f;  // degrees per second about the vertical axis
    float TargetYSpeed = 0.0f;
    float CamZoomTime = 0.0f;
    float CamRotXTime = 0.0f;
    float CamRotYTime = 0.0f;
    float CamMoveXTime = 0.0f;
    float CamMoveXSpeed = 0.0f;
    float CamMoveYTime = 0.0f;
    float CamMoveYSpeed = 0.0f;
    float CamZoomIOSpeed = 0.0f;
    float CamZoomVal = 0.0f;  // sum of the dolly speeds started so far
    int CamMoveXCount = 0;
    int CamMoveYCount = 0;

    void Update() override;

    // nudges
    void CamMoveX(float v);
    void CamMoveY(float v);
    void CamZoom(float v);
    /// Dolly without limits or lock-out, for longer moves.
    void CamZoom1(float v);
    void CamRotX(float v);
    void CamRotY(float v);
};
