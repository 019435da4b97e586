#pragma once
// The browser's pointer events, translated into the engine's input snapshot. The page's event
// callbacks call these with CSS pixels from the top left of the canvas (which fills the page);
// nothing here needs the browser, so the translation can be checked anywhere.
//
// One finger is the pointer (the first one down, until it lifts) and every finger is a touch,
// so two fingers are a pinch the play scene reads from the touches. The mouse is the pointer too.

#include <optional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/input/input_translation.h"

namespace engine {

class Input;

/// Events come in CSS pixels of the canvas: SetSizes takes the canvas's CSS size and its
/// drawing-buffer size in pixels (CSS size × device pixel ratio).
class WebInput : public InputTranslation {
public:
    explicit WebInput(Input& input) : InputTranslation(input) {}

    void TouchStart(int id, double x, double y);
    void TouchMove(int id, double x, double y);
    /// A finger lifted, or the browser took it away (canceled).
    void TouchEnd(int id, double x, double y, bool canceled);

    void MouseDown(double x, double y);
    void MouseMove(double x, double y);
    void MouseUp(double x, double y);
    /// The wheel's vertical movement in steps, + toward the user as the browser reports it.
    void Wheel(double stepsTowardUser);
    /// A key by the browser's KeyboardEvent.key, `control` when Ctrl or Cmd is down with it;
    /// false when the game does not use it. With Ctrl or Cmd only Z counts (undo), typing nothing.
    bool Key(std::string_view key, bool control = false);

    /// Called when a frame has taken its input: a release that came with its press (both between
    /// the same two frames) goes to the next frame, so the game sees the press and the release.
    void EndFrame() { HandOverHeldRelease(); }

private:
    void Press(const Vector2& p);
    void Release(const Vector2& p);

    std::optional<int> pointerFinger_;
};

}  // namespace engine
