#pragma once
// A chain of cubic Bezier segments, sampled once into an even-spaced polyline that answers
// distance queries (point, orientation, nearest distance) for objects moving along it.
//
// Space: the polyline stays in the path's own (local) space. A path can carry its owner's
// local-to-world transform (see Transformed); queries then answer in world terms: points are
// transformed, rotations are the owner's rotation times the local rotation. Distances are
// always measured along the local polyline, so a scaled owner does not change them.

#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <span>
#include <vector>

namespace engine {

/// What a distance outside [0, length] means.
enum class EndOfPathInstruction {
    Loop,     ///< wraps around: length + 1 is the same place as 1
    Reverse,  ///< bounces back and forth: length + 1 is the same place as length - 1
    Stop,     ///< clamps: beyond the end is the end point, below 0 the start point
};

/// One cubic piece: anchor p0, controls c0 and c1, anchor p1.
struct BezierSegment {
    glm::vec3 p0{0.0f};
    glm::vec3 c0{0.0f};
    glm::vec3 c1{0.0f};
    glm::vec3 p1{0.0f};
};

/// How finely a path is sampled.
struct BezierSampling {
    float spacing = 0.05f;           ///< distance between neighbouring samples, in local units
    std::size_t maxPoints = 100000;  ///< the spacing is widened if the path would need more samples
};

/// Immutable sampled Bezier path; copies share one sampling.
class BezierPath {
public:
    /// A path of one point at the origin: length 0.
    BezierPath();

    /// Path through consecutive segments. A segment that does not start where the previous one
    /// ended is joined at the previous end (logged). No segments gives a point at the origin.
    explicit BezierPath(std::span<const BezierSegment> segments, BezierSampling sampling = {});

    /// Path from the packed anchor/control layout a0, c, c, a1, c, c, a2 ... (3n + 1 points).
    /// Trailing points that make no whole segment are dropped (logged); one point gives a
    /// path of that single point.
    static BezierPath FromControlPoints(std::span<const glm::vec3> points, BezierSampling sampling = {});

    /// Smooth path through `points` in order (centripetal Catmull-Rom turned into Bezier
    /// segments, so it neither overshoots into loops nor forms cusps). Repeated neighbouring
    /// points count once.
    static BezierPath ThroughPoints(std::span<const glm::vec3> points, BezierSampling sampling = {});

    /// The same path (sharing its samples) with `localToWorld` applied after its current
    /// transform. Parts keep the local path and call this with the owner's world matrix.
    BezierPath Transformed(const glm::mat4& localToWorld) const;

    /// Total length along the path, in local units.
    float Length() const;

    /// Point at `distance` along the path.
    glm::vec3 PointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

    /// Unit tangent at `distance` (the path's direction of travel, even while reversing).
    glm::vec3 DirectionAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

    /// Orientation at `distance`: forward (+z) along the tangent, up as close to +y as possible.
    /// Where the path runs straight up or down it keeps the heading it had on the way there.
    glm::quat RotationAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

    /// Distance along the path of the path's point nearest to `point` (measured after the
    /// transform, so it is the nearest in world space for a transformed path).
    float ClosestDistanceToPoint(const glm::vec3& point) const;

    /// Maps any distance into [0, Length()] by the end rule; non-finite distances give 0.
    float ResolveDistance(float distance, EndOfPathInstruction end) const;

    /// The segments the path was built from, in local space.
    std::span<const BezierSegment> Segments() const;
    /// Sampled polyline points, in local space (at least one).
    std::span<const glm::vec3> SamplePoints() const;
    /// Distance along the path of each sample point; the last one is Length().
    std::span<const float> SampleDistances() const;
    /// Actual distance between neighbouring samples (0 for a single-point path).
    float Spacing() const;

    const glm::mat4& Transform() const { return transform_; }

    /// The shared sampled data (opaque outside the implementation).
    struct Samples;

private:
    explicit BezierPath(std::shared_ptr<const Samples> samples);

    /// Sample index i and fraction f in [0, 1] toward i + 1 for a resolved distance.
    void Locate(float localDistance, std::size_t& index, float& fraction) const;
    glm::vec3 LocalDirection(std::size_t index, float fraction) const;

    std::shared_ptr<const Samples> samples_;
    glm::mat4 transform_{1.0f};
    glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};  // rotation part of transform_
    bool hasTransform_ = false;
};

}  // namespace engine
