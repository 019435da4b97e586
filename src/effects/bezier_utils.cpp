/*
 * Evaluates a quadratic Bezier curve and samples it at even steps of t, which are not even steps
 * of distance.
 */
#include "effects/bezier_utils.h"

using engine::Vector3;

Vector3 BezierUtils::CalculateCubicBezierPoint(float t, const Vector3& p0, const Vector3& p1, const Vector3& p2) {
    const float u = 1.0f - t;
    // The weights sum to 1; at t = 0.5 they are 0.25, 0.5 and 0.25.
    return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

std::vector<Vector3> BezierUtils::GetBeizerList(const Vector3& start, const Vector3& control, const Vector3& end,
                                                int n) {
    std::vector<Vector3> out;
    // The empty list makes BezierMove::Move log an error and stay put.
    if (n <= 0) return out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i)
        out.push_back(CalculateCubicBezierPoint(static_cast<float>(i) / static_cast<float>(n), start, control, end));
    return out;
}
