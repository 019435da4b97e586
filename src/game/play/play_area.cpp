#include "game/play/play_area.h"

#include <algorithm>

using engine::Rect;
using engine::Screen;

Rect PlayArea() {
    const float w = static_cast<float>(std::max(1, Screen::width));
    const float h = static_cast<float>(std::max(1, Screen::height));
    const engine::ScreenInsets& inset = Screen::safeArea;
    const float left = inset.left;
    const float right = w - inset.right;
    const float bottom = inset.bottom;
    const float top = h - inset.top;
    // Portrait: the top bar with the tray below it, and the button row at the bottom.
    // Landscape: button columns at both sides and a slim line of texts at the top.
    if (h >= w) return {left, bottom + 0.12f * h, right - left, (top - 0.18f * h) - (bottom + 0.12f * h)};
    return {left + 0.14f * w, bottom, (right - 0.14f * w) - (left + 0.14f * w), (top - 0.12f * h) - bottom};
}
