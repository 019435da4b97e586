/*
 * Tests ray casts, sphere casts, overlap queries and bounding boxes on boxes and spheres, with
 * expected values worked out by hand. Tables of named cases feed the casts through CheckCast,
 * which compares distance, normal and contact point. A random test then checks the box sphere cast
 * against DistanceToObb, a separate distance function stepped along the ray. The last test feeds
 * in unusable values and expects a miss with a logged warning. Two conventions run through the
 * expectations: distances are in world units, and a cast that starts in contact reports distance
 * 0.
 */
#include "engine/physics/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "engine/core/expect_near.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr float kTolerance = 1e-4f;
const float kRoot2 = std::sqrt(2.0f);

glm::quat Turn(float degrees, glm::vec3 axis) {
    // angleAxis expects a unit axis, so callers may pass a direction of any nonzero length here.
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

// Sizes are half extents, so the default is a box 2 units wide. The quaternion takes w first,
// which makes (1, 0, 0, 0) the identity.
Obb Box(glm::vec3 center, glm::vec3 half = glm::vec3(1.0f), glm::quat rotation = glm::quat(1, 0, 0, 0)) {
    return Obb{center, rotation, half};
}

// Unit box at the origin turned 45 degrees about y: a diamond |x| + |z| <= sqrt 2 seen from above.
const Obb kDiamond = Box(glm::vec3(0.0f), glm::vec3(1.0f), Turn(45.0f, {0, 1, 0}));

// One row of a cast table. For a row without a distance, normal and point are not looked at and
// can stay empty.
struct CastCase {
    const char* name;
    Ray ray;
    float radius;  // 0 for plain raycasts
    Obb box;
    float maxDistance;
    std::optional<float> distance;  // nullopt: must miss
    glm::vec3 normal;
    glm::vec3 point;
};

void CheckCast(const CastCase& c, const std::optional<Hit>& hit) {
    SCOPED_TRACE(c.name);
    // ASSERT leaves only this function when it fails, so the caller's loop still runs the
    // remaining rows.
    ASSERT_EQ(hit.has_value(), c.distance.has_value());
    if (!hit) return;
    EXPECT_NEAR(hit->distance, *c.distance, kTolerance);
    ExpectVecNear(hit->normal, c.normal, kTolerance);
    ExpectVecNear(hit->point, c.point, kTolerance);
}

TEST(RaycastObb, HitsFacesAndMissesWhatItShould) {
    const glm::vec3 x(1, 0, 0);
    const Obb unit = Box(glm::vec3(0.0f));
    // The top face normal (0, 1, 0) after a turn of 30 degrees about x. A ray straight down
    // through the centre meets that face at y = 1 / cos 30 = 1.155, which gives a distance of
    // 3.845.
    const glm::vec3 tilted(0, std::cos(glm::radians(30.0f)), std::sin(glm::radians(30.0f)));
    // On the turned box's face -x + z = sqrt 2, so a ray at z = 0.3 arrives at x = 0.3 - 1.414 =
    // -1.114, a distance of 3.886 from x = -5. A ray starting inside reports its own origin and a
    // normal pointing back along the ray.
    const CastCase cases[] = {
        {"axis aligned, from -x", {{-5, 0, 0}, x}, 0, unit, 100, 4.0f, {-1, 0, 0}, {-1, 0, 0}},
        {"offset flat box, from above",
         {{2.2f, 10, -0.5f}, {0, -1, 0}},
         0,
         Box({2, 3, -1}, {0.5f, 2, 1}),
         100,
         5.0f,
         {0, 1, 0},
         {2.2f, 5, -0.5f}},
        {"non-unit direction still measures world units",
         {{-5, 0, 0}, {3, 0, 0}},
         0,
         unit,
         100,
         4.0f,
         {-1, 0, 0},
         {-1, 0, 0}},
        {"turned 45 about y, hits the slanted face",
         {{-5, 0, 0.3f}, x},
         0,
         kDiamond,
         100,
         5.3f - kRoot2,
         glm::vec3(-1, 0, 1) / kRoot2,
         {0.3f - kRoot2, 0, 0.3f}},
        {"tilted 30 about x, straight down onto the top",
         {{0, 5, 0}, {0, -1, 0}},
         0,
         Box(glm::vec3(0.0f), glm::vec3(1.0f), Turn(30.0f, {1, 0, 0})),
         100,
         5.0f - 1.0f / tilted.y,
         tilted,
         {0, 1.0f / tilted.y, 0}},
        {"just beside the turned box's edge", {{1.0f, 5, 0.5f}, {0, -1, 0}}, 0, kDiamond, 100, std::nullopt, {}, {}},
        {"starts inside", {{0.2f, 0.1f, 0}, x}, 0, unit, 100, 0.0f, -x, {0.2f, 0.1f, 0}},
        {"points away", {{-5, 0, 0}, -x}, 0, unit, 100, std::nullopt, {}, {}},
        {"parallel, beside a face", {{-5, 1.5f, 0}, x}, 0, unit, 100, std::nullopt, {}, {}},
        {"maxDistance just short", {{-5, 0, 0}, x}, 0, unit, 3.99f, std::nullopt, {}, {}},
        {"maxDistance exactly reached", {{-5, 0, 0}, x}, 0, unit, 4.0f, 4.0f, {-1, 0, 0}, {-1, 0, 0}},
    };
    for (const CastCase& c : cases) CheckCast(c, RaycastObb(c.ray, c.box, c.maxDistance));

    // The beside-the-edge miss is only meaningful if the box's world AABB would have been hit.
    const Aabb bounds = Aabb::Of(kDiamond);
    // Rebuilds the bounds as an unrotated box. They reach 1.414 in x and z, so (1, 0.5) lies
    // inside them, while 1 + 0.5 = 1.5 exceeds the diamond's 1.414.
    const Obb boundsBox = Box((bounds.min + bounds.max) * 0.5f, (bounds.max - bounds.min) * 0.5f);
    EXPECT_TRUE(RaycastObb({{1.0f, 5, 0.5f}, {0, -1, 0}}, boundsBox, 100).has_value());
}

TEST(RaycastSphere, EntryNormalInsideAndCutOff) {
    const Sphere target{{5, 0, 0}, 1.0f};
    const glm::vec3 x(1, 0, 0);

    const auto headOn = RaycastSphere({{0, 0, 0}, x}, target, 100);
    ASSERT_TRUE(headOn);
    EXPECT_NEAR(headOn->distance, 4.0f, kTolerance);
    ExpectVecNear(headOn->normal, {-1, 0, 0}, kTolerance);
    ExpectVecNear(headOn->point, {4, 0, 0}, kTolerance);

    const auto offCentre = RaycastSphere({{0, 0.6f, 0}, x}, target, 100);
    ASSERT_TRUE(offCentre);
    // At 0.6 off the centre line, half the chord is sqrt(1 - 0.36) = 0.8, so the ray enters at 5 -
    // 0.8 = 4.2.
    EXPECT_NEAR(offCentre->distance, 4.2f, kTolerance);
    ExpectVecNear(offCentre->normal, {-0.8f, 0.6f, 0}, kTolerance);

    EXPECT_FALSE(RaycastSphere({{0, 1.01f, 0}, x}, target, 100));
    EXPECT_FALSE(RaycastSphere({{0, 0, 0}, -x}, target, 100));
    // The limit of 4.1 is past the head-on distance of 4 but short of the 4.2 needed at this
    // height.
    EXPECT_FALSE(RaycastSphere({{0, 0.6f, 0}, x}, target, 4.1f));

    const auto inside = RaycastSphere({{5.5f, 0, 0}, x}, target, 100);
    ASSERT_TRUE(inside);
    // From inside there is no entry point, so the hit is at once, with the normal against the ray
    // as for boxes.
    EXPECT_EQ(inside->distance, 0.0f);
    ExpectVecNear(inside->normal, -x, kTolerance);
}

TEST(SphereCastObb, FacesEdgesCornersAndStartOverlap) {
    const glm::vec3 x(1, 0, 0);
    const Obb unit = Box(glm::vec3(0.0f));
    // With the radius at 0.5 the centre stops 0.265 before the plane x = -1, which gives a
    // distance of 3.735.
    const float cornerGap = std::sqrt(0.07f);  // 0.5^2 = gap^2 + 0.3^2 + 0.3^2
    // Steep ray down past the (1, 1, 1) corner: it enters the grown box above the corner, clears the corner ball
    // (0.55 from the vertical edge at z = 1) and closes in on that edge by 0.25 per unit of drop, touching at z 0.8.
    const glm::vec3 steep(-0.25f / kRoot2, -0.25f / kRoot2, -1.0f);
    // The start is four steps back up, at z = 5. Four steps bring the centre to 0.55 from the
    // edge, and the missing 0.05 at 0.25 per step takes 0.2 more, hence 4.2 steps. Each is 1.031
    // long, because the direction is not normalised.
    const glm::vec3 steepStart = glm::vec3(1 + 0.55f / kRoot2, 1 + 0.55f / kRoot2, 1) - 4.0f * steep;
    // For the upper edge, the centre is 0.3 too high, so contact comes sqrt(0.25 - 0.09) = 0.4
    // before the face, at x = -1.4 and distance 3.6. The sphere of 0.42 just clears the corner,
    // which lies sqrt(0.18) = 0.424 from its path. From (-1.4, 1.4) the edge is 0.566 away, so the
    // start lies in the grown box without touching the real one.
    const CastCase cases[] = {
        {"face", {{-5, 0.5f, 0}, x}, 0.5f, unit, 100, 3.5f, {-1, 0, 0}, {-1, 0.5f, 0}},
        {"edge, centre line passes above the box",
         {{-5, 1.3f, 0}, x},
         0.5f,
         unit,
         100,
         3.6f,
         {-0.8f, 0.6f, 0},
         {-1, 1, 0}},
        {"corner",
         {{-5, 1.3f, 1.3f}, x},
         0.5f,
         unit,
         100,
         4.0f - cornerGap,
         glm::vec3(-cornerGap, 0.3f, 0.3f) / 0.5f,
         {-1, 1, 1}},
        {"above a corner, then the edge below it",
         {steepStart, steep},
         0.5f,
         unit,
         100,
         4.2f * glm::length(steep),
         glm::vec3(1, 1, 0) / kRoot2,
         {1, 1, 0.8f}},
        {"clears the corner", {{-5, 1.3f, 1.3f}, x}, 0.42f, unit, 100, std::nullopt, {}, {}},
        {"already touching", {{-1.3f, 0, 0}, x}, 0.5f, unit, 100, 0.0f, -x, {-1.3f, 0, 0}},
        {"starts in the grown box's edge band, not touching",
         {{-1.4f, 1.4f, 0}, x},
         0.5f,
         unit,
         100,
         0.1f,
         {-0.6f, 0.8f, 0},
         {-1, 1, 0}},
        {"turned box, its vertical edge comes first",
         {{-5, 0, 0}, x},
         0.5f,
         kDiamond,
         100,
         4.5f - kRoot2,
         {-1, 0, 0},
         {-kRoot2, 0, 0}},
        {"turned box, slanted face",
         {{-5, 0, 0.3f}, x},
         0.2f,
         kDiamond,
         100,
         5.3f - 1.2f * kRoot2,
         glm::vec3(-1, 0, 1) / kRoot2,
         glm::vec3(0.3f - 1.2f * kRoot2, 0, 0.3f) - 0.2f * glm::vec3(-1, 0, 1) / kRoot2},
        {"maxDistance cut-off", {{-5, 0.5f, 0}, x}, 0.5f, unit, 3.4f, std::nullopt, {}, {}},
        {"points away", {{-5, 0, 0}, -x}, 0.5f, unit, 100, std::nullopt, {}, {}},
        {"radius 0 is a raycast", {{-5, 0, 0}, x}, 0.0f, unit, 100, 4.0f, {-1, 0, 0}, {-1, 0, 0}},
    };
    for (const CastCase& c : cases) CheckCast(c, SphereCastObb(c.ray, c.radius, c.box, c.maxDistance));
}

TEST(SphereCast, GrazesWhatAPlainRayMisses) {
    const Ray aboveBox{{-5, 1.3f, 0}, {1, 0, 0}};
    const Obb unit = Box(glm::vec3(0.0f));
    EXPECT_FALSE(RaycastObb(aboveBox, unit, 100));
    EXPECT_TRUE(SphereCastObb(aboveBox, 0.5f, unit, 100));

    const Sphere ball{{5, 0, 0}, 1.0f};
    const Ray aboveBall{{0, 1.3f, 0}, {1, 0, 0}};
    EXPECT_FALSE(RaycastSphere(aboveBall, ball, 100));
    // A sphere cast against a ball equals a ray against a ball of the summed radius 1.5, so
    // contact comes sqrt(1.5^2 - 1.3^2) = sqrt 0.56 before the centre, at distance 4.252.
    const auto hit = SphereCastSphere(aboveBall, 0.5f, ball, 100);
    ASSERT_TRUE(hit);
    const glm::vec3 normal = glm::vec3(-std::sqrt(0.56f), 1.3f, 0) / 1.5f;
    EXPECT_NEAR(hit->distance, 5.0f - std::sqrt(0.56f), kTolerance);
    ExpectVecNear(hit->normal, normal, kTolerance);
    // The contact lies on the ball's own surface, one unit from its centre, and not on the
    // enlarged one used for the cast.
    ExpectVecNear(hit->point, ball.center + normal, kTolerance);

    // The centres are 1.4 apart, less than the radii's sum of 1.5, so the cast starts in contact.
    const auto overlapping = SphereCastSphere({{3.6f, 0, 0}, {1, 0, 0}}, 0.5f, ball, 100);
    ASSERT_TRUE(overlapping);
    EXPECT_EQ(overlapping->distance, 0.0f);
}

TEST(SphereCast, ObstaclesAlongTheRayComeBackInOrder) {
    const Ray ray{{0, 0, 0}, {1, 0, 0}};
    const float radius = 0.5f;
    // Nearest first: box, ball, turned box (vertical edge towards the ray), box seen past its edge.
    const std::vector<std::optional<Hit>> hits = {
        SphereCastObb(ray, radius, Box({3, 0, 0}), 100),
        SphereCastSphere(ray, radius, Sphere{{6, 0, 0}, 1.0f}, 100),
        SphereCastObb(ray, radius, Box({10, 0, 0}, glm::vec3(1.0f), Turn(45.0f, {0, 1, 0})), 100),
        SphereCastObb(ray, radius, Box({14, 0, 1.3f}), 100),
    };
    // The near surfaces are at 2, 5 and 10 - sqrt 2, each less the radius of 0.5. The last box's
    // edge is at x = 13 and z = 0.3, so contact comes 0.4 earlier, at 12.6.
    const float expected[] = {1.5f, 4.5f, 9.5f - kRoot2, 12.6f};
    for (size_t i = 0; i < hits.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(hits[i]);
        EXPECT_NEAR(hits[i]->distance, expected[i], kTolerance);
        if (i > 0) {
            EXPECT_LT(hits[i - 1]->distance, hits[i]->distance);
        }
    }
}

float DistanceToObb(glm::vec3 point, const Obb& box) {
    // The columns are the box's axes in world space, so a dot product with each one gives the
    // point in the box's own frame.
    const glm::mat3 axes = glm::mat3_cast(box.rotation);
    const glm::vec3 v = point - box.center;
    const glm::vec3 local(glm::dot(axes[0], v), glm::dot(axes[1], v), glm::dot(axes[2], v));
    // Negative components mean that the point lies within the box along that axis. Clamping them
    // to zero leaves the distance to the nearest face, edge or corner, and zero for a point
    // inside.
    return glm::length(glm::max(glm::abs(local) - box.halfExtents, glm::vec3(0.0f)));
}

// Compares SphereCastObb against brute-force marching along the ray: the reported contact must touch the box,
// nothing may touch earlier, and a miss must never come within the radius.
TEST(SphereCastObb, AgreesWithMarchingOnRandomCasts) {
    // A fixed seed makes a failure repeatable on the same toolchain. The values can still differ
    // elsewhere, because the standard does not fix how uniform_real_distribution uses the engine
    // or the order in which arguments are evaluated.
    std::mt19937 rng(20240611);
    auto uniform = [&rng](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    constexpr float kMax = 12.0f;
    constexpr int kSteps = 6000;
    // The march advances 12 / 6000 = 0.002 at a time. This slack absorbs float rounding in the
    // distances.
    constexpr float kSlack = 2e-4f;
    int hits = 0;
    int misses = 0;
    int roundedHits = 0;  // touched on an edge or corner

    for (int n = 0; n < 500; ++n) {
        SCOPED_TRACE(n);
        // Every fifth cast has an unrotated box and a direction along one axis, so two direction
        // components are exactly zero.
        const bool aligned = n % 5 == 0;  // exercises the parallel-slab paths
        Obb box;
        box.center = {uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)};
        box.halfExtents = {uniform(0.2f, 1.5f), uniform(0.2f, 1.5f), uniform(0.2f, 1.5f)};
        if (n % 7 == 0) box.halfExtents[n % 3] = 0.0f;  // flat box: zero-length edges
        box.rotation = aligned
                           ? glm::quat(1, 0, 0, 0)
                           : glm::normalize(glm::quat(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)));
        // One cast in ten has radius zero and so behaves as a plain ray.
        const float radius = n % 10 == 3 ? 0.0f : uniform(0.05f, 1.0f);
        const glm::vec3 origin = box.center + glm::vec3(uniform(-4, 4), uniform(-4, 4), uniform(-4, 4));
        glm::vec3 direction;
        if (aligned) {
            direction = glm::vec3(0.0f);
            // The ray points at the box's side of the origin, but its offset on the other two axes
            // stays random, so it can still pass beside the box.
            direction[n % 3] = box.center[n % 3] > origin[n % 3] ? 1.0f : -1.0f;
        } else {
            // The largest half extent, plus the radius and a small margin. Aiming within this
            // range gives solid hits, glancing ones and some near misses.
            const float reach = 1.5f + radius + 0.3f;
            const glm::vec3 aim =
                box.center + glm::vec3(uniform(-reach, reach), uniform(-reach, reach), uniform(-reach, reach));
            direction = glm::normalize(aim - origin);
        }
        const Ray ray{origin, direction};
        const auto hit = SphereCastObb(ray, radius, box, kMax);

        // For a hit, the march ends just before the reported contact, where the distance is about
        // to reach the radius. A miss is followed over the full range.
        const float limit = hit ? hit->distance - 1e-3f : kMax;
        for (int s = 0; s <= kSteps; ++s) {
            // The position is computed from the step number and not summed up, so rounding errors
            // do not pile up over 6000 steps.
            const float t = kMax * static_cast<float>(s) / kSteps;
            if (t >= limit) break;
            ASSERT_GT(DistanceToObb(origin + direction * t, box), radius - kSlack) << "touches earlier at " << t;
        }
        if (!hit) {
            ++misses;
            continue;
        }
        ++hits;
        // Distance 0 means that the cast began in contact. Its normal then points back along the
        // ray and its point is the origin, so the geometric checks below do not apply.
        if (hit->distance == 0.0f) {
            EXPECT_LE(DistanceToObb(origin, box), radius + kSlack);
            continue;
        }
        const glm::vec3 centerAtHit = origin + direction * hit->distance;
        EXPECT_NEAR(DistanceToObb(centerAtHit, box), radius, kSlack);
        EXPECT_NEAR(DistanceToObb(hit->point, box), 0.0f, kSlack);
        EXPECT_NEAR(glm::length(hit->normal), 1.0f, kSlack);
        // The sphere's centre must sit one radius from the contact along the normal, which ties
        // distance, point and normal to each other.
        ExpectVecNear(hit->point + hit->normal * radius, centerAtHit, 1e-3f);
        // Seen in the box's frame, a face normal has one component of length 1 and two of 0. When
        // the largest stays below 0.999, the sphere met an edge or a corner.
        const glm::vec3 local = glm::abs(glm::inverse(glm::mat3_cast(box.rotation)) * hit->normal);
        if (std::max({local.x, local.y, local.z}) < 0.999f) ++roundedHits;
    }
    // The cases above are only worth something if they reach every branch.
    EXPECT_GT(hits, 100);
    EXPECT_GT(misses, 50);
    EXPECT_GT(roundedHits, 30);
}

