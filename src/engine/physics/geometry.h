#pragma once
// Collision shapes and the exact ray, sphere-cast and overlap queries that physics is built on.
//
// Conventions shared by every query:
// - Distances are measured along the ray from its origin, in world units. The direction is expected to be unit
//   length and is normalised anyway; a zero or non-finite direction logs a warning and the query misses.
// - A hit at exactly `maxDistance` counts; anything farther misses. A negative or NaN `maxDistance` logs and misses.
// - A ray that starts on or inside the target, or a swept sphere that already touches it, hits at distance 0 with
//   `point` = the ray origin and `normal` = -direction (there is no meaningful entry surface to report).
// - Touching counts as overlapping, for overlaps and casts alike.
// - Bad shapes (negative or non-finite radius / half extents, zero quaternion) log one warning and the query
//   misses / reports no overlap. A non-unit quaternion is normalised.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

namespace engine {

/// Half-line from `origin` along `direction` (unit length).
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

/// Oriented box: `rotation` turns box-local axes into world axes; `halfExtents` lie along the local axes.
struct Obb {
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // glm order is (w, x, y, z): identity
    glm::vec3 halfExtents{0.5f};
};

/// Solid ball.
struct Sphere {
    glm::vec3 center{0.0f};
    float radius = 0.5f;
};

/// World-axis-aligned box, for broad-phase culling.
struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    /// Tightest world-axis box around an oriented box.
    static Aabb Of(const Obb& box);
    /// Tightest world-axis box around a sphere.
    static Aabb Of(const Sphere& sphere);
    /// Box around everything a sphere of `radius` covers while swept from the ray origin to `maxDistance`
    /// (unbounded along the direction when `maxDistance` is infinite). Bad input logs and is clamped to a
    /// non-negative radius / distance.
    static Aabb OfSweptSphere(const Ray& ray, float radius, float maxDistance);

    /// This box grown by `margin` on every side (a negative margin shrinks it).
    Aabb Expanded(float margin) const;
};

/// True when the boxes share at least one point (touching faces count).
bool Overlaps(const Aabb& a, const Aabb& b);

/// Where a cast first touches a shape.
struct Hit {
    /// Along the ray from its origin (for sphere casts: how far the sphere's centre travelled).
    float distance = 0.0f;
    /// Contact point on the target's surface.
    glm::vec3 point{0.0f};
    /// Unit outward surface normal of the target at `point`.
    glm::vec3 normal{0.0f};
};

/// First point where the ray enters the box.
std::optional<Hit> RaycastObb(const Ray& ray, const Obb& box, float maxDistance);
/// First point where the ray enters the sphere.
std::optional<Hit> RaycastSphere(const Ray& ray, const Sphere& sphere, float maxDistance);

/// First distance at which a sphere of `radius`, its centre moving along the ray, touches the box. Exact:
/// the box rounded by the radius, edges and corners included. Radius 0 is a plain raycast.
std::optional<Hit> SphereCastObb(const Ray& ray, float radius, const Obb& box, float maxDistance);
/// First distance at which a sphere of `radius`, its centre moving along the ray, touches `target`.
std::optional<Hit> SphereCastSphere(const Ray& ray, float radius, const Sphere& target, float maxDistance);

/// True when the sphere and the box share a point.
bool OverlapSphereObb(const Sphere& sphere, const Obb& box);
/// Same as OverlapSphereObb, argument order swapped.
bool OverlapObbSphere(const Obb& box, const Sphere& sphere);
/// True when the spheres share a point.
bool OverlapSphereSphere(const Sphere& a, const Sphere& b);
/// True when the boxes share a point (separating-axis test over all 15 axes). Nearly parallel edges are
/// resolved towards "overlapping", which is the safe side for trigger volumes.
bool OverlapObbObb(const Obb& a, const Obb& b);

}  // namespace engine
