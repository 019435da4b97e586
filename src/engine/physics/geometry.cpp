// Index:
//   argument checks
//   box frames and clipping
//   entry into balls, capsules, boxes and rounded boxes
//   bounds
//   casts
//   overlaps

#include "engine/physics/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace engine {
// [SECTION] argument checks
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Below this a direction component counts as parallel to the slab (avoids dividing by ~0).
constexpr float kParallelEpsilon = 1e-8f;
// Added to |cos| between box axes so near-parallel edges don't yield a bogus ~zero cross-product axis.
constexpr float kSatEpsilon = 1e-6f;

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void Warn(std::string_view query, std::string_view problem) {
    std::string line(query);
    line.append(": ").append(problem);
    Log::Warning("physics", line);
}

// Unit direction of the ray, or nothing (logged) when it has none.
std::optional<glm::vec3> UnitDirection(const Ray& ray, std::string_view query) {
    const float lengthSq = glm::dot(ray.direction, ray.direction);
    if (!Finite(ray.origin) || !std::isfinite(lengthSq) || !(lengthSq > 1e-20f)) {
        Warn(query, "ray origin or direction is zero or not finite; no hit");
        return std::nullopt;
    }
    return ray.direction / std::sqrt(lengthSq);
}

bool ValidMaxDistance(float maxDistance, std::string_view query) {
    if (maxDistance >= 0.0f) return true;  // false for NaN too
    Warn(query, "maxDistance is negative or NaN (" + std::to_string(maxDistance) + "); no hit");
    return false;
}

bool ValidRadius(float radius, std::string_view query) {
    if (std::isfinite(radius) && radius >= 0.0f) return true;
    Warn(query, "radius must be finite and >= 0 (got " + std::to_string(radius) + ")");
    return false;
}

bool ValidSphere(const Sphere& sphere, std::string_view query) {
    if (!Finite(sphere.center)) {
        Warn(query, "sphere centre is not finite");
        return false;
    }
    return ValidRadius(sphere.radius, query);
}

// [SECTION] box frames and clipping
// An Obb resolved into orthonormal world axes (columns) for working in its local frame.
struct BoxFrame {
    glm::vec3 center;
    glm::mat3 axes;
    glm::vec3 half;

    glm::vec3 ToLocal(const glm::vec3& world) const { return ToLocalDirection(world - center); }
    glm::vec3 ToLocalDirection(const glm::vec3& v) const {
        return {glm::dot(axes[0], v), glm::dot(axes[1], v), glm::dot(axes[2], v)};
    }
    glm::vec3 ToWorld(const glm::vec3& local) const { return center + axes * local; }
};

glm::mat3 AxesOf(const glm::quat& rotation) {
    return glm::mat3_cast(glm::normalize(rotation));
}

std::optional<BoxFrame> FrameOf(const Obb& box, std::string_view query) {
    const glm::quat& q = box.rotation;
    const float lengthSq = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (!Finite(box.center) || !Finite(box.halfExtents) || !std::isfinite(lengthSq) || !(lengthSq > 1e-20f)) {
        Warn(query, "box centre, rotation or half extents are zero / not finite");
        return std::nullopt;
    }
    if (box.halfExtents.x < 0.0f || box.halfExtents.y < 0.0f || box.halfExtents.z < 0.0f) {
        Warn(query, "box has negative half extents");
        return std::nullopt;
    }
    return BoxFrame{box.center, AxesOf(box.rotation), box.halfExtents};
}

Hit StartHit(const Ray& ray, const glm::vec3& direction) {
    return Hit{0.0f, ray.origin, -direction};
}

// The parametric range where a ray (from t = 0 on) is inside the box [-half, half].
struct Clip {
    float enter;
    float exit;
    int axis;  // slab crossed on entry; -1 when the origin is already inside
};

std::optional<Clip> ClipToBox(const glm::vec3& p, const glm::vec3& d, const glm::vec3& half) {
    Clip clip{0.0f, kInfinity, -1};
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < kParallelEpsilon) {
            if (std::abs(p[i]) > half[i]) return std::nullopt;
            continue;
        }
        const float inverse = 1.0f / d[i];
        float tNear = (-half[i] - p[i]) * inverse;
        float tFar = (half[i] - p[i]) * inverse;
        if (tNear > tFar) std::swap(tNear, tFar);
        if (tNear > clip.enter) {
            clip.enter = tNear;
            clip.axis = i;
        }
        clip.exit = std::min(clip.exit, tFar);
        if (clip.enter > clip.exit) return std::nullopt;
    }
    return clip;
}