TEST(Overlap, SpheresAndBoxes) {
    const Obb unit = Box(glm::vec3(0.0f));
    // Centres 3 apart with radii 1 and 2 touch exactly, and contact counts as overlap.
    EXPECT_TRUE(OverlapSphereSphere({{0, 0, 0}, 1}, {{3, 0, 0}, 2})) << "touching";
    EXPECT_FALSE(OverlapSphereSphere({{0, 0, 0}, 1}, {{3.01f, 0, 0}, 2}));

    struct SphereBoxCase {
        const char* name;
        Sphere sphere;
        Obb box;
        bool overlaps;
    };
    // The corner is sqrt(3 * 0.25) = 0.866 from (1.5, 1.5, 1.5), between the radii 0.8 and 0.9.
    // The turned face is (2.4 - 1.414) / 1.414 = 0.697 from (1.2, 0, 1.2), between 0.3 and 0.75.
    const SphereBoxCase cases[] = {
        {"touching a face", {{2, 0, 0}, 1}, unit, true},
        {"just off a face", {{2.01f, 0, 0}, 1}, unit, false},
        {"off the corner, AABBs overlap", {{1.5f, 1.5f, 1.5f}, 0.8f}, unit, false},
        {"reaching the corner", {{1.5f, 1.5f, 1.5f}, 0.9f}, unit, true},
        {"inside", {{0.2f, 0, 0}, 0.1f}, unit, true},
        {"beside a turned box's face, AABBs overlap", {{1.2f, 0, 1.2f}, 0.3f}, kDiamond, false},
        {"reaching a turned box's face", {{1.2f, 0, 1.2f}, 0.75f}, kDiamond, true},
    };
    for (const SphereBoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OverlapSphereObb(c.sphere, c.box), c.overlaps);
        // The version with swapped arguments must agree with the first.
        EXPECT_EQ(OverlapObbSphere(c.box, c.sphere), c.overlaps);
    }
}

