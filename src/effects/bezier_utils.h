#pragma once
// Sampling of quadratic Bezier curves.

#include <vector>

#include "platform/core/math.h"

class BezierUtils {
public:
    /// (1 − t)² p0 + 2 (1 − t) t p1 + t² p2. The name is historical: the curve is quadratic.
    static engine::Vector3 CalculateCubicBezierPoint(float t, const engine::Vector3& p0, const engine::Vector3& p1,
                                                     const engine::Vector3& p2);
    /// n points at t = 1/n, 2/n, … 1: the start point is not included, the last is the end.
    static std::vector<engine::Vector3> GetBeizerList(const engine::Vector3& start, const engine::Vector3& control,
                                                      const engine::Vector3& end, int n);
};