glm::vec3 FaceNormal(int axis, const glm::vec3& d) {
    glm::vec3 n(0.0f);
    n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    return n;
}

// [SECTION] entry into balls, capsules, boxes and rounded boxes
// Entry distance of a unit-direction ray into a ball; 0 when it starts inside.
std::optional<float> BallEntry(const glm::vec3& p, const glm::vec3& d, const glm::vec3& center, float radius) {
    const glm::vec3 m = p - center;
    const float b = glm::dot(m, d);
    const float c = glm::dot(m, m) - radius * radius;
    if (c <= 0.0f) return 0.0f;
    if (b > 0.0f) return std::nullopt;  // outside and heading away
    // r^2 - |closest approach|^2 rather than b^2 - c: no cancellation for far-away origins.
    const glm::vec3 closest = m - b * d;
    const float discriminant = radius * radius - glm::dot(closest, closest);
    if (discriminant < 0.0f) return std::nullopt;
    return std::max(0.0f, -b - std::sqrt(discriminant));
}

// Entry distance into the capsule around segment [a, b]; the origin is known to be outside it.
std::optional<float> CapsuleEntry(const glm::vec3& p, const glm::vec3& d, const glm::vec3& a, const glm::vec3& b,
                                  float radius) {
    std::optional<float> best = BallEntry(p, d, a, radius);
    if (const auto atB = BallEntry(p, d, b, radius); atB && (!best || *atB < *best)) best = atB;

    const glm::vec3 segment = b - a;
    const float length = glm::length(segment);
    if (length <= 0.0f) return best;
    const glm::vec3 axis = segment / length;
    // Lateral surface of the infinite cylinder: |(x - a) x axis| = r, with x = p + t d.
    const glm::vec3 m = glm::cross(p - a, axis);
    const glm::vec3 n = glm::cross(d, axis);
    const float qa = glm::dot(n, n);
    if (qa < 1e-12f) return best;  // parallel to the axis: only the end balls can be entered
    const float qb = glm::dot(m, n);
    const float qc = glm::dot(m, m) - radius * radius;
    const float discriminant = qb * qb - qa * qc;
    if (discriminant < 0.0f) return best;  // misses the cylinder, so the end balls too (bar rounding)
    const float t = (-qb - std::sqrt(discriminant)) / qa;
    if (t < 0.0f) return best;
    const float along = glm::dot(p + t * d - a, axis);
    if (along >= 0.0f && along <= length && (!best || t < *best)) best = t;
    return best;
}

std::optional<Hit> CastAgainstSphere(const Ray& ray, float radius, const Sphere& target, float maxDistance,
                                     std::string_view query) {
    const auto direction = UnitDirection(ray, query);
    if (!direction || !ValidMaxDistance(maxDistance, query) || !ValidRadius(radius, query) ||
        !ValidSphere(target, query)) {
        return std::nullopt;
    }
    const glm::vec3 d = *direction;
    const float reach = radius + target.radius;
    const glm::vec3 offset = ray.origin - target.center;
    if (glm::dot(offset, offset) <= reach * reach) return StartHit(ray, d);
    // The swept sphere touches the target exactly when its centre enters the ball of the summed radii.
    const auto t = BallEntry(ray.origin, d, target.center, reach);
    if (!t || *t > maxDistance) return std::nullopt;

    const glm::vec3 centerAtHit = ray.origin + d * *t;
    const glm::vec3 toCenter = centerAtHit - target.center;
    const float distance = glm::length(toCenter);
    const glm::vec3 normal = distance > 0.0f ? toCenter / distance : -d;
    return Hit{*t, target.center + normal * target.radius, normal};
}

std::optional<Hit> RaycastBox(const Ray& ray, const glm::vec3& d, const BoxFrame& box, float maxDistance) {
    const glm::vec3 p = box.ToLocal(ray.origin);
    const glm::vec3 localD = box.ToLocalDirection(d);
    const auto clip = ClipToBox(p, localD, box.half);
    if (!clip) return std::nullopt;
    if (clip->axis < 0) return StartHit(ray, d);
    if (clip->enter > maxDistance) return std::nullopt;
    return Hit{clip->enter, ray.origin + d * clip->enter, box.axes * FaceNormal(clip->axis, localD)};
}