TEST(Overlap, BoxesSeparatingAxes) {
    const glm::quat aboutY = Turn(45.0f, {0, 1, 0});
    const Obb ridgeAlongZ = Box(glm::vec3(0.0f), glm::vec3(1.0f), Turn(45.0f, {0, 0, 1}));
    struct BoxBoxCase {
        const char* name;
        Obb a;
        Obb b;
        bool overlaps;
    };
    // Along their shared face normal the diagonal neighbours reach 1 + 1 = 2. At (2, 2) the
    // centres are 2.83 apart, at (1.3, 1.3) only 1.84. The crossed ridges each reach sqrt 2 along
    // x, so they part between 2.75 and 2.9, at 2.828.
    const BoxBoxCase cases[] = {
        {"touching faces", Box({0, 0, 0}), Box({2, 0, 0}), true},
        {"apart", Box({0, 0, 0}), Box({2.01f, 0, 0}), false},
        {"same orientation, overlapping (degenerate edge axes)", Box({0, 0, 0}), Box({1.5f, 0.5f, -0.5f}), true},
        {"small box nested in a big one", Box({0, 0, 0}, glm::vec3(5)), Box({1, 1, 1}, glm::vec3(0.5f), aboutY), true},
        {"turned diagonal neighbours, AABBs overlap", kDiamond, Box({2, 0, 2}, glm::vec3(1), aboutY), false},
        {"turned diagonal neighbours, closer", kDiamond, Box({1.3f, 0, 1.3f}, glm::vec3(1), aboutY), true},
        // Perpendicular ridges: only the cross product of their edge directions separates them.
        {"crossed ridges, apart", ridgeAlongZ, Box({2.9f, 0, 0}, glm::vec3(1), aboutY), false},
        {"crossed ridges, meeting", ridgeAlongZ, Box({2.75f, 0, 0}, glm::vec3(1), aboutY), true},
    };
    for (const BoxBoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OverlapObbObb(c.a, c.b), c.overlaps);
        // Swapping the boxes also swaps whose axes are tried first, and the answer must not depend
        // on that.
        EXPECT_EQ(OverlapObbObb(c.b, c.a), c.overlaps);
    }
    // Confirms that the apart case is a real test of the turned axes: the bounds overlap in x and
    // z, from 2 - 1.414 = 0.586 to 1.414.
    EXPECT_TRUE(Overlaps(Aabb::Of(kDiamond), Aabb::Of(Box({2, 0, 2}, glm::vec3(1), aboutY))));
}

