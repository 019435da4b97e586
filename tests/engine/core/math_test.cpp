/*
 * Checks the math helpers against hand-worked vectors and against each other. Euler angles become
 * quaternions, which are applied to a vector or taken apart again. The stepping helpers must land
 * on their target without passing it, and position slerp is checked for direction and length
 * separately.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct EulerCase {
    Vector3 angles;
    Vector3 in;
    Vector3 expected;
};

// Euler angles apply z, then x, then y.
const EulerCase kEulerCases[] = {
    {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
    {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
    // z first: x→y, then x by 90: y→z.
    {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
    // z: x→y; x: y→z; y by 90: z→x.
    {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
    // x: z→-y; y leaves -y alone.
    {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
    {{0, 225, 0}, {0, 0, 1}, {-0.70710678f, 0, -0.70710678f}},
    {{270, 0, 0}, {0, 0, 1}, {0, 1, 0}},
};

TEST(MathTest, EulerOrderIsZThenXThenY) {
    for (const auto& c : kEulerCases) {
        const Vector3 out = QuaternionFromEuler(c.angles) * c.in;
        EXPECT_NEAR(glm::length(out - c.expected), 0.0f, 1e-5f)
            << "angles " << c.angles.x << "," << c.angles.y << "," << c.angles.z;
    }
}

TEST(MathTest, EulerDecompositionGivesBackTheRotation) {
    // At x = 90 or 270 the y and z turns share one axis, so the angles are not unique there. That
    // is why the loop compares rotations and not the angles themselves.
    const Vector3 triples[] = {{0, 0, 0},   {30, 45, 60}, {350, 10, 200}, {89, 0, 0},
                               {90, 30, 0}, {270, 0, 0},  {0, 225, 0},    {12.5f, 359.9f, 0.1f}};
    for (const Vector3& t : triples) {
        const Quaternion q = QuaternionFromEuler(t);
        const Vector3 e = EulerFromQuaternion(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        // q and -q are the same rotation, so the dot product may come out as -1.
        EXPECT_NEAR(std::abs(glm::dot(QuaternionFromEuler(e), q)), 1.0f, 1e-5f) << t.x << "," << t.y << "," << t.z;
    }
    // Plain angles come back as written.
    const Vector3 e = EulerFromQuaternion(QuaternionFromEuler({0, 225, 0}));
    EXPECT_NEAR(e.y, 225.0f, 1e-3f);
}

TEST(MathTest, MoveTowardsStopsAtTheTarget) {
    EXPECT_EQ(MoveTowards(Vector3(0), Vector3(1, 0, 0), 5.0f), Vector3(1, 0, 0));
    EXPECT_NEAR(MoveTowards(Vector3(0), Vector3(10, 0, 0), 2.5f).x, 2.5f, 1e-6f);
}

TEST(MathTest, SmoothDampConvergesWithoutOvershoot) {
    float v = 0.0f;
    float x = 0.0f;
    float maxSeen = 0.0f;
    for (int i = 0; i < 300; ++i) {
        // v carries the velocity from step to step, so it has to live outside the loop. 300 steps
        // of 1/60 make 5 seconds.
        x = Scalar::SmoothDamp(x, 10.0f, v, 0.3f, 1.0f / 60.0f);
        maxSeen = std::max(maxSeen, x);
    }
    EXPECT_NEAR(x, 10.0f, 1e-2f);
    EXPECT_LE(maxSeen, 10.0f);
}

TEST(MathTest, SlerpOfPositionsBlendsDirectionAndLength) {
    const Vector3 mid = Slerp(Vector3(2, 0, 0), Vector3(0, 0, 4), 0.5f);
    EXPECT_NEAR(glm::length(mid), 3.0f, 1e-4f);
    // The inputs are 90 degrees apart, so halfway is 45 degrees at length (2 + 4) / 2 = 3, which
    // puts x and z both near 2.12.
    EXPECT_NEAR(mid.x, mid.z, 1e-4f);
    EXPECT_NEAR(glm::length(Slerp(Vector3(1, 0, 0), Vector3(0, 1, 0), 2.0f) - Vector3(0, 1, 0)), 0.0f, 1e-5f)
        << "t is clamped";
}

}  // namespace
