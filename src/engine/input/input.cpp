/*
 * Double-buffers input: the injection helpers write into next_, BeginFrame copies it to current_,
 * and the static readers look only at current_ of the running Input. An event therefore becomes
 * visible at the following BeginFrame, and the snapshot stays fixed until the one after. The
 * readers need a running Input, which Cur() asserts.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {
const InputState& Cur() {
    assert(Input::Current() != nullptr && "no engine running");
    return Input::Current()->State();
}
}  // namespace

void Input::BeginFrame() {
    // A copy, not a swap: next_ must keep held keys, pointer position and live touches as the base
    // for the coming frame.
    current_ = next_;
    next_.pointerDown = false;
    next_.pointerUp = false;
    next_.pointerDelta = Vector2(0.0f);
    next_.scroll = 0.0f;
    next_.keysDown.clear();
    next_.typed.clear();
    // Touches that ended are gone next frame; the rest hold still until the backend moves them.
    std::erase_if(next_.touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : next_.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0.0f);
    }
}

void Input::PointerDown(const Vector2& position) {
    // Moving first puts the jump to the press point into pointerDelta too.
    PointerMove(position);
    next_.pointerDown = true;
    next_.pointerHeld = true;
}

void Input::PointerUp(const Vector2& position) {
    PointerMove(position);
    next_.pointerUp = true;
    next_.pointerHeld = false;
}

void Input::PointerMove(const Vector2& position) {
    // Summed before the position is overwritten, so several moves add up: x going 10, 14, 11 gives
    // 4 - 3 = 1.
    next_.pointerDelta += position - next_.pointerPosition;
    next_.pointerPosition = position;
}

bool Input::PointerPressed(int button) {
    return button == 0 && Cur().pointerDown;
}
bool Input::PointerReleased(int button) {
    return button == 0 && Cur().pointerUp;
}
bool Input::PointerHeld(int button) {
    return button == 0 && Cur().pointerHeld;
}
Vector2 Input::PointerPosition() {
    return Cur().pointerPosition;
}

float Input::Axis(std::string_view name) {
    const InputState& s = Cur();
    if (name == "Mouse X") return s.pointerDelta.x * kAxisPerPixel;
    if (name == "Mouse Y") return s.pointerDelta.y * kAxisPerPixel;
    if (name == "Mouse ScrollWheel") return s.scroll * 0.1f;
    return 0.0f;
}

int Input::TouchCount() {
    return static_cast<int>(Cur().touches.size());
}

Touch Input::TouchAt(int index) {
    const auto& t = Cur().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
    return t[static_cast<size_t>(index)];
}

bool Input::KeyPressed(KeyCode key) {
    const auto& k = Cur().keysDown;
    return std::find(k.begin(), k.end(), key) != k.end();
}

bool Input::KeyHeld(KeyCode key) {
    const auto& k = Cur().keysHeld;
    // Key() fills only keysDown, so the first test makes such a key count as held in its frame.
    return KeyPressed(key) || std::find(k.begin(), k.end(), key) != k.end();
}

bool Input::ControlHeld() {
    return Cur().controlHeld;
}

const std::string& Input::TypedText() {
    return Cur().typed;
}

}  // namespace engine
