/*
 * Turns raw GLFW event values into calls on the input snapshot and on the engine's pause.
 * Positions are converted to pixels on arrival and kept in pointer_, because a button event
 * carries no position: a press lands wherever the last cursor event, or PlacePointer, left it.
 * Keys pass through a lookup table, typed text through a UTF-8 encoder. The lifecycle half folds
 * focus and iconify into one paused state and calls the engine when that state changes.
 */
#include "backends/glfw/window_input.h"

#include <GLFW/glfw3.h>

#include <algorithm>

#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/store/prefs_store.h"

namespace engine {
namespace {

// The keys the game knows, by GLFW key; any other is ignored.
constexpr struct {
    int glfwKey;
    KeyCode code;
} kKeys[] = {
    {GLFW_KEY_ESCAPE, KeyCode::Escape},
    {GLFW_KEY_PAGE_UP, KeyCode::PageUp},
    {GLFW_KEY_PAGE_DOWN, KeyCode::PageDown},
    {GLFW_KEY_SPACE, KeyCode::Space},
    {GLFW_KEY_ENTER, KeyCode::Return},
    {GLFW_KEY_KP_ENTER, KeyCode::Return},
    {GLFW_KEY_BACKSPACE, KeyCode::Backspace},
    {GLFW_KEY_H, KeyCode::H},
    {GLFW_KEY_R, KeyCode::R},
    {GLFW_KEY_F, KeyCode::F},
    {GLFW_KEY_LEFT, KeyCode::LeftArrow},
    {GLFW_KEY_RIGHT, KeyCode::RightArrow},
    {GLFW_KEY_UP, KeyCode::UpArrow},
    {GLFW_KEY_DOWN, KeyCode::DownArrow},
    {GLFW_KEY_Z, KeyCode::Z},
};

// Several GLFW keys may share a code, as both Enter keys do. KeyCode::None marks an unknown key,
// on which OnKey stops.
KeyCode KeyOf(int key) {
    for (const auto& k : kKeys)
        if (k.glfwKey == key) return k.code;
    return KeyCode::None;
}

// Picks the length by range: below 0x80 one byte, then two, three and four. For 0x20AC the
// three-byte branch gives 0xE2, 0x82, 0xAC. Values from 0x110000 up append nothing.
void AppendUtf8(std::string& out, unsigned int c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

// ---- input

void WindowInput::PlacePointer(double x, double y) {
    pointer_ = ToPixels(x, y);
    // Written straight into the snapshot, without PointerMove or CountEvent, so the starting
    // position does not count as input.
    input_.Next().pointerPosition = pointer_;
}

void WindowInput::OnCursorPos(double x, double y) {
    pointer_ = ToPixels(x, y);
    input_.PointerMove(pointer_);
    CountEvent();
}

void WindowInput::OnMouseButton(int button, int action) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    CountEvent();
    if (action == GLFW_PRESS) {
        PressAt(pointer_);
    } else if (action == GLFW_RELEASE) {
        ReleaseAt(pointer_);
    }
}

void WindowInput::OnScroll(double yOffset) {
    input_.Scroll(static_cast<float>(yOffset));
    CountEvent();
}

void WindowInput::OnKey(int key, int action, int mods) {
    // Every key event, the modifier keys' own included, says whether Ctrl (or Cmd) is down.
    input_.Next().controlHeld = (mods & (GLFW_MOD_CONTROL | GLFW_MOD_SUPER)) != 0;
    const KeyCode code = KeyOf(key);
    if (code == KeyCode::None) return;
    CountEvent();
    auto& held = input_.Next().keysHeld;
    if (action == GLFW_PRESS || action == GLFW_REPEAT) {
        input_.Key(code);
        // A held key repeats: each repeat reports the key again, but keysHeld keeps a single entry
        // for it.
        if (std::find(held.begin(), held.end(), code) == held.end()) held.push_back(code);
    } else if (action == GLFW_RELEASE) {
        std::erase(held, code);
    }
}

void WindowInput::OnChar(unsigned int codepoint) {
    AppendUtf8(input_.Next().typed, codepoint);
    CountEvent();
}

// ---- lifecycle

void WindowLifecycle::OnFocus(bool focused) {
    focused_ = focused;
    ApplyPause();
}

void WindowLifecycle::OnIconify(bool iconified) {
    iconified_ = iconified;
    ApplyPause();
}

void WindowLifecycle::OnClose() {
    // A closing window counts as unfocused, so ApplyPause pauses unless the engine is paused
    // already. Saving comes second, to include preferences set during the pause.
    focused_ = false;
    ApplyPause();
    PrefsStore::Save();
}

void WindowLifecycle::ApplyPause() {
    const bool paused = !focused_ || iconified_;
    // Losing focus and being iconified may both arrive for one action; the second changes nothing
    // here. A restored window that is still unfocused stays paused.
    if (paused == paused_) return;
    paused_ = paused;
    engine_.SetPaused(paused);
}

}  // namespace engine
