/*
 * Moves its object in short timed nudges. The Cam methods set a speed and a running time, and
 * Update applies the speed, scaled by the frame time, until that time is used up. The counts and
 * CamZoomVal add up accepted requests, not the distance really travelled.
 */
#include "play/camera_proc.h"

#include <algorithm>

#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"

using namespace engine;

void CameraProc::BindMessages(MessageTable<CameraProc>& /*t*/) {
    // Every nudge takes a float, which messages cannot carry; callers use the methods directly.
}

void CameraProc::Update() {
    const float dt = Time::deltaTime;
    Transform& self = GetTransform();
    // The timer is tested before it is reduced, so a nudge gets at least one frame and its last
    // frame is not shortened. With frames of 0.02 s, 0.15 s takes 8 frames; CamRotX(1) then turns
    // 10 * 0.16 = 1.6 degrees.
    if (CamRotXTime > 0.0f) {
        // Counted down even without a target, so that CamRotX is not locked out for good.
        CamRotXTime -= dt;
        if (const GameObject* centre = target.Get())
            self.RotateAround(centre->GetTransform().Position(), kUp, dt * TargetXSpeed);
    }
    if (CamZoomTime > 0.0f) {
        CamZoomTime -= dt;
        self.SetPosition(self.Position() + self.Forward() * (dt * CamZoomIOSpeed));
    }
    if (CamMoveXTime > 0.0f) {
        CamMoveXTime -= dt;
        self.SetPosition(self.Position() - self.Right() * (dt * CamMoveXSpeed));
    }
    if (CamMoveYTime > 0.0f) {
        CamMoveYTime -= dt;
        self.SetPosition(self.Position() - self.Up() * (dt * CamMoveYSpeed));
    }
    // CamRotYTime is never counted down: a vertical orbit was never wired up, so one request
    // is all that is ever taken.
}

void CameraProc::CamMoveX(float v) {
    if (CamMoveXTime > 0.0f) return;
    // Keeps the count from -30 to 30: at 30 a positive v is refused, at -30 a negative one, and
    // the way back stays open.
    if (v > 0.0f ? CamMoveXCount >= 30 : CamMoveXCount < -29) return;
    CamMoveXCount += v > 0.0f ? 1 : -1;
    CamMoveXSpeed = 0.4f * v;
    CamMoveXTime = 0.01f;
}

void CameraProc::CamMoveY(float v) {
    if (CamMoveYTime > 0.0f) return;
    // The same scheme with a range of -35 to 35.
    if (v > 0.0f ? CamMoveYCount > 34 : CamMoveYCount < -34) return;
    CamMoveYCount += v > 0.0f ? 1 : -1;
    CamMoveYSpeed = 0.6f * v;
    CamMoveYTime = 0.01f;
}

void CameraProc::CamZoom(float v) {
    if (CamZoomTime > 0.0f) return;
    // Tested before the new speed is added, so the sum can pass the limit by one step: 29 with v =
    // 5 becomes 32.
    if (v > 0.0f ? CamZoomVal >= 30.0f : CamZoomVal <= -70.0f) return;
    // v is capped at 5 either way, which gives speeds from -2.5 to 3.
    const float speed = v > 0.0f ? 0.6f * std::min(v, 5.0f) : 0.5f * std::max(v, -5.0f);
    CamZoomIOSpeed = speed;
    CamZoomVal += speed;
    CamZoomTime = 0.02f;
}

// Replaces a running dolly, and its v still counts in CamZoomVal, so it shifts how far CamZoom may
// go afterwards.
void CameraProc::CamZoom1(float v) {
    CamZoomIOSpeed = v;
    CamZoomVal += v;
    CamZoomTime = 0.12f;
}

void CameraProc::CamRotX(float v) {
    if (CamRotXTime > 0.0f) return;
    TargetXSpeed = 10.0f * v;
    CamRotXTime = 0.15f;
}

void CameraProc::CamRotY(float v) {
    if (CamRotYTime > 0.0f) return;
    TargetYSpeed = 10.0f * v;
    CamRotYTime = 0.15f;
}
