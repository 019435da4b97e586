/*
 * Drags a content node inside its window and returns the movement really applied. Unless movement
 * is unrestricted, the pixel delta becomes a change of normalizedPosition, clamped to 0..1, and
 * the content shifts by that same change turned back into pixels.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Vector2 ScrollRect::ScrollRange() const {
    const Node* c = content.Get();
    const auto* window = Owner().GetPart<RectTransform>();
    const auto* inner = c != nullptr ? c->GetPart<RectTransform>() : nullptr;
    if (window == nullptr || inner == nullptr) return Vector2(0.0f);
    const Rect w = window->WorldRect();
    const Rect i = inner->WorldRect();
    // Content 500 high in a window 300 high can scroll 200; content smaller than the window gives
    // 0.
    return {std::max(0.0f, i.w - w.w), std::max(0.0f, i.h - w.h)};
}

Vector2 ScrollRect::ScrollBy(const Vector2& delta) {
    Node* c = content.Get();
    if (c == nullptr || !std::isfinite(delta.x) || !std::isfinite(delta.y)) return Vector2(0.0f);
    if (movementType == MovementType::Unrestricted) {
        const Vector2 moved(horizontal ? delta.x : 0.0f, vertical ? delta.y : 0.0f);
        Transform& t = c->GetTransform();
        t.SetPosition(t.Position() + Vector3(moved, 0.0f));
        return moved;
    }
    const Vector2 range = ScrollRange();
    const bool axisOn[2] = {horizontal, vertical};
    Vector2 moved(0.0f);
    for (int a = 0; a < 2; ++a) {
        // Skipping an axis with no range also keeps the division below from dividing by zero.
        if (!axisOn[a] || range[a] <= 0.0f) continue;
        // Dragging the content right or up shows more of its left or bottom: the position goes down.
        const float before = Scalar::Clamp01(normalizedPosition[a]);
        // With range 200, position 0.1 and delta 40, after clamps from -0.1 to 0, so the content
        // moves 20 pixels, not 40.
        const float after = Scalar::Clamp01(before - delta[a] / range[a]);
        normalizedPosition[a] = after;
        moved[a] = (before - after) * range[a];
    }
    Transform& t = c->GetTransform();
    t.SetPosition(t.Position() + Vector3(moved, 0.0f));
    return moved;
}

}  // namespace engine
