/*
 * Checks that a Bezier path can be queried by distance travelled: points, directions, rotations
 * and the nearest distance to a given point. Small helpers build paths whose answers are known in
 * closed form, a straight line and a quarter circle, and the tests compare queries with those
 * answers. Further tests cover how paths are built, what happens to bad or degenerate input, and
 * how a transform is laid over samples that stay in local space. Distances are in the path's local
 * units throughout, even on a scaled path.
 */
#include "engine/paths/bezier_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kK = 0.5523f;  // cubic handle length of a quarter circle, per unit radius
constexpr float kRadius = 2.0f;

// Engine Euler convention: degrees, q = qy * qx * qz.
glm::quat Euler(float x, float y, float z) {
    // Quaternion products act from right to left, so a vector is turned about z first, then x,
    // then y.
    return glm::angleAxis(glm::radians(y), glm::vec3(0, 1, 0)) * glm::angleAxis(glm::radians(x), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1));
}

// q and -q turn a vector the same way, hence the absolute value. The dot product is the cosine of
// half the angle between the rotations, so the default tolerance of 1e-4 lets them differ by about
// 1.6 degrees.
bool SameRotation(const glm::quat& a, const glm::quat& b, float tolerance = 1e-4f) {
    return std::abs(glm::dot(a, b)) > 1.0f - tolerance;
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

BezierPath Line(glm::vec3 from, glm::vec3 to) {
    // Controls at one and two thirds make the cubic linear in t, so the point moves at constant
    // speed.
    const BezierSegment s{from, glm::mix(from, to, 1.0f / 3.0f), glm::mix(from, to, 2.0f / 3.0f), to};
    // The span views a local variable, so it is valid only until this function returns.
    return BezierPath(std::span<const BezierSegment>(&s, 1));
}

// Horizontal quarter circle around the origin from (r, 0, 0) to (0, 0, r).
BezierPath QuarterCircle() {
    // The handles are 0.5523 * 2 = 1.1046 long and lie along the tangents, +z at the start and -x
    // at the end.
    const BezierSegment s{{kRadius, 0, 0}, {kRadius, 0, kK * kRadius}, {kK * kRadius, 0, kRadius}, {0, 0, kRadius}};
    return BezierPath(std::span<const BezierSegment>(&s, 1));
}

// The angle runs from +x towards +z, the way QuarterCircle travels. On that path a distance d
// corresponds to the angle d / radius.
glm::vec3 OnCircle(float angle, float radius = kRadius, float y = 0.0f) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

TEST(BezierPathTest, StraightSegmentIsMeasuredByDistanceNotByParameter) {
    // Bunched controls make t run unevenly along the line; distances must not care.
    const std::vector<std::pair<glm::vec3, glm::vec3>> controls = {
        {{10.0f / 3.0f, 0, 0}, {20.0f / 3.0f, 0, 0}},
        {{0.5f, 0, 0}, {1.0f, 0, 0}},
    };
    for (const auto& [c0, c1] : controls) {
        // With the second pair of controls t = 0.5 lies at x = 0.1875 + 0.375 + 1.25 = 1.8125, far
        // from the middle at 5. Using distance / length as t would fail here.
        const BezierSegment s{{0, 0, 0}, c0, c1, {10, 0, 0}};
        const BezierPath path(std::span<const BezierSegment>(&s, 1));
        SCOPED_TRACE(c0.x);
        EXPECT_NEAR(path.Length(), 10.0f, 1e-3f);
        for (const float d : {0.0f, 2.5f, 5.0f, 7.3f, 10.0f})
            ExpectNear(path.PointAtDistance(d, EndOfPathInstruction::Stop), {d, 0, 0}, 1e-3f);
    }
}

TEST(BezierPathTest, EndRulesMapDistancesOutsideThePath) {
    const BezierPath path = Line({0, 0, 0}, {10, 0, 0});
    struct Case {
        EndOfPathInstruction end;
        float distance;
        float expectedX;
    };
    // The path is 10 long. Loop repeats every 10, so 23 becomes 3 and -1 becomes 9. Reverse goes
    // there and back in 20, so 12 becomes 20 - 12 = 8, 20 is the start again, and -3 mirrors to 3.
    const Case cases[] = {
        {EndOfPathInstruction::Stop, 0.0f, 0.0f},     {EndOfPathInstruction::Stop, 5.0f, 5.0f},
        {EndOfPathInstruction::Stop, 10.0f, 10.0f},   {EndOfPathInstruction::Stop, 12.0f, 10.0f},
        {EndOfPathInstruction::Stop, 1e6f, 10.0f},    {EndOfPathInstruction::Stop, -1.0f, 0.0f},
        {EndOfPathInstruction::Loop, 5.0f, 5.0f},     {EndOfPathInstruction::Loop, 12.0f, 2.0f},
        {EndOfPathInstruction::Loop, 23.0f, 3.0f},    {EndOfPathInstruction::Loop, -1.0f, 9.0f},
        {EndOfPathInstruction::Reverse, 5.0f, 5.0f},  {EndOfPathInstruction::Reverse, 12.0f, 8.0f},
        {EndOfPathInstruction::Reverse, 20.0f, 0.0f}, {EndOfPathInstruction::Reverse, 23.0f, 3.0f},
        {EndOfPathInstruction::Reverse, -3.0f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rule " << static_cast<int>(c.end) << " distance " << c.distance);
        ExpectNear(path.PointAtDistance(c.distance, c.end), {c.expectedX, 0, 0}, 1e-3f);
    }
}

TEST(BezierPathTest, NonFiniteDistanceGivesTheStart) {
    const BezierPath path = Line({1, 2, 3}, {11, 2, 3});
    LogCapture cap;
    // NaN passes through a modulo unchanged, so wrapping alone would not bring it back into range.
    // The line starts away from the origin, which tells the path's start from a zero vector.
    ExpectNear(path.PointAtDistance(std::numeric_limits<float>::quiet_NaN(), EndOfPathInstruction::Loop), {1, 2, 3},
               1e-5f);
    EXPECT_TRUE(cap.Contains("not finite"));
}

TEST(BezierPathTest, QuarterCircleLengthAndPoints) {
    const BezierPath path = QuarterCircle();
    // The exact arc is pi / 2 * 2 = 3.1416. A cubic cannot follow a circle exactly, so the
    // tolerance is wider than rounding alone would need.
    EXPECT_NEAR(path.Length(), kPi / 2.0f * kRadius, 2e-3f);
    for (const float d : {0.0f, 0.5f, kPi / 4.0f * kRadius, 2.5f, path.Length()}) {
        SCOPED_TRACE(d);
        ExpectNear(path.PointAtDistance(d, EndOfPathInstruction::Stop), OnCircle(d / kRadius), 2e-3f);
    }
}

TEST(BezierPathTest, SamplesAreEvenlySpacedAcrossSegments) {
    // These points bend in all three axes with uneven gaps, so the even spacing must also hold
    // across the joins between segments.
    const glm::vec3 through[] = {{0, 0, 0}, {1, 0.5f, 2}, {4, 0, 2.5f}, {4.5f, -1, 6}};
    const std::vector<BezierPath> paths = {QuarterCircle(), BezierPath::ThroughPoints(through)};
    for (const BezierPath& path : paths) {
        const auto points = path.SamplePoints();
        const auto distances = path.SampleDistances();
        ASSERT_GT(points.size(), 20u);
        ASSERT_EQ(points.size(), distances.size());
        // The length is seldom a whole multiple of 0.05. The quarter circle gives 3.1416 / 0.05 =
        // 62.8, and 63 equal steps would be 0.0499 each, so the spacing may shift by up to 2
        // percent.
        EXPECT_LE(path.Spacing(), 0.05f * 1.02f);
        EXPECT_GE(path.Spacing(), 0.05f * 0.98f);
        EXPECT_FLOAT_EQ(distances.back(), path.Length());
        // The ends are compared exactly, because paths that join there must meet without a gap.
        EXPECT_EQ(points.front(), path.Segments().front().p0);
        EXPECT_EQ(points.back(), path.Segments().back().p1);
        for (std::size_t i = 1; i < points.size(); ++i)
            ASSERT_NEAR(glm::length(points[i] - points[i - 1]), path.Spacing(), 1e-4f) << "sample " << i;
    }
}

TEST(BezierPathTest, PointLimitWidensTheSpacing) {
    const BezierSegment s{{0, 0, 0}, {3, 0, 0}, {7, 0, 0}, {10, 0, 0}};
    LogCapture cap;
    // A spacing of 1e-4 over 10 units asks for about 100000 samples. With at most 50 points there
    // are 49 gaps, so the spacing has to grow to at least 10 / 49, about 0.204.
    const BezierPath path(std::span<const BezierSegment>(&s, 1), BezierSampling{1e-4f, 50});
    EXPECT_TRUE(cap.Contains("spacing widened"));
    EXPECT_LE(path.SamplePoints().size(), 50u);
    EXPECT_NEAR(path.Length(), 10.0f, 1e-3f);
    // At that spacing 4.0 falls between two samples, so the result depends on interpolation, which
    // is exact on a straight line.
    ExpectNear(path.PointAtDistance(4.0f), {4, 0, 0}, 1e-3f);
}

TEST(BezierPathTest, BadSpacingFallsBackToTheDefault) {
    const BezierSegment s{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    // NaN fails every ordered comparison, so a test for spacing <= 0 would not catch it. It needs
    // its own row.
    for (const float spacing : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        // A new capture for each value makes sure that the message belongs to this path and not to
        // an earlier one.
        LogCapture cap;
        const BezierPath path(std::span<const BezierSegment>(&s, 1), BezierSampling{spacing, 1000});
        EXPECT_TRUE(cap.Contains("spacing"));
        // Three units at 0.05 make 60 steps, well under the limit of 1000, so widening plays no
        // part in this result.
        EXPECT_NEAR(path.Spacing(), 0.05f, 1e-4f);
    }
}

TEST(BezierPathTest, RotationLooksAlongStraightPathsWithoutRoll) {
    struct Case {
        glm::vec3 direction;
        float pitch;  // Euler x
        float yaw;    // Euler y
    };
    // Local +z is the viewing direction, and a positive pitch looks down: (0, -1, 1) gives +45.
    // The last row has atan(4 / 3) = 53.13 degrees of pitch, with the yaw of -x.
    const Case cases[] = {
        {{0, 0, 1}, 0, 0},   {{1, 0, 0}, 0, 90},   {{0, 0, -1}, 0, 180}, {{-1, 0, 0}, 0, -90},
        {{0, 1, 1}, -45, 0}, {{1, 1, 0}, -45, 90}, {{0, -1, 1}, 45, 0},  {{-3, -4, 0}, 53.1301f, -90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction.x << "," << c.direction.y << "," << c.direction.z);
        // Starting at (1, 2, 3) makes the position differ from the direction, so mixing up the two
        // would show.
        const BezierPath path = Line({1, 2, 3}, glm::vec3(1, 2, 3) + 4.0f * c.direction);
        const glm::quat q = path.RotationAtDistance(path.Length() / 2.0f);
        EXPECT_TRUE(SameRotation(q, Euler(c.pitch, c.yaw, 0)));
        ExpectNear(q * glm::vec3(0, 0, 1), glm::normalize(c.direction), 1e-4f);
        EXPECT_NEAR((q * glm::vec3(1, 0, 0)).y, 0.0f, 1e-5f);  // no roll
        // An upside-down frame also has a level right vector, so the up vector must be checked as
        // well.
        EXPECT_GT((q * glm::vec3(0, 1, 0)).y, 0.0f);
        ExpectNear(path.DirectionAtDistance(path.Length() / 2.0f), glm::normalize(c.direction), 1e-4f);
    }
}

TEST(BezierPathTest, RotationFollowsTheCurveTangent) {
    const BezierPath path = QuarterCircle();
    // Distances between samples too, so the interpolation between neighbours is exercised.
    for (const float d : {0.0f, 0.4321f, 1.0f, 1.5708f, 2.777f, path.Length()}) {
        SCOPED_TRACE(d);
        const float angle = d / kRadius;
        const glm::quat q = path.RotationAtDistance(d, EndOfPathInstruction::Stop);
        // The tangent is the derivative of OnCircle with respect to the angle: (-sin, 0, cos),
        // already of unit length.
        ExpectNear(q * glm::vec3(0, 0, 1), {-std::sin(angle), 0, std::cos(angle)}, 3e-3f);
        ExpectNear(q * glm::vec3(0, 1, 0), {0, 1, 0}, 1e-5f);
    }
    // At the start the tangent is +z, which is the unrotated viewing direction, so the rotation
    // must be the identity.
    EXPECT_TRUE(SameRotation(path.RotationAtDistance(0.0f), glm::quat(1, 0, 0, 0)));
}

TEST(BezierPathTest, VerticalStretchKeepsTheHeadingItArrivedWith) {
    const BezierSegment segments[] = {
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}},  // along +x
        {{3, 0, 0}, {3, 1, 0}, {3, 2, 0}, {3, 3, 0}},  // straight up
        {{3, 3, 0}, {3, 2, 0}, {3, 1, 0}, {3, 0, 0}},  // straight down again
    };
    const BezierPath path(segments);
    const glm::vec3 right = path.RotationAtDistance(1.0f) * glm::vec3(1, 0, 0);
    // Heading along +x with y up, the right vector is up cross forward, (0, 1, 0) x (1, 0, 0) =
    // (0, 0, -1).
    ExpectNear(right, {0, 0, -1}, 1e-5f);
    // The segments cover distances 0 to 3, 3 to 6 and 6 to 9, so these two fall in the middle of
    // the climb and of the descent.
    for (const float d : {4.5f, 7.5f}) {
        SCOPED_TRACE(d);
        const glm::quat q = path.RotationAtDistance(d);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        EXPECT_NEAR(std::abs((q * glm::vec3(0, 0, 1)).y), 1.0f, 1e-5f);
        // World up is parallel to the tangent here and cannot give a right vector, so the one from
        // the level stretch has to be carried on. Otherwise the view would spin at the corner.
        ExpectNear(q * glm::vec3(1, 0, 0), right, 1e-5f);
    }

    // A path that is vertical throughout still gets a usable orientation.
    const glm::quat up = Line({0, 0, 0}, {0, 5, 0}).RotationAtDistance(2.0f);
    ExpectNear(up * glm::vec3(0, 0, 1), {0, 1, 0}, 1e-5f);
    EXPECT_NEAR((up * glm::vec3(1, 0, 0)).y, 0.0f, 1e-5f);
}

TEST(BezierPathTest, ClosestDistanceOnAndBesideTheCurve) {
    const BezierPath circle = QuarterCircle();
    for (const float d : {0.0f, 0.3f, 1.234f, 2.9f, circle.Length()}) {
        SCOPED_TRACE(d);
        // The two queries are inverses of each other on the curve, so the distance put in must
        // come back out.
        EXPECT_NEAR(circle.ClosestDistanceToPoint(circle.PointAtDistance(d, EndOfPathInstruction::Stop)), d, 1e-3f);
    }
    struct Case {
        glm::vec3 point;
        float expected;
        float tolerance;
    };
    const float length = circle.Length();
    // Height above the plane adds the same amount for every point of the arc, so the nearest point
    // keeps the angle: 30 degrees gives 2 * pi / 6 = 1.047. Points beyond either end are clamped
    // to 0 or to the full length.
    const Case beside[] = {
        {OnCircle(kPi / 6.0f, 3.0f, 0.5f), kRadius * kPi / 6.0f, 3e-3f},  // outside and above
        // Inside the bend the nearest point is poorly conditioned: the chords' sag between samples
        // moves it by a fraction of a spacing.
        {OnCircle(kPi / 3.0f, 1.7f), kRadius * kPi / 3.0f, 0.0125f},
        {{4, 0, -3}, 0.0f, 1e-6f},    // before the start
        {{-2, 1, 5}, length, 1e-6f},  // past the end
    };
    for (const Case& c : beside) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << "," << c.point.z);
        EXPECT_NEAR(circle.ClosestDistanceToPoint(c.point), c.expected, c.tolerance);
    }
}

