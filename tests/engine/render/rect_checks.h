#pragma once
// Rectangles compared the way the layout tests check them: with a little slack for rounding.

#include <algorithm>
#include <string>

#include "engine/render/screen.h"

inline bool RectInside(const engine::Rect& a, const engine::Rect& b, float slack = 2.0f) {
    return a.x >= b.x - slack && a.y >= b.y - slack && a.x + a.w <= b.x + b.w + slack && a.y + a.h <= b.y + b.h + slack;
}

inline bool RectsOverlap(const engine::Rect& a, const engine::Rect& b, float slack = 1.0f) {
    return std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x) > slack &&
           std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y) > slack;
}

inline engine::Rect Intersection(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w);
    const float y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

/// "{x,y wxh}" in whole pixels, for a message.
inline std::string ShowRect(const engine::Rect& r) {
    return "{" + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
           std::to_string(static_cast<int>(r.w)) + "x" + std::to_string(static_cast<int>(r.h)) + "}";
}
