#pragma once
// A one-line text entry. Typing edits `text` within `characterLimit` (counted in characters, not
// bytes, so Chinese names are never cut inside a character); ending the edit runs its actions with
// the text.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/part.h"
#include "engine/render/text_layout.h"

namespace engine {

class InputField : public Part {
public:
    /// Current text (UTF-8). Writing it directly skips the limit until the next edit.
    std::string text;
    /// Shown while `text` is empty.
    std::string placeholder;
    /// Most characters `text` may hold; 0 or less: no limit.
    int characterLimit = 0;
    bool interactable = true;
    bool enabled = true;
    /// Receiving typed text (set by a tap on it, cleared by EndEdit).
    bool isFocused = false;
    using Action = std::function<void(const std::string& text)>;

    /// Adds an action run at every end of an edit, after those added before.
    void OnEndEdit(Action action) { actions_.push_back(std::move(action)); }

    bool IsInteractable() const;
    /// What the field shows: its text, or the placeholder while it is empty.
    const std::string& ShownText() const { return text.empty() ? placeholder : text; }
    /// How the shown text is laid out in the field's `rect` (screen pixels): into `box`, a
    /// margin in from the rect's sides.
    TextLayout LayoutIn(const Rect& rect, Rect& box) const;
    /// Replaces the text, cut to the limit. Sends nothing.
    void SetText(std::string_view value);
    /// Applies a frame's typed text: characters are appended within the limit, '\b' deletes the last
    /// character, '\n' or '\r' ends the edit. Nothing unless focused and interactable.
    void Type(std::string_view typed);
    /// Ends editing: cuts the text to the limit, unfocuses, and runs the actions with the text.
    void EndEdit();

    /// Number of UTF-8 characters in `s` (a stray continuation byte counts as one).
    static int CharacterCount(std::string_view s);

private:
    std::vector<Action> actions_;
};

}  // namespace engine