TEST(BezierPathTest, ThroughPointsPassesThroughEachPointInOrder) {
    const glm::vec3 points[] = {{0, 0, 0}, {2, 1, 0}, {2, 1, 0}, {3, 0, 4}, {-1, 2, 5}};
    const BezierPath path = BezierPath::ThroughPoints(points);
    EXPECT_EQ(path.Segments().size(), 3u);  // the repeated point counts once
    // Starting below zero lets the first point pass with distance 0.
    float previous = -1.0f;
    for (const glm::vec3& p : points) {
        const float d = path.ClosestDistanceToPoint(p);
        // Equality has to be allowed, because the repeated point gives the same distance twice.
        EXPECT_GE(d, previous);
        ExpectNear(path.PointAtDistance(d, EndOfPathInstruction::Stop), p, 1e-3f);
        previous = d;
    }
    ExpectNear(path.PointAtDistance(0.0f), points[0], 1e-6f);
    ExpectNear(path.PointAtDistance(path.Length(), EndOfPathInstruction::Stop), points[4], 1e-6f);
}

TEST(BezierPathTest, ThroughUnevenCollinearPointsNeverTurnsBack) {
    // Uneven gaps make a uniform Catmull-Rom spline run backwards; the path must not.
    const glm::vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {10, 0, 0}, {10.5f, 0, 0}};
    const BezierPath path = BezierPath::ThroughPoints(points);
    EXPECT_NEAR(path.Length(), 10.5f, 1e-3f);
    const auto samples = path.SamplePoints();
    for (std::size_t i = 1; i < samples.size(); ++i) {
        // A strict increase rules out both a turn back and two samples in the same place.
        // Backtracking would also make the length exceed 10.5.
        ASSERT_GT(samples[i].x, samples[i - 1].x) << "sample " << i;
        // All inputs have zero y and z, and weighted sums of zeros are exactly zero, so no
        // tolerance is needed.
        ASSERT_EQ(samples[i].y, 0.0f);
        ASSERT_EQ(samples[i].z, 0.0f);
    }
}