TEST(Aabb, BoundsSweepsAndOverlap) {
    const Aabb turned = Aabb::Of(Box({1, 2, 3}, glm::vec3(1), Turn(45.0f, {0, 1, 0})));
    ExpectVecNear(turned.min, {1 - kRoot2, 1, 3 - kRoot2}, kTolerance);
    ExpectVecNear(turned.max, {1 + kRoot2, 3, 3 + kRoot2}, kTolerance);

    const Aabb ball = Aabb::Of(Sphere{{1, 2, 3}, 0.5f});
    ExpectVecNear(ball.min, {0.5f, 1.5f, 2.5f}, kTolerance);
    ExpectVecNear(ball.max, {1.5f, 2.5f, 3.5f}, kTolerance);

    // The sphere travels from the origin to (0, 6, -8), and the box around both ends grows by the
    // radius: y reaches 6.5 and z goes down to -8.5.
    const Aabb swept = Aabb::OfSweptSphere({{0, 0, 0}, {0, 0.6f, -0.8f}}, 0.5f, 10.0f);
    ExpectVecNear(swept.min, {-0.5f, -0.5f, -8.5f}, kTolerance);
    ExpectVecNear(swept.max, {0.5f, 6.5f, 0.5f}, kTolerance);

    const Aabb endless = Aabb::OfSweptSphere({{0, 0, 0}, {1, 0, 0}}, 0.5f, INFINITY);
    EXPECT_EQ(endless.max.x, INFINITY);
    ExpectVecNear(endless.min, {-0.5f, -0.5f, -0.5f}, kTolerance);
    // Zero times infinity is NaN, so the axes along which the ray does not move need care. They
    // must keep just the radius.
    EXPECT_EQ(endless.max.y, 0.5f);

    const Aabb unit{{0, 0, 0}, {1, 1, 1}};
    EXPECT_TRUE(Overlaps(unit, Aabb{{1, 0, 0}, {2, 1, 1}})) << "touching";
    EXPECT_FALSE(Overlaps(unit, Aabb{{1.01f, 0, 0}, {2, 1, 1}}));
    // Growing by 0.02 moves the lower x bound from 1.01 to 0.99, just enough to close the gap.
    EXPECT_TRUE(Overlaps(unit, Aabb{{1.01f, 0, 0}, {2, 1, 1}}.Expanded(0.02f)));
}

