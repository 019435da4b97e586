#pragma once
// Where the orbit camera stands to frame the current group: the geometry it works out every
// frame, apart from the scene so that it can be checked on its own.
//
// The points are in the frame of the camera's pivot: x right, y up, z ahead, the pivot at the
// origin. The camera looks along +z from (offset, -distance). Its lens is shifted onto the
// middle of the play area, so the play area is a window about the camera's axis, `halfWindow`
// wide and high either way in tangents of the view angle (a point at depth z lies inside while
// |x - offset.x| <= halfWindow.x * z and likewise for y).

#include <span>

#include "engine/core/math.h"

// Zoom is a magnification of what lies nearest: at zoom m the camera stands at 1/m of the
// whole view's depth from the nearest point, so pinching or rolling scales the front of the
// group by the same factor whatever its size, and the camera never passes into it.
struct ViewFraming {
    engine::Vector2 offset{0.0f};  ///< of the camera from the pivot's axis, sideways and up
    /// Behind the pivot with the whole group in view: the far end of the zoom. Never nearer
    /// than the near end, so the last few cards do not swell past a card's nearest size.
    float distance = 0.0f;
    /// From the camera at `distance` to the nearest point, along the axis.
    float frontDepth = 0.0f;
    /// From the camera to the nearest point at the near end of the zoom.
    float cardDepth = 1.0f;

    /// A framing was made (there were points to frame).
    bool Valid() const { return frontDepth > 0.0f; }
    /// Magnification at the near end; 1 at the far end.
    float MostZoom() const { return frontDepth / cardDepth; }
    /// The camera's distance behind the pivot at magnification `zoom` (1 .. MostZoom()).
    float DistanceAt(float zoom) const { return distance - frontDepth + frontDepth / zoom; }
};

/// The framing of `points` in a window of `halfWindow`, zooming in until the nearest point is
/// `cardDepth` ahead; the offset centres the points in the window either way. Empty with no
/// points, a window of no size or a card depth of 0 or less.
ViewFraming FrameView(std::span<const engine::Vector3> points, const engine::Vector2& halfWindow, float cardDepth);