TEST(BezierPathTest, DegeneratePathsAreASinglePoint) {
    const glm::vec3 p{1, 2, 3};
    const BezierSegment still{p, p, p, p};
    const glm::vec3 nan{std::numeric_limits<float>::quiet_NaN(), 0, 0};
    struct Case {
        const char* name;
        BezierPath path;
        glm::vec3 point;
        const char* logged;
    };
    // The capture must be open before the table below, because the paths are built, and their
    // messages logged, while the table is being initialised.
    LogCapture cap;
    const Case cases[] = {
        {"default", BezierPath(), {0, 0, 0}, nullptr},
        {"one point", BezierPath::ThroughPoints(std::span<const glm::vec3>(&p, 1)), p, nullptr},
        {"same point twice", BezierPath::ThroughPoints(std::vector<glm::vec3>{p, p}), p, nullptr},
        {"zero-length segment", BezierPath(std::span<const BezierSegment>(&still, 1)), p, nullptr},
        {"no points", BezierPath::ThroughPoints({}), {0, 0, 0}, "no points"},
        {"no segments", BezierPath(std::span<const BezierSegment>()), {0, 0, 0}, nullptr},
        {"non-finite point", BezierPath::ThroughPoints(std::vector<glm::vec3>{p, nan}), {0, 0, 0}, "not finite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.logged != nullptr) {
            EXPECT_TRUE(cap.Contains(c.logged));
        }
        EXPECT_EQ(c.path.Length(), 0.0f);
        EXPECT_EQ(c.path.SamplePoints().size(), 1u);
        // With a length of zero, Loop and Reverse have no period to wrap by, so every distance has
        // to end at the single point without a division by zero.
        for (const auto end : {EndOfPathInstruction::Loop, EndOfPathInstruction::Reverse, EndOfPathInstruction::Stop})
            for (const float d : {-3.0f, 0.0f, 7.0f}) ExpectNear(c.path.PointAtDistance(d, end), c.point, 1e-6f);
        EXPECT_EQ(c.path.ClosestDistanceToPoint({5, 5, 5}), 0.0f);
        const glm::quat q = c.path.RotationAtDistance(1.0f);
        // There is no tangent to look along, yet callers must still get a unit quaternion. A zero
        // or NaN one would fail this check.
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    }
}

