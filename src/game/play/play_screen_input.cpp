// Pointer, touch, wheel and keys in the play scene: taps become ray casts that reach the board,
// drags turn the camera rig, pinches, keys and the wheel move the zoom floor.
//
// Every check that finds its timer running counts it down by the frame time and returns. The
// Gui pass may run more than once a frame, so these waits are in per-call frame time.

#include <cmath>

#include "engine/core/frame_clock.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_events.h"
#include "game/board/board.h"
#include "game/play/play_screen.h"

using namespace engine;

namespace {
constexpr float kTapRayLength = 8000.0f;
constexpr float kAxisJump = 5.5f;  // a larger move in one pass is a jump, not a drag
constexpr float kPinchDeadBand = 1.85f;
constexpr float kPinchRate = 0.015f;
constexpr float kZoomStep = 0.025f;
constexpr float kZoomRequestSeconds = 0.25f;

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Counts a running wait down; true while it is still running.
bool Waiting(float& timer) {
    if (timer < 0.0f) return false;
    timer -= FrameClock::frameTime;
    return true;
}
}  // namespace

void PlayScreen::FindCamera() {
    if (Node* cam = Find("Cameras/FreeLookCameraRig/Pivot/MainCamera")) playerCamera = cam->GetPart<Camera>();
}

void PlayScreen::CheckTap() {
    if (!playStarted) return;
    if (Waiting(tapLockTime)) return;
    if (Input::PointerPressed(0)) {
        pointerDown = true;
        dragLockTime = 0.1f;
        dragThreshold = 0.2f;
        pinching = false;
    }
    if (!Input::PointerReleased(0)) return;
    pointerDown = false;
    tapLockTime = 0.15f;
    dragLockTime = 0.15f;
    pinching = false;

    // A release is a tap, even at the end of a drag; one the UI has taken is not the board's.
    if (UiEvents::HitTest(Input::PointerPosition()) != nullptr) return;
    const Node* hitObject = ObjectUnder(Input::PointerPosition());
    if (hitObject == nullptr) return;
    context_.play.overlapCheckOff = true;
    if (context_.play.authoring) {
        if (StartsWith(hitObject->Name(), "Ce"))
            if (Board* board = Board::Of(boardHolder.Get())) board->SelectAuthoringCell(hitObject->Name());
        return;
    }
    const std::string cube = CubeUnder(Input::PointerPosition());
    if (!cube.empty())
        if (Board* board = Board::Of(boardHolder.Get())) board->SelectCube(cube);
}

const Node* PlayScreen::ObjectUnder(const Vector2& pixel) const {
    const Camera* cam = playerCamera.Get();
    if (cam == nullptr) return nullptr;
    RaycastHit hit;
    if (!Physics::Raycast(cam->RayThroughPixel(pixel), hit, kTapRayLength)) return nullptr;
    const Node& hitObject = hit.collider->Owner();
    return hitObject.Parent() != nullptr ? &hitObject : nullptr;
}

std::string PlayScreen::CubeUnder(const Vector2& pixel) const {
    // The collider belongs to a part of the cube; the cube carries the cell name.
    const Node* hitObject = ObjectUnder(pixel);
    if (hitObject == nullptr || !StartsWith(hitObject->Parent()->Name(), "PK")) return {};
    return hitObject->Parent()->Name();
}

bool PlayScreen::TakesBoardTaps() const {
    return playStarted && inputLockTime <= 0.0f && !context_.play.authoring && !UiEvents::ModalOpen();
}

std::string PlayScreen::CubeATapSelects(const Vector2& pixel) const {
    // The ray first: it rules out most pixels more cheaply than a walk over the widgets.
    std::string cube = CubeUnder(pixel);
    if (cube.empty() || !TakesBoardTaps() || UiEvents::HitTest(pixel) != nullptr) return {};
    const Board* board = Board::Of(boardHolder.Get());
    if (board == nullptr || !board->Select().TakesTap(cube)) return {};
    return cube;
}

// An open dialog has the pointer: a drag or pinch under way ends, the camera stops turning.
void PlayScreen::LeavePointerToDialog() {
    pointerDown = false;
    pinching = false;
    zoomInTime = 0.0f;
    zoomOutTime = 0.0f;
    context_.orbitCamera.turnInput = 0.0f;
    context_.orbitCamera.tiltInput = 0.0f;
}

void PlayScreen::CheckMouseDrag() {
    if (Waiting(dragLockTime)) return;
    const float wheel = Input::Axis("Mouse ScrollWheel");
    if (wheel > 0.0f) zoomInTime = kZoomRequestSeconds;
    if (wheel < 0.0f) zoomOutTime = kZoomRequestSeconds;
    if (!pointerDown) {
        context_.orbitCamera.turnInput = 0.0f;
        context_.orbitCamera.tiltInput = 0.0f;
        return;
    }
    // An axis that does not pass keeps the last turn rate: holding still keeps the rig turning.
    const float x = Input::Axis("Mouse X");
    const float y = Input::Axis("Mouse Y");
    float e = dragThreshold;
    if (std::fabs(x) < kAxisJump && std::fabs(x) > e) {
        context_.orbitCamera.turnInput = x * 1.02f;
        dragThreshold = 0.01f;
        e = 0.01f;
    }
    if (std::fabs(y) < kAxisJump && std::fabs(y) > e) {
        context_.orbitCamera.tiltInput = y * 1.02f;
        dragThreshold = 0.01f;
    }
}

void PlayScreen::CheckPinch() {
    if (Waiting(dragLockTime)) return;
    if (Waiting(pinchLockTime)) return;
    if (!pointerDown) return;
    if (Input::TouchCount() != 2) {
        pinching = false;
        return;
    }
    const float d = glm::length(Input::TouchAt(0).position - Input::TouchAt(1).position);
    if (!pinching) {
        pinchDistance = d;
        pinching = true;
        return;
    }
    const float delta = d - pinchDistance;
    if (std::fabs(delta) <= kPinchDeadBand) return;
    float& floor = context_.orbitCamera.closestDistance;
    const float f = floor;
    if ((delta > 0.0f && f > 8.0f) || (delta < 0.0f && f < 100.0f)) floor = f - kPinchRate * delta;
    pinchDistance = d;
}

void PlayScreen::CheckZoomKeys() {
    if (context_.play.authoring) return;  // in the authoring mode Page Up / Page Down lift and lower the tapped cell
    if (Input::KeyPressed(KeyCode::PageUp)) zoomInTime = kZoomRequestSeconds;
    if (Input::KeyPressed(KeyCode::PageDown)) zoomOutTime = kZoomRequestSeconds;
}

// One step per frame, not scaled by time; each test looks at the floor before its step.
void PlayScreen::StepZoom(float dt) {
    float& floor = context_.orbitCamera.closestDistance;
    if (zoomOutTime > 0.0f) {
        zoomOutTime -= dt;
        if (floor < 50.0f) floor += kZoomStep;
    }
    if (zoomInTime > 0.0f) {
        zoomInTime -= dt;
        if (floor > 1.0f) floor -= kZoomStep;
    }
}