TEST(Geometry, BadInputLogsAndMisses) {
    // Quiet mode is global, so it is switched back at the end for the tests that follow. The
    // capture still receives the messages meanwhile.
    Log::SetQuiet(true);
    LogCapture capture;
    const Obb unit = Box(glm::vec3(0.0f));
    EXPECT_FALSE(RaycastObb({{-5, 0, 0}, {0, 0, 0}}, unit, 100));
    EXPECT_TRUE(capture.Contains("RaycastObb"));
    EXPECT_FALSE(RaycastSphere({{-5, 0, 0}, {1, 0, 0}}, Sphere{{0, 0, 0}, 1}, NAN));
    EXPECT_FALSE(SphereCastObb({{-5, 0, 0}, {1, 0, 0}}, -1.0f, unit, 100));
    EXPECT_FALSE(SphereCastSphere({{-5, 0, 0}, {1, 0, 0}}, 0.5f, Sphere{{0, 0, 0}, NAN}, 100));
    EXPECT_FALSE(OverlapObbObb(unit, Box({0, 0, 0}, {1, -1, 1})));
    EXPECT_FALSE(OverlapSphereObb({{0, 0, 0}, 1}, Obb{{0, 0, 0}, glm::quat(0, 0, 0, 0), glm::vec3(1)}));
    // Each of the six calls above has one unusable input, among them a zero direction, a NaN and a
    // negative size, and each must log exactly one warning.
    EXPECT_EQ(capture.Count("warning: "), 6);
    Log::SetQuiet(false);
}

}  // namespace
}  // namespace engine