TEST(BezierPathTest, ControlPointLayoutAndJoins) {
    // Seven points are 3 * 2 + 1: four for the first segment and three more for the second, which
    // reuses (3, 0, 0) as its start.
    const std::vector<glm::vec3> packed = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 0, 1}, {3, 0, 2}, {3, 0, 3}};
    const BezierPath path = BezierPath::FromControlPoints(packed);
    ASSERT_EQ(path.Segments().size(), 2u);
    EXPECT_NEAR(path.Length(), 6.0f, 2e-2f);  // the corner is cut by less than one spacing

    {
        LogCapture cap;
        std::vector<glm::vec3> extra = packed;
        extra.push_back({9, 9, 9});
        // The eighth point does not complete another segment, so it is dropped and the first two
        // segments stay usable.
        EXPECT_EQ(BezierPath::FromControlPoints(extra).Segments().size(), 2u);
        EXPECT_TRUE(cap.Contains("not 3n + 1"));
    }
    {
        LogCapture cap;
        const BezierSegment gap[] = {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}},
                                     {{3, 0, 1}, {3, 0, 2}, {3, 0, 3}, {3, 0, 4}}};
        const BezierPath joined(gap);
        EXPECT_TRUE(cap.Contains("does not start where the previous one ends"));
        // The second segment's start moves from (3, 0, 1) to the first one's end. It then reaches
        // from z = 0 to z = 4, which gives 3 + 4 = 7 units in total.
        EXPECT_EQ(joined.Segments()[1].p0, glm::vec3(3, 0, 0));
        EXPECT_NEAR(joined.Length(), 7.0f, 2e-2f);
    }
}

