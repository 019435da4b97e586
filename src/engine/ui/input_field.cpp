/*
 * Edits UTF-8 text by whole characters, finding their boundaries from continuation bytes alone.
 * Type walks the input one character at a time, checks the limit before each append and hands over
 * to EndEdit at a line break; SetText and EndEdit cut the finished text instead.
 */
#include "engine/ui/input_field.h"

#include "engine/scene/node.h"

namespace engine {
namespace {
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

// Length in bytes of the first `characters` characters of s.
size_t PrefixBytes(std::string_view s, int characters) {
    size_t i = 0;
    for (int n = 0; n < characters && i < s.size(); ++n) {
        ++i;
        while (i < s.size() && IsContinuation(s[i])) ++i;
    }
    return i;
}

void CutToLimit(std::string& s, int limit) {
    if (limit > 0) s.resize(PrefixBytes(s, limit));
}
}  // namespace

int InputField::CharacterCount(std::string_view s) {
    int n = 0;
    // Counting the first byte whatever it is agrees with PrefixBytes, which steps over one byte
    // before it looks for continuations.
    for (size_t i = 0; i < s.size(); ++i)
        if (i == 0 || !IsContinuation(s[i])) ++n;
    return n;
}

bool InputField::IsInteractable() const {
    return enabled && interactable && Owner().IsActiveInTree();
}

void InputField::SetText(std::string_view value) {
    text = std::string(value);
    CutToLimit(text, characterLimit);
}

void InputField::Type(std::string_view typed) {
    if (!isFocused || !IsInteractable()) return;
    size_t i = 0;
    while (i < typed.size()) {
        const char c = typed[i];
        if (c == '\n' || c == '\r') {
            // An action run by EndEdit may destroy this field, so return without touching it
            // again; input after the line break is dropped.
            EndEdit();
            return;
        }
        if (c == '\b') {
            // Steps back over the continuation bytes, then drops the lead byte too, so a
            // three-byte character goes as a whole. Empty text stays empty.
            size_t end = text.size();
            while (end > 0 && IsContinuation(text[end - 1])) --end;
            text.resize(end > 0 ? end - 1 : 0);
            ++i;
            continue;
        }
        const size_t len = PrefixBytes(typed.substr(i), 1);
        if (characterLimit <= 0 || CharacterCount(text) < characterLimit) text.append(typed.substr(i, len));
        // Advances even when the limit refused the character, so a later '\b' or line break is
        // still handled.
        i += len;
    }
}

void InputField::EndEdit() {
    CutToLimit(text, characterLimit);
    isFocused = false;
    // An action may destroy this field or change its text: run a copy with a copy.
    const std::vector<Action> toRun = actions_;
    const std::string value = text;
    for (const Action& action : toRun)
        if (action) action(value);
}

TextLayout InputField::LayoutIn(const Rect& rect, Rect& box) const {
    // A rect 50 high gives a margin of 10 on each side and text 25 high; cutRight equals the box's
    // right edge.
    const float pad = rect.h * 0.2f;
    TextLayout layout;
    layout.pixelHeight = rect.h * 0.5f;
    layout.anchor = TextAnchor::MiddleLeft;
    layout.cutRight = rect.x + rect.w - pad;
    box = Rect{rect.x + pad, rect.y, rect.w - 2 * pad, rect.h};
    return layout;
}

}  // namespace engine
