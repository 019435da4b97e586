#pragma once
// A vector compared component by component within a tolerance, each component its own failure.

#include <gtest/gtest.h>

#include "engine/core/math.h"

inline void ExpectVecNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
