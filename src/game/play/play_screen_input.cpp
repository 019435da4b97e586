// Pointer, touch, wheel and keys in the play scene: taps become ray casts that reach the board,
// drags turn the camera rig, pinches, keys and the wheel zoom.
//
// A press is a tap while it stays within a few pixels of where it went down, is let go within a
// tap's time and never has a second finger with it; anything else is a drag, which orbits and
// never selects.
//
// Every check that finds its timer running counts it down by the frame time and returns. The
// Gui pass may run more than once a frame, so these waits are in per-call frame time; the
// wheel and the keys are read once a frame, in the update.

#include <algorithm>
#include <cmath>

#include "engine/core/frame_clock.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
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
// A tap moves less than this, in inches on the screen, but at least kTapSlopLeast pixels.
constexpr float kTapSlopInches = 0.06f;
constexpr float kTapSlopLeast = 6.0f;
constexpr float kTapSeconds = 0.35f;  // held longer, a press is no tap
constexpr float kZoomPerStep = 1.2f;  // magnification of one wheel notch or key press
constexpr float kWheelAxisPerStep = 0.1f;

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Counts a running wait down; true while it is still running.
bool Waiting(float& timer) {
    if (timer < 0.0f) return false;
    timer -= FrameClock::frameTime;
    return true;
}

float TapSlop() {
    return std::max(kTapSlopLeast, kTapSlopInches * Screen::dpi);
}
}  // namespace

void PlayScreen::FindCamera() {
    if (Node* cam = Find("Cameras/FreeLookCameraRig/Pivot/MainCamera")) playerCamera = cam->GetPart<Camera>();
}

void PlayScreen::TrackPress() {
    if (Input::PointerPressed(0)) {
        pointerDown = true;
        pressIsTap = true;
        pressPosition = Input::PointerPosition();
        pressTime = FrameClock::realTime;
        dragLockTime = 0.1f;
        dragThreshold = 0.2f;
        pinching = false;
    }
    // A release this checks did not see (play or input was locked) ends the press all the same.
    if (pointerDown && !Input::PointerHeld(0) && !Input::PointerReleased(0)) pointerDown = false;
    if (!pointerDown || !pressIsTap) return;
    const bool moved = glm::length(Input::PointerPosition() - pressPosition) > TapSlop();
    const bool held = FrameClock::realTime - pressTime > kTapSeconds;
    if (moved || held || Input::TouchCount() >= 2) pressIsTap = false;
}

void PlayScreen::CheckTap() {
    if (!playStarted) return;
    TrackPress();
    const bool locked = Waiting(tapLockTime);
    if (!Input::PointerReleased(0) || !pointerDown) return;
    const bool tap = pressIsTap && !locked;
    pointerDown = false;
    pressIsTap = false;
    dragLockTime = 0.15f;
    pinching = false;
    if (!tap) return;
    tapLockTime = 0.15f;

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

// An open dialog has the pointer: a press, drag or pinch under way ends, the camera stops turning.
void PlayScreen::LeavePointerToDialog() {
    pointerDown = false;
    pressIsTap = false;
    pinching = false;
    context_.orbitCamera.turnInput = 0.0f;
    context_.orbitCamera.tiltInput = 0.0f;
}

void PlayScreen::CheckMouseDrag() {
    if (Waiting(dragLockTime)) return;
    // Only a drag turns the rig; a press that may still be a tap, or a pinch, holds it still.
    if (!pointerDown || pressIsTap || Input::TouchCount() >= 2) {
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

// The fingers' spread scales the view: twice as far apart, twice as large (within the
// camera's limits).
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
    if (std::fabs(d - pinchDistance) <= kPinchDeadBand || pinchDistance <= 0.0f) return;
    context_.orbitCamera.zoom *= d / pinchDistance;
    pinchDistance = d;
}

// Wheel notches away from the player, + and Page Up zoom in; the other way, - and Page Down
// zoom out. Once a frame: each notch or press is one step.
void PlayScreen::CheckZoomSteps() {
    float steps = Input::Axis("Mouse ScrollWheel") / kWheelAxisPerStep;
    if (Input::KeyPressed(KeyCode::Plus)) steps += 1.0f;
    if (Input::KeyPressed(KeyCode::Minus)) steps -= 1.0f;
    // In the authoring mode Page Up / Page Down lift and lower the tapped cell.
    if (!context_.play.authoring) {
        if (Input::KeyPressed(KeyCode::PageUp)) steps += 1.0f;
        if (Input::KeyPressed(KeyCode::PageDown)) steps -= 1.0f;
    }
    if (steps != 0.0f) context_.orbitCamera.zoom *= std::pow(kZoomPerStep, steps);
}
