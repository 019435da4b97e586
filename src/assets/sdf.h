#pragma once
// Signed distances to simple shapes, for Picture::FillShape: pixels, negative inside.

namespace sdf {
float Circle(float px, float py, float cx, float cy, float r);
/// Box centred on (cx, cy) with half sizes hx, hy and corner radius r.
float RoundBox(float px, float py, float cx, float cy, float hx, float hy, float r);
/// Closed polygon (any winding, simple), points as x0, y0, x1, y1, ...
float Polygon(float px, float py, const float* xy, int count);
/// Segment from a to b, `r` thick on each side.
float Capsule(float px, float py, float ax, float ay, float bx, float by, float r);
}  // namespace sdf
