/*
 * Measures how far a point lies from a shape's edge in the caller's own units, keeping no state,
 * so the smaller of two results joins their shapes.
 */
#include "assets/sdf.h"

#include <algorithm>
#include <cmath>

namespace sdf {
namespace {
// std::hypot guards against overflow these sizes never reach, at several times the cost.
float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}
}  // namespace

float Circle(float px, float py, float cx, float cy, float r) {
    return Length(px - cx, py - cy) - r;
}

// Measures from a box shrunk by r, then takes r off, which rounds the corners; r must not exceed
// hx or hy. Half sizes 10 and 5 with r = 2 give -5 at the centre and 2 at 12 to its right.
float RoundBox(float px, float py, float cx, float cy, float hx, float hy, float r) {
    const float qx = std::fabs(px - cx) - hx + r;
    const float qy = std::fabs(py - cy) - hy + r;
    const float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float Polygon(float px, float py, const float* xy, int count) {
    // Distance to the nearest edge, signed by the even-odd crossing rule.
    float best = 1e30f;
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const float ax = xy[2 * j];
        const float ay = xy[2 * j + 1];
        const float bx = xy[2 * i];
        const float by = xy[2 * i + 1];
        const float ex = bx - ax;
        const float ey = by - ay;
        const float wx = px - ax;
        const float wy = py - ay;
        const float len2 = ex * ex + ey * ey;
        // A repeated point makes a zero-length edge, measured as that single point.
        const float t = len2 > 0.0f ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
        const float dx = wx - ex * t;
        const float dy = wy - ey * t;
        best = std::min(best, dx * dx + dy * dy);
        // The strict comparisons put a vertex level with the point on the same side for both its
        // edges, and rule out level edges, so ey is not 0 in the division.
        if ((ay > py) != (by > py) && px < ax + (py - ay) * ex / ey) inside = !inside;
    }
    const float d = std::sqrt(best);
    return inside ? -d : d;
}

float Capsule(float px, float py, float ax, float ay, float bx, float by, float r) {
    const float ex = bx - ax;
    const float ey = by - ay;
    const float len2 = ex * ex + ey * ey;
    const float t = len2 > 0.0f ? std::clamp(((px - ax) * ex + (py - ay) * ey) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(px - ax - ex * t, py - ay - ey * t) - r;
}

}  // namespace sdf
