/*
 * Translates browser touch, mouse, wheel and key events into changes to the engine's next input
 * snapshot. Positions pass through ToPixels before anything is stored. A touch event updates its
 * own entry in the touch list, and the finger held in pointerFinger_ also drives the pointer
 * through the same Press and Release that the mouse uses.
 */
#include "backends/web/web_input.h"

#include <algorithm>

#include "engine/input/input.h"

namespace engine {
namespace {

// Finished entries are skipped, so an id that comes back while its ended touch is still listed
// gets a new entry. The result points into the vector and is stale after a push_back.
Touch* FindTouch(InputState& next, int id) {
    for (Touch& t : next.touches)
        if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

}  // namespace

void WebInput::Press(const Vector2& p) {
    HandOverHeldRelease();  // a second press in one frame: finish the first tap
    input_.PointerMove(p);
    PressAt(p);
}

void WebInput::Release(const Vector2& p) {
    // Moving first puts the pointer at the lift point even if no move event reported it.
    input_.PointerMove(p);
    ReleaseAt(p);
}

void WebInput::TouchStart(int id, double x, double y) {
    CountEvent();
    const Vector2 p = ToPixels(x, y);
    auto& touches = input_.Next().touches;
    if (Touch* t = FindTouch(input_.Next(), id)) {
        t->position = p;  // a start for a finger already down: the browser lost its end
    } else {
        touches.push_back({id, p, Vector2{0.0f}, TouchPhase::Began});
    }
    // A second finger never presses. When the pointer finger lifts, fingers still down do not take
    // over; the next TouchStart does.
    if (!pointerFinger_) {
        pointerFinger_ = id;
        Press(p);
    }
}

void WebInput::TouchMove(int id, double x, double y) {
    CountEvent();
    const Vector2 p = ToPixels(x, y);
    if (Touch* t = FindTouch(input_.Next(), id)) {
        // Deltas add up over several moves: x going 10, 14, 20 gives 4 + 6 = 10.
        t->deltaPosition += p - t->position;
        t->position = p;
        // Began must survive a move in the same snapshot, or the game would miss the start of the
        // touch.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    }
    if (pointerFinger_ == id) input_.PointerMove(p);
}

void WebInput::TouchEnd(int id, double x, double y, bool canceled) {
    CountEvent();
    const Vector2 p = ToPixels(x, y);
    if (Touch* t = FindTouch(input_.Next(), id)) {
        t->deltaPosition += p - t->position;
        t->position = p;
        t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    }
    // A canceled pointer finger releases the pointer just as a lifted one does.
    if (pointerFinger_ == id) {
        pointerFinger_.reset();
        Release(p);
    }
}

void WebInput::MouseDown(double x, double y) {
    CountEvent();
    Press(ToPixels(x, y));
}

void WebInput::MouseMove(double x, double y) {
    CountEvent();
    input_.PointerMove(ToPixels(x, y));
}

void WebInput::MouseUp(double x, double y) {
    CountEvent();
    // A release with no press in the snapshot is dropped, for example when the button went down
    // outside the canvas.
    if (input_.Next().pointerHeld || input_.Next().pointerDown) Release(ToPixels(x, y));
}

void WebInput::Wheel(double stepsTowardUser) {
    CountEvent();
    // The sign flips: two steps toward the user scroll by -2.
    input_.Scroll(static_cast<float>(-stepsTowardUser));
}

bool WebInput::Key(std::string_view key, unsigned modifiers) {
    static constexpr struct {
        std::string_view name;
        KeyCode code;
    } kKeys[] = {
        {"Escape", KeyCode::Escape},
        {"PageUp", KeyCode::PageUp},
        {"PageDown", KeyCode::PageDown},
        {" ", KeyCode::Space},
        {"Enter", KeyCode::Return},
        {"Backspace", KeyCode::Backspace},
        {"+", KeyCode::Plus},
        {"=", KeyCode::Plus},
        {"-", KeyCode::Minus},
        {"ArrowLeft", KeyCode::LeftArrow},
        {"ArrowRight", KeyCode::RightArrow},
        {"ArrowUp", KeyCode::UpArrow},
        {"ArrowDown", KeyCode::DownArrow},
    };
    input_.Next().modifiers = modifiers;
    bool used = false;
    for (const auto& k : kKeys) {
        if (k.name != key) continue;
        input_.Key(k.code);
        used = true;
    }
    if (key.size() == 1) {
        const char c = key[0];
        KeyCode code = KeyCode::None;
        // Case is ignored here: 'c' and 'C' both give LetterKey(2).
        if (c >= 'a' && c <= 'z') code = LetterKey(c - 'a');
        if (c >= 'A' && c <= 'Z') code = LetterKey(c - 'A');
        if (c >= '0' && c <= '9') code = DigitKey(c - '0');
        if (code != KeyCode::None) {
            input_.Key(code);
            used = true;
        }
    }
    // One character (a code point of at most four bytes, not a named key like "Shift") is typed text.
    // With Ctrl held a key is a shortcut, never text.
    const bool character = (modifiers & kModifierCtrl) == 0 && !key.empty() && key.size() <= 4 &&
                           (key.size() == 1 || (static_cast<unsigned char>(key[0]) & 0xC0) == 0xC0);
    // "é" (bytes C3 A9) passes by its lead byte, while "Tab" fails because 'T' is 0x54. A space is
    // both a key and text.
    if (character) {
        input_.Next().typed += key;
        used = true;
    }
    if (used) CountEvent();
    return used;
}

}  // namespace engine
