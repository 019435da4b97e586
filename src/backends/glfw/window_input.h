#pragma once
// GLFW's window events, translated into the engine's input snapshot and application pauses.
// The window's callbacks call these; tests call them directly with GLFW's constants, so the
// translation is checked without a display.

#include "engine/core/math.h"
#include "engine/input/input_translation.h"

namespace engine {

class Engine;
class Input;

/// Pointer, wheel, keys and text of one window, into `Input::Next()`. Events come in the
/// window's screen coordinates: SetSizes takes the window size in those and the framebuffer's.
class WindowInput : public InputTranslation {
public:
    explicit WindowInput(Input& input) : InputTranslation(input) {}

    /// Where the pointer is when the window opens: no movement is reported for it.
    void PlacePointer(double x, double y);
    void OnCursorPos(double x, double y);
    /// GLFW button and action; the left button is the game's primary pointer.
    void OnMouseButton(int button, int action);
    /// Wheel steps; + is away from the user, as GLFW reports it.
    void OnScroll(double yOffset);
    /// GLFW key, action and modifier bits; keys the game does not know are ignored.
    void OnKey(int key, int action, int mods = 0);
    /// A typed character (Unicode code point), appended as UTF-8.
    void OnChar(unsigned int codepoint);

    /// Called before the events of a frame are polled: hands over a release that came in the
    /// same frame as its press, so the game sees the press and the release in separate frames.
    void BeginPump() { HandOverHeldRelease(); }

private:
    Vector2 pointer_{0.0f};
};

/// Focus, iconify and close of the window, as the game's application pause. The game is told
/// it is paused when the window loses focus or is iconified (a game in progress is saved) and
/// resumed when it is back; closing pauses and writes the preferences.
class WindowLifecycle {
public:
    explicit WindowLifecycle(Engine& engine) : engine_(engine) {}

    void OnFocus(bool focused);
    void OnIconify(bool iconified);
    /// The window closes (or the frame limit ends the run): pause, then write the preferences.
    void OnClose();
    bool Paused() const { return paused_; }

private:
    /// Pauses the engine while the window is unfocused or iconified, resumes it otherwise.
    void ApplyPause();

    Engine& engine_;
    bool focused_ = true;
    bool iconified_ = false;
    bool paused_ = false;
};

}  // namespace engine