// Which slabs of a box a point of the grown box lies outside of decides the feature a sphere
// entering there can touch first: one slab is a face (the grown box is exact there), two an
// edge, three a corner.
struct EntryRegion {
    int outsideCount = 0;
    glm::vec3 corner{0.0f};  // the nearest corner along the axes the point is outside of
    int insideAxis = 0;      // for an edge, the axis it runs along
};

EntryRegion RegionOf(const glm::vec3& entry, const glm::vec3& half, float radius) {
    EntryRegion region;
    for (int i = 0; i < 3; ++i) {
        // Relative slack so a face hit next to an edge isn't sent to the capsule test by rounding.
        const float slack = 1e-5f * (half[i] + radius);
        if (std::abs(entry[i]) > half[i] + slack) {
            ++region.outsideCount;
            region.corner[i] = entry[i] > 0.0f ? half[i] : -half[i];
        } else {
            region.insideAxis = i;
        }
    }
    return region;
}

// Where a sphere moving from `p` along `d` meets the rounded edge or corner of an edge or
// corner region.
std::optional<float> RoundedEdgeEntry(const glm::vec3& p, const glm::vec3& d, const EntryRegion& region,
                                      const glm::vec3& half, float radius) {
    if (region.outsideCount == 2) {
        glm::vec3 a = region.corner;
        glm::vec3 b = region.corner;
        a[region.insideAxis] = -half[region.insideAxis];
        b[region.insideAxis] = half[region.insideAxis];
        return CapsuleEntry(p, d, a, b, radius);
    }
    // Corner region: the three edges meeting there (their capsules include the corner ball).
    std::optional<float> t;
    for (int k = 0; k < 3; ++k) {
        glm::vec3 other = region.corner;
        other[k] = -other[k];
        if (const auto edge = CapsuleEntry(p, d, region.corner, other, radius); edge && (!t || *edge < *t)) t = edge;
    }
    return t;
}

}  // namespace

// [SECTION] bounds
Aabb Aabb::Of(const Obb& box) {
    const glm::mat3 axes = AxesOf(box.rotation);
    const glm::vec3 half = glm::abs(box.halfExtents);
    // Each world-axis extent is the sum of the local half extents projected onto that axis.
    const glm::vec3 extent = glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y + glm::abs(axes[2]) * half.z;
    return Aabb{box.center - extent, box.center + extent};
}

Aabb Aabb::Of(const Sphere& sphere) {
    const float r = std::abs(sphere.radius);
    return Aabb{sphere.center - glm::vec3(r), sphere.center + glm::vec3(r)};
}

Aabb Aabb::OfSweptSphere(const Ray& ray, float radius, float maxDistance) {
    constexpr std::string_view query = "Aabb::OfSweptSphere";
    if (!ValidRadius(radius, query)) radius = 0.0f;
    if (!ValidMaxDistance(maxDistance, query)) maxDistance = 0.0f;
    const auto direction = UnitDirection(ray, query);
    glm::vec3 end = ray.origin;
    if (direction) {
        // Per component so an infinite distance along a zero component stays put instead of becoming NaN.
        for (int i = 0; i < 3; ++i) {
            if ((*direction)[i] != 0.0f) end[i] += (*direction)[i] * maxDistance;
        }
    }
    return Aabb{glm::min(ray.origin, end) - glm::vec3(radius), glm::max(ray.origin, end) + glm::vec3(radius)};
}

Aabb Aabb::Expanded(float margin) const {
    return Aabb{min - glm::vec3(margin), max + glm::vec3(margin)};
}

bool Overlaps(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.z <= b.max.z &&
           b.min.z <= a.max.z;
}

// [SECTION] casts
std::optional<Hit> RaycastObb(const Ray& ray, const Obb& box, float maxDistance) {
    constexpr std::string_view query = "RaycastObb";
    const auto direction = UnitDirection(ray, query);
    if (!direction || !ValidMaxDistance(maxDistance, query)) return std::nullopt;
    const auto frame = FrameOf(box, query);
    if (!frame) return std::nullopt;
    return RaycastBox(ray, *direction, *frame, maxDistance);
}

std::optional<Hit> RaycastSphere(const Ray& ray, const Sphere& sphere, float maxDistance) {
    return CastAgainstSphere(ray, 0.0f, sphere, maxDistance, "RaycastSphere");
}

