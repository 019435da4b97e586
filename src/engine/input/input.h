#pragma once
// Per-frame input snapshot. The backend (or a test) fills the next frame's state; the engine
// promotes it at the start of Tick; the game reads it through the static facade.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class KeyCode {
    None,
    Escape,
    PageUp,
    PageDown,
    Space,
    Return,
    Backspace,
    C,
    H,
    R,
    F,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Z
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};  ///< pixels, origin bottom left
    Vector2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

struct InputState {
    bool pointerDown = false;  ///< primary pointer pressed this frame
    bool pointerUp = false;    ///< primary pointer released this frame
    bool pointerHeld = false;
    Vector2 pointerPosition{0.0f};  ///< pixels, origin bottom left
    Vector2 pointerDelta{0.0f};     ///< pixels moved this frame
    float scroll = 0.0f;            ///< wheel steps this frame (+ away from the user)
    std::vector<Touch> touches;
    std::vector<KeyCode> keysDown;  ///< pressed this frame
    std::vector<KeyCode> keysHeld;
    bool controlHeld = false;  ///< Ctrl (Cmd on a Mac) held, as the last key event said
    std::string typed;         ///< text typed this frame
};

class Input {
public:
    /// Axis units per pixel of pointer movement ("Mouse X", "Mouse Y").
    static constexpr float kAxisPerPixel = 0.1f;

    /// The state being gathered for the next frame (backends and tests write here).
    InputState& Next() { return next_; }
    /// Makes the gathered state current and starts gathering the next one. Edges (down, up,
    /// keys pressed, deltas, wheel, typed text) last one frame; held state carries over.
    void BeginFrame();
    const InputState& State() const { return current_; }

    // Injection helpers for the backend and tests.
    void PointerDown(const Vector2& position);
    void PointerUp(const Vector2& position);
    void PointerMove(const Vector2& position);
    void Scroll(float steps) { next_.scroll += steps; }
    void Key(KeyCode key) { next_.keysDown.push_back(key); }
    void SetTouches(std::vector<Touch> touches) { next_.touches = std::move(touches); }

    // The game's view of the current frame (the running engine's input).
    /// Pressed or released this frame, or held down (button 0 is the primary one).
    static bool PointerPressed(int button = 0);
    static bool PointerReleased(int button = 0);
    static bool PointerHeld(int button = 0);
    static Vector2 PointerPosition();
    /// "Mouse X", "Mouse Y" (movement this frame) and "Mouse ScrollWheel"; 0 for other names.
    static float Axis(std::string_view name);
    static int TouchCount();
    /// Touch i of this frame; a default touch when out of range.
    static Touch TouchAt(int index);
    /// Pressed this frame, or held down.
    static bool KeyPressed(KeyCode key);
    static bool KeyHeld(KeyCode key);
    /// Ctrl (or Cmd) is held: with KeyPressed, a shortcut such as Ctrl+Z.
    static bool ControlHeld();
    /// What was typed this frame.
    static const std::string& TypedText();

    /// The running engine's input; nullptr when no engine runs.
    static Input* Current() { return running_; }

private:
    friend class Engine;
    static inline Input* running_ = nullptr;
    InputState current_;
    InputState next_;
};

}  // namespace engine