TEST(BezierPathTest, TransformAppliesAtQueryTimeAndSharesSamples) {
    const BezierPath local = QuarterCircle();
    const glm::mat4 owner = glm::translate(glm::mat4(1.0f), glm::vec3(5, 1, -2)) *
                            glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0)) *
                            glm::rotate(glm::mat4(1.0f), glm::radians(30.0f), glm::vec3(1, 0, 0)) *
                            glm::scale(glm::mat4(1.0f), glm::vec3(2.0f));
    // The rotation is written out separately because the owner matrix also holds a scale of 2 and
    // is therefore not a pure rotation.
    const glm::quat ownerRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) *
                                    glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
    const BezierPath world = local.Transformed(owner);

    // Equal pointers show that both paths read the same sample array, so placing a path in the
    // world does not resample it.
    EXPECT_EQ(world.SamplePoints().data(), local.SamplePoints().data());
    // The owner doubles sizes, but distances stay in local units, so the same d names the same
    // spot on both paths.
    EXPECT_EQ(world.Length(), local.Length());
    for (const float d : {0.0f, 1.1f, 2.0f, local.Length()}) {
        SCOPED_TRACE(d);
        const glm::vec3 expected =
            glm::vec3(owner * glm::vec4(local.PointAtDistance(d, EndOfPathInstruction::Stop), 1));
        ExpectNear(world.PointAtDistance(d, EndOfPathInstruction::Stop), expected, 1e-4f);
        EXPECT_TRUE(SameRotation(world.RotationAtDistance(d, EndOfPathInstruction::Stop),
                                 ownerRotation * local.RotationAtDistance(d, EndOfPathInstruction::Stop), 1e-6f));
        // The point is given in world space, while the answer is a local distance, so the
        // transform has to be undone before or during the search.
        EXPECT_NEAR(world.ClosestDistanceToPoint(expected), d, 1e-3f);
    }

    const glm::mat4 parent = glm::translate(glm::mat4(1.0f), glm::vec3(0, 10, 0));
    // The new transform goes on the left, so a point passes through the owner first and the parent
    // second.
    const glm::mat4 composed = world.Transformed(parent).Transform();
    for (int c = 0; c < 4; ++c) ExpectNear(glm::vec3(composed[c]), glm::vec3((parent * owner)[c]), 1e-5f);
}

}  // namespace
}  // namespace engine