std::optional<Hit> SphereCastObb(const Ray& ray, float radius, const Obb& box, float maxDistance) {
    constexpr std::string_view query = "SphereCastObb";
    const auto direction = UnitDirection(ray, query);
    if (!direction || !ValidMaxDistance(maxDistance, query) || !ValidRadius(radius, query)) return std::nullopt;
    const auto frame = FrameOf(box, query);
    if (!frame) return std::nullopt;
    if (radius == 0.0f) return RaycastBox(ray, *direction, *frame, maxDistance);

    const glm::vec3 half = frame->half;
    const glm::vec3 p = frame->ToLocal(ray.origin);
    const glm::vec3 d = frame->ToLocalDirection(*direction);
    const glm::vec3 nearest = glm::clamp(p, -half, half);
    if (glm::dot(p - nearest, p - nearest) <= radius * radius) return StartHit(ray, *direction);

    // The rounded box lies inside the box grown by the radius, so its first hit is never before this entry.
    const auto clip = ClipToBox(p, d, half + glm::vec3(radius));
    if (!clip || clip->enter > maxDistance) return std::nullopt;
    const glm::vec3 entry = p + d * clip->enter;

    const EntryRegion region = RegionOf(entry, half, radius);
    if (region.outsideCount <= 1) {
        // Starting inside the grown box but in a face band means touching already; only rounding gets here.
        if (clip->axis < 0) return StartHit(ray, *direction);
        const glm::vec3 normal = FaceNormal(clip->axis, d);
        return Hit{clip->enter, frame->ToWorld(glm::clamp(entry, -half, half)), frame->axes * normal};
    }
    const std::optional<float> t = RoundedEdgeEntry(p, d, region, half, radius);
    if (!t || *t > maxDistance) return std::nullopt;

    const glm::vec3 centerAtHit = p + d * *t;
    const glm::vec3 contact = glm::clamp(centerAtHit, -half, half);
    const glm::vec3 away = centerAtHit - contact;
    const float length = glm::length(away);
    const glm::vec3 normal = length > 0.0f ? away / length : -d;
    return Hit{*t, frame->ToWorld(contact), frame->axes * normal};
}

std::optional<Hit> SphereCastSphere(const Ray& ray, float radius, const Sphere& target, float maxDistance) {
    return CastAgainstSphere(ray, radius, target, maxDistance, "SphereCastSphere");
}

// [SECTION] overlaps
bool OverlapSphereObb(const Sphere& sphere, const Obb& box) {
    constexpr std::string_view query = "OverlapSphereObb";
    if (!ValidSphere(sphere, query)) return false;
    const auto frame = FrameOf(box, query);
    if (!frame) return false;
    const glm::vec3 p = frame->ToLocal(sphere.center);
    const glm::vec3 offset = p - glm::clamp(p, -frame->half, frame->half);
    return glm::dot(offset, offset) <= sphere.radius * sphere.radius;
}

bool OverlapObbSphere(const Obb& box, const Sphere& sphere) {
    return OverlapSphereObb(sphere, box);
}

bool OverlapSphereSphere(const Sphere& a, const Sphere& b) {
    constexpr std::string_view query = "OverlapSphereSphere";
    if (!ValidSphere(a, query) || !ValidSphere(b, query)) return false;
    const glm::vec3 offset = b.center - a.center;
    const float reach = a.radius + b.radius;
    return glm::dot(offset, offset) <= reach * reach;
}

bool OverlapObbObb(const Obb& first, const Obb& second) {
    constexpr std::string_view query = "OverlapObbObb";
    const auto a = FrameOf(first, query);
    const auto b = FrameOf(second, query);
    if (!a || !b) return false;

    // Everything in a's frame: r[i][j] = a.axis i . b.axis j, t = centre offset.
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a->axes[i], b->axes[j]);
            absR[i][j] = std::abs(r[i][j]) + kSatEpsilon;
        }
    }
    const glm::vec3 t = a->ToLocal(b->center);
    const glm::vec3& ea = a->half;
    const glm::vec3& eb = b->half;

    for (int i = 0; i < 3; ++i) {  // a's face normals
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {  // b's face normals
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float distance = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(distance) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {  // edge x edge: a.axis i cross b.axis j
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float distance = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(distance) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace engine
