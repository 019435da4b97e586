#include "game/play/view_framing.h"

#include <algorithm>
#include <limits>

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kLeastDepth = 1e-3f;
constexpr int kCentringSteps = 4;

// The least distance and the offset that keep every point inside the window on one axis
// (u the point's coordinate on it, t the window's half-width there). Each point asks for
// distance >= u / t - z - offset / t (the far side) and distance >= -u / t - z + offset / t
// (the near side). With A and B the largest of each, the least distance meeting both is where
// A - offset / t = B + offset / t: both sides of the window touched.
void FitAxis(std::span<const Vector3> points, int axis, float t, float& distance, float& offset) {
    float a = -std::numeric_limits<float>::infinity();
    float b = a;
    for (const Vector3& p : points) {
        a = std::max(a, p[axis] / t - p.z);
        b = std::max(b, -p[axis] / t - p.z);
    }
    distance = 0.5f * (a + b);
    offset = 0.5f * t * (a - b);
}

// The offset on one axis that puts the points' outermost sight lines at `distance` equally far
// either side of the camera's axis: Newton steps from `offset`, each moving it by the
// imbalance over how fast the two outermost points move on the screen.
float CentreAxis(std::span<const Vector3> points, int axis, float distance, float offset) {
    for (int step = 0; step < kCentringSteps; ++step) {
        float high = -std::numeric_limits<float>::infinity();
        float low = std::numeric_limits<float>::infinity();
        float highDepth = 1.0f;
        float lowDepth = 1.0f;
        for (const Vector3& p : points) {
            const float depth = std::max(p.z + distance, kLeastDepth);
            const float sight = (p[axis] - offset) / depth;
            if (sight > high) {
                high = sight;
                highDepth = depth;
            }
            if (sight < low) {
                low = sight;
                lowDepth = depth;
            }
        }
        const float rate = 1.0f / highDepth + 1.0f / lowDepth;
        offset += (high + low) / rate;
    }
    return offset;
}

}  // namespace

ViewFraming FrameView(std::span<const Vector3> points, const Vector2& halfWindow, float cardDepth) {
    ViewFraming f;
    if (points.empty() || !(halfWindow.x > 0.0f) || !(halfWindow.y > 0.0f) || !(cardDepth > 0.0f)) return f;
    Vector2 distance(0.0f);
    FitAxis(points, 0, halfWindow.x, distance.x, f.offset.x);
    FitAxis(points, 1, halfWindow.y, distance.y, f.offset.y);

    float nearest = std::numeric_limits<float>::infinity();
    for (const Vector3& p : points) nearest = std::min(nearest, p.z);
    f.distance = std::max({distance.x, distance.y, cardDepth - nearest});
    f.frontDepth = f.distance + nearest;
    f.cardDepth = cardDepth;
    // The limiting axis is centred already; the other had room to spare and is centred now.
    f.offset.x = CentreAxis(points, 0, f.distance, f.offset.x);
    f.offset.y = CentreAxis(points, 1, f.distance, f.offset.y);
    return f;
}
