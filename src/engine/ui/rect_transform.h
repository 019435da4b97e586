#pragma once
// The pixel rectangle of a UI widget. The object's Transform world position is where the pivot sits,
// in screen pixels; the rectangle is `size` times the lossy scale. Rotation is not taken into account.

#include "engine/core/math.h"
#include "engine/core/part.h"
#include "engine/render/screen.h"

namespace engine {

class RectTransform : public Part {
public:
    /// Pixels, before the object's (and its parents') scale.
    Vector2 size{100.0f, 100.0f};
    /// 0..1 within the rect: the point that sits on the object's position.
    Vector2 pivot{0.5f, 0.5f};

    /// Screen pixels {x, y, w, h} of the rectangle, origin bottom left; a negative scale mirrors it
    /// about the pivot, w and h stay non-negative.
    Rect WorldRect() const;
    /// True when the pixel lies in WorldRect (left/bottom edges in, right/top out).
    bool Contains(const Vector2& pixel) const { return WorldRect().Contains(pixel); }
};

}  // namespace engine
