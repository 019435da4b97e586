/*
 * Computes the rectangle afresh from the transform on each call.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/scene/transform.h"

namespace engine {

Rect RectTransform::WorldRect() const {
    const Transform& t = GetTransform();
    const Vector3 position = t.Position();
    const Vector3 scale = t.LossyScale();
    const Vector2 extent = size * Vector2(scale.x, scale.y);
    const Vector2 a = Vector2(position.x, position.y) - pivot * extent;
    const Vector2 b = a + extent;
    // Size 100, scale -1 and pivot 0.25 at x 200 give extent -100, a 225 and b 125: x is 125, w
    // 100.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(extent.x), std::abs(extent.y)};
}

}  // namespace engine
