#pragma once
// A scrolling view: the object's RectTransform is the visible window, `content` a larger child moved
// inside it. normalizedPosition is 0..1 per axis: x 0 = left end shown, y 1 = top shown (0 = bottom).
// Drag and inertia are left to the game or input code; ScrollBy is the one motion helper.

#include "engine/core/math.h"
#include "engine/core/part.h"
#include "engine/core/ref.h"

namespace engine {

/// How far the content may travel: without limits, or only between its ends (Elastic is read as
/// Clamped: the content stops at its ends rather than springing back).
enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Part {
public:
    NodeRef content;
    MovementType movementType = MovementType::Clamped;
    bool horizontal = true;
    bool vertical = true;
    Vector2 normalizedPosition{0.0f, 1.0f};
    /// Pixels per second, for inertia.
    Vector2 velocity{0.0f};
    bool inertia = true;
    /// Fraction of the velocity left after one second of coasting.
    float decelerationRate = 0.135f;
    bool dragging = false;
    bool enabled = true;

    /// Moves the content by `delta` screen pixels (as a finger drags it), on the enabled axes only and no
    /// further than its ends, and updates normalizedPosition. Returns the pixels actually moved. Without
    /// a content (or one no larger than the window) nothing moves. Unrestricted: any distance, and
    /// normalizedPosition is left alone.
    Vector2 ScrollBy(const Vector2& delta);

    /// Pixels the content can travel on each axis: its scaled size less the window's, never negative.
    Vector2 ScrollRange() const;
};

}  // namespace engine
