// Index:
//   curve helpers
//   arc-length table
//   tangents and headings
//   sampling
//   building paths
//   queries along the path

#include "engine/paths/bezier_path.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/log.h"

namespace engine {

// The four per-sample arrays have the same length and hold at least one entry, which is why
// queries can read back() or index 0 without checking. Only segments may be empty. Once sampled,
// the data is shared read-only between path copies, so nothing here may change after construction.
struct BezierPath::Samples {
    std::vector<BezierSegment> segments;
    std::vector<glm::vec3> points;
    std::vector<glm::vec3> tangents;  // unit, per sample
    // Horizontal heading per sample, used to orient the path where it runs vertically.
    std::vector<glm::vec3> headings;
    std::vector<float> distances;
    float spacing = 0.0f;
};

// [SECTION] curve helpers
namespace {

// Lengths below this count as zero: for repeated points, for tangent differences, for matrix
// columns and for a whole path that collapses to one point.
constexpr float kMinLength = 1e-6f;
// Below this horizontal share a unit tangent counts as vertical for orientation.
constexpr float kVerticalEpsilon = 1e-5f;
// Arc-length table resolution: table steps per output sample.
constexpr double kTableStepsPerSample = 8.0;
// Floor for very short segments, so that even those get a usable mapping from distance to t.
constexpr int kMinTableSteps = 8;

// Cubic Bernstein form. At t = 0.5 the weights are 0.125, 0.375, 0.375 and 0.125, which add up to
// 1.
glm::vec3 Evaluate(const BezierSegment& s, float t) {
    const float u = 1.0f - t;
    return u * u * u * s.p0 + 3.0f * u * u * t * s.c0 + 3.0f * u * t * t * s.c1 + t * t * t * s.p1;
}

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinite(const BezierSegment& s) {
    return IsFinite(s.p0) && IsFinite(s.c0) && IsFinite(s.c1) && IsFinite(s.p1);
}

glm::vec3 Horizontal(const glm::vec3& v) {
    return {v.x, 0.0f, v.z};
}

// Forward (+z) along `forward`, up toward +y; for a vertical forward, right stays where it
// was while moving along `heading` (a horizontal unit vector).
glm::quat LookAlong(const glm::vec3& forward, const glm::vec3& heading) {
    // The cross product below needs an up hint that is not parallel to f, and +y fails for a
    // vertical one. With heading +x, level travel has right = y cross x = -z; climbing uses the
    // hint -x, and -x cross y is -z again, so the object pitches over without rolling.
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 upHint(0.0f, 1.0f, 0.0f);
    if (glm::length(Horizontal(f)) < kVerticalEpsilon) upHint = f.y > 0.0f ? -heading : heading;
    const glm::vec3 right = glm::normalize(glm::cross(upHint, f));
    const glm::vec3 up = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, up, f)));
}

// Strips scale by normalizing each column. A column with almost no length has no direction to
// recover, so the whole result falls back to identity instead of dividing by zero.
glm::quat RotationOf(const glm::mat4& m) {
    glm::mat3 r(m);
    for (int i = 0; i < 3; ++i) {
        const float len = glm::length(r[i]);
        if (len < kMinLength) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        r[i] /= len;
    }
    // quat_cast expects a proper rotation, so the determinant must be positive. Scale (-1, 1, 1)
    // gives a first column of (-1, 0, 0), which is negated here and ends as identity.
    if (glm::determinant(r) < 0.0f) r[0] = -r[0];  // a mirror has no rotation; drop the flip
    return glm::normalize(glm::quat_cast(r));
}

// One shared instance, built on first use, serves every default or rejected path. It holds a
// single sample at the origin facing +z and no segments, so queries work on it without a special
// case.
std::shared_ptr<const BezierPath::Samples> EmptyPath() {
    static const auto empty = [] {
        auto s = std::make_shared<BezierPath::Samples>();
        s->points = {glm::vec3(0.0f)};
        s->tangents = {glm::vec3(0.0f, 0.0f, 1.0f)};
        s->headings = {glm::vec3(0.0f, 0.0f, 1.0f)};
        s->distances = {0.0f};
        return std::shared_ptr<const BezierPath::Samples>(std::move(s));
    }();
    return empty;
}

// Runs before any spacing arithmetic. The finite test is needed because NaN would pass the <= 0
// comparison.
BezierSampling ValidSampling(BezierSampling sampling) {
    if (!std::isfinite(sampling.spacing) || sampling.spacing <= 0.0f) {
        Log::Warning("paths", "BezierPath: spacing " + std::to_string(sampling.spacing) + " is not positive; using " +
                                  std::to_string(BezierSampling{}.spacing));
        sampling.spacing = BezierSampling{}.spacing;
    }
    // SpacingFor divides by maxPoints - 1, so 1 would divide by zero and 0 would wrap around as an
    // unsigned value.
    sampling.maxPoints = std::max<std::size_t>(sampling.maxPoints, 2);
    return sampling;
}

// [SECTION] arc-length table
struct TableEntry {
    // An entry means that the point at t on this segment lies `distance` along the whole path;
    // distance does not restart at each segment.
    std::uint32_t segment;
    float t;
    double distance;
};

// Arc-length table over all segments, about kTableStepsPerSample entries per output sample
// (counted from the control polygon, which is never shorter than the curve).
std::vector<TableEntry> BuildTable(const std::vector<BezierSegment>& segments, double sampleSpacing) {
    std::vector<TableEntry> table;
    table.push_back({0, 0.0f, 0.0});
    glm::vec3 previous = segments.front().p0;
    // Summed in double because a long path adds up a great many tiny chords, and a float total
    // would lose them.
    double distance = 0.0;
    for (std::uint32_t k = 0; k < segments.size(); ++k) {
        const BezierSegment& s = segments[k];
        const double polygon = glm::length(s.c0 - s.p0) + glm::length(s.c1 - s.c0) + glm::length(s.p1 - s.c1);
        // A control polygon 2 units long at spacing 0.05 asks for 2 / 0.05 * 8 = 320 steps. The
        // clamp below also keeps the value within int range before the cast.
        const double wanted = std::ceil(polygon / sampleSpacing * kTableStepsPerSample);
        const int steps = static_cast<int>(std::clamp(wanted, static_cast<double>(kMinTableSteps), 1e8));
        for (int j = 1; j <= steps; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(steps);
            // The last step takes the anchor itself, so rounding in Evaluate cannot open a gap
            // before the next segment.
            const glm::vec3 p = j == steps ? s.p1 : Evaluate(s, t);
            distance += glm::length(p - previous);
            previous = p;
            table.push_back({k, t, distance});
        }
    }
    return table;
}

// [SECTION] tangents and headings
// Tangents by central differences; a sharp reversal (zero central difference) falls back to
// the one-sided difference.
void ComputeTangents(BezierPath::Samples& s) {
    const std::size_t n = s.points.size();
    s.tangents.assign(n, glm::vec3(0.0f, 0.0f, 1.0f));
    if (n < 2) return;
    for (std::size_t i = 0; i < n; ++i) {
        // At either end lo or hi collapses onto i, which turns the central difference into a
        // one-sided one.
        const std::size_t lo = i == 0 ? 0 : i - 1;
        const std::size_t hi = i + 1 == n ? i : i + 1;
        glm::vec3 d = s.points[hi] - s.points[lo];
        // Tried in order: the step ahead, the step behind, then the previous tangent. A first
        // sample with no usable difference keeps the +z default assigned above.
        if (glm::length(d) < kMinLength) d = s.points[hi] - s.points[i];
        if (glm::length(d) < kMinLength) d = s.points[i] - s.points[lo];
        if (glm::length(d) >= kMinLength)
            s.tangents[i] = glm::normalize(d);
        else if (i > 0)
            s.tangents[i] = s.tangents[i - 1];
    }
    // A one-sided difference at the ends is off by half the turn of one spacing; the
    // second-order one (-3 p0 + 4 p1 - p2) is not. Kept only if it still points along the path.
    if (n < 3) return;
    // For (0,0), (1,1), (2,4) on y = x * x, the chord from the start points at 45 degrees, while 4
    // * (1,1) - 3 * (0,0) - (2,4) = (2,0) is the true tangent there. At the far end the samples
    // are read backwards, so sign = -1 turns the result to face along the path again.
    auto refine = [&](std::size_t end, std::size_t next, std::size_t after, float sign) {
        const glm::vec3 chord = s.points[next] - s.points[end];
        const glm::vec3 d = 4.0f * s.points[next] - 3.0f * s.points[end] - s.points[after];
        if (glm::length(d) >= kMinLength && glm::dot(d, chord) > 0.0f) s.tangents[end] = sign * glm::normalize(d);
    };
    refine(0, 1, 2, 1.0f);
    refine(n - 1, n - 2, n - 3, -1.0f);
}

// Reads the finished tangents. Vertical samples before the first usable heading are filled
// backwards from it, and later ones repeat the sample before them: up, +x, up gives +x three
// times. A path that is vertical throughout gets +z.
void ComputeHeadings(BezierPath::Samples& s) {
    const std::size_t n = s.tangents.size();
    s.headings.assign(n, glm::vec3(0.0f));
    bool found = false;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3 h = Horizontal(s.tangents[i]);
        if (glm::length(h) >= kVerticalEpsilon) {
            s.headings[i] = glm::normalize(h);
            if (!found)
                std::fill(s.headings.begin(), s.headings.begin() + static_cast<std::ptrdiff_t>(i), s.headings[i]);
            found = true;
        } else if (found) {
            s.headings[i] = s.headings[i - 1];
        }
    }
    if (!found) std::fill(s.headings.begin(), s.headings.end(), glm::vec3(0.0f, 0.0f, 1.0f));
}

// [SECTION] sampling
// The spacing asked for, widened where the path would need more than the most points allowed.
// The length bound is the control polygon's, known before sampling.
double SpacingFor(const std::vector<BezierSegment>& segments, const BezierSampling& sampling) {
    double bound = 0.0;
    for (const BezierSegment& seg : segments)
        bound += glm::length(seg.c0 - seg.p0) + glm::length(seg.c1 - seg.c0) + glm::length(seg.p1 - seg.c1);
    const double widest = bound / static_cast<double>(sampling.maxPoints - 1);
    if (widest <= sampling.spacing) return sampling.spacing;
    Log::Warning("paths", "BezierPath: more than " + std::to_string(sampling.maxPoints) +
                              " samples needed; spacing widened to " + std::to_string(widest));
    return widest;
}

// Points at equal arc-length steps over the whole path, joints included, read off the table.
void SamplePoints(const std::vector<TableEntry>& table, std::size_t intervals, double step, BezierPath::Samples& s) {
    s.points.reserve(intervals + 1);
    s.points.push_back(s.segments.front().p0);
    // Targets only grow, so j never moves back and the table is walked once for all samples.
    std::size_t j = 0;
    // The two path ends are pushed exactly, outside this loop, and only interior samples are
    // interpolated.
    for (std::size_t k = 1; k < intervals; ++k) {
        const double target = step * static_cast<double>(k);
        while (j + 2 < table.size() && table[j + 1].distance < target) ++j;
        const TableEntry& a = table[j];
        const TableEntry& b = table[j + 1];
        // The entry before a segment's first step is t = 1 of the previous one: t = 0 of b's.
        const float ta = a.segment == b.segment ? a.t : 0.0f;
        // Interpolates t between the entries and then evaluates the curve, so samples lie on the
        // curve and not on a table chord. A target of 0.3 between entries at 0.2 and 0.4 gives f =
        // 0.5.
        const double span = b.distance - a.distance;
        const float f = span > 0.0 ? static_cast<float>((target - a.distance) / span) : 0.0f;
        s.points.push_back(Evaluate(s.segments[b.segment], ta + (b.t - ta) * f));
    }
    s.points.push_back(s.segments.back().p1);
}

// Turns joined, finite segments into the shared samples: choose the spacing, build the table,
// place points, measure them, then derive tangents and headings. Each stage reads what the one
// before it produced.
std::shared_ptr<const BezierPath::Samples> Sample(std::vector<BezierSegment> segments, BezierSampling sampling) {
    if (segments.empty()) return EmptyPath();
    sampling = ValidSampling(sampling);

    auto s = std::make_shared<BezierPath::Samples>();
    const double spacing = SpacingFor(segments, sampling);
    const std::vector<TableEntry> table = BuildTable(segments, spacing);
    const double length = table.back().distance;
    // Moved only after the spacing and the table have been computed from the vector; from here on
    // the segments are read through s.
    s->segments = std::move(segments);
    // Too short to have a direction: keep one sample at the real position, facing +z, with spacing
    // left at 0. This is also how a path of a single point is stored.
    if (length < kMinLength) {
        s->points = {s->segments.front().p0};
        s->tangents = {glm::vec3(0.0f, 0.0f, 1.0f)};
        s->headings = {glm::vec3(0.0f, 0.0f, 1.0f)};
        s->distances = {0.0f};
        return s;
    }

    // Rounds to whole intervals so that the last sample falls on the path's end. Length 1.03 at
    // spacing 0.05 is 20.6, so 21 intervals of about 0.049. A path shorter than half the spacing
    // would round to 0, hence the minimum of 1.
    const std::size_t intervals = std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(length / spacing)));
    SamplePoints(table, intervals, length / static_cast<double>(intervals), *s);

    // Distances are re-measured along the polyline instead of being taken from the table, because
    // queries interpolate linearly between samples. That keeps Length(), distances and returned
    // points consistent with each other.
    s->distances.reserve(s->points.size());
    double along = 0.0;
    s->distances.push_back(0.0f);
    for (std::size_t i = 1; i < s->points.size(); ++i) {
        along += glm::length(s->points[i] - s->points[i - 1]);
        s->distances.push_back(static_cast<float>(along));
    }
    s->spacing = static_cast<float>(along / static_cast<double>(intervals));
    ComputeTangents(*s);
    ComputeHeadings(*s);
    return s;
}

}  // namespace

BezierPath::BezierPath() : samples_(EmptyPath()) {}

// Shares an existing sampling and leaves the transform at identity; Transformed fills it in
// afterwards.
BezierPath::BezierPath(std::shared_ptr<const Samples> samples) : samples_(std::move(samples)) {}

// [SECTION] building paths
BezierPath::BezierPath(std::span<const BezierSegment> segments, BezierSampling sampling) {
    // Works on a copy because a start point may have to be moved to close a gap.
    std::vector<BezierSegment> joined(segments.begin(), segments.end());
    for (std::size_t i = 0; i < joined.size(); ++i) {
        // One bad coordinate would spread through every accumulated distance, so the whole path is
        // rejected, not just the segment.
        if (!IsFinite(joined[i])) {
            Log::Error("paths",
                       "BezierPath: segment " + std::to_string(i) + " has a non-finite point; path left empty");
            samples_ = EmptyPath();
            return;
        }
        // The comparison is exact, so even a rounding-sized gap is logged and closed. Only p0
        // moves; c0 stays, which can change the direction in which the segment leaves the joint.
        if (i > 0 && joined[i].p0 != joined[i - 1].p1) {
            Log::Warning("paths", "BezierPath: segment " + std::to_string(i) +
                                      " does not start where the previous one ends; joined at the previous end");
            joined[i].p0 = joined[i - 1].p1;
        }
    }
    samples_ = Sample(std::move(joined), sampling);
}

BezierPath BezierPath::FromControlPoints(std::span<const glm::vec3> points, BezierSampling sampling) {
    if (points.size() == 1) return ThroughPoints(points, sampling);
    // Neighbouring segments share an anchor: 7 points make (7 - 1) / 3 = 2 segments, and 9 points
    // also make 2, dropping the last two.
    const std::size_t count = points.empty() ? 0 : (points.size() - 1) / 3;
    if (points.empty() || count * 3 + 1 != points.size())
        Log::Warning("paths", "BezierPath: " + std::to_string(points.size()) + " control points is not 3n + 1; using " +
                                  std::to_string(count) + " whole segments");
    std::vector<BezierSegment> segments;
    segments.reserve(count);
    for (std::size_t k = 0; k < count; ++k)
        segments.push_back({points[3 * k], points[3 * k + 1], points[3 * k + 2], points[3 * k + 3]});
    // Two or three points make no whole segment, so the path becomes the first point instead of
    // jumping to the origin.
    if (segments.empty() && !points.empty()) return ThroughPoints(points.first(1), sampling);
    return BezierPath(segments, sampling);
}

BezierPath BezierPath::ThroughPoints(std::span<const glm::vec3> points, BezierSampling sampling) {
    std::vector<glm::vec3> p;
    p.reserve(points.size());
    for (const glm::vec3& q : points) {
        if (!IsFinite(q)) {
            Log::Error("paths", "BezierPath: a point to pass through is not finite; path left empty");
            return BezierPath();
        }
        // Compares with the last point kept, not the last one read, so a slow drift is still
        // picked up once it adds up. Distinct neighbours are also what keeps d1, d2 and d3 above
        // zero in the divisions below.
        if (p.empty() || glm::length(q - p.back()) >= kMinLength) p.push_back(q);
    }
    if (p.empty()) {
        Log::Warning("paths", "BezierPath: no points to pass through; path is a point at the origin");
        return BezierPath();
    }
    if (p.size() == 1) {
        // A zero-length segment keeps the point itself.
        const BezierSegment single{p[0], p[0], p[0], p[0]};
        return BezierPath(std::span<const BezierSegment>(&single, 1), sampling);
    }

    // Centripetal Catmull-Rom (alpha 0.5) in Bezier form; the ends get mirrored neighbours.
    const std::size_t n = p.size();
    // The mirrored neighbour lies as far beyond the end as the next point lies inside it, so the
    // end chords have non-zero length too.
    auto at = [&](std::ptrdiff_t i) -> glm::vec3 {
        if (i < 0) return 2.0f * p[0] - p[1];
        if (i >= static_cast<std::ptrdiff_t>(n)) return 2.0f * p[n - 1] - p[n - 2];
        return p[static_cast<std::size_t>(i)];
    };
    std::vector<BezierSegment> segments;
    segments.reserve(n - 1);
    for (std::ptrdiff_t i = 0; i + 1 < static_cast<std::ptrdiff_t>(n); ++i) {
        const glm::vec3 q0 = at(i - 1), q1 = at(i), q2 = at(i + 1), q3 = at(i + 2);
        // d = |chord|^alpha, so d * d = |chord|^(2 alpha) = |chord|.
        const float d1 = std::sqrt(glm::length(q1 - q0));
        const float d2 = std::sqrt(glm::length(q2 - q1));
        const float d3 = std::sqrt(glm::length(q3 - q2));
        // With equal chords this reduces to q1 + (q2 - q0) / 6, the uniform Catmull-Rom control
        // point. Unequal chords shift the weights, so a short chord next to a long one does not
        // get an oversized handle.
        const glm::vec3 c0 =
            (d1 * d1 * q2 - d2 * d2 * q0 + (2.0f * d1 * d1 + 3.0f * d1 * d2 + d2 * d2) * q1) / (3.0f * d1 * (d1 + d2));
        const glm::vec3 c1 =
            (d3 * d3 * q1 - d2 * d2 * q3 + (2.0f * d3 * d3 + 3.0f * d3 * d2 + d2 * d2) * q2) / (3.0f * d3 * (d3 + d2));
        segments.push_back({q1, c0, c1, q2});
    }
    return BezierPath(segments, sampling);
}

// No resampling happens, so this is cheap enough to call per query. The new matrix multiplies from
// the left, after the transform already held, and rotation_ and hasTransform_ are derived from the
// product so the three stay in step.
BezierPath BezierPath::Transformed(const glm::mat4& localToWorld) const {
    BezierPath copy(samples_);
    copy.transform_ = localToWorld * transform_;
    copy.rotation_ = RotationOf(copy.transform_);
    copy.hasTransform_ = copy.transform_ != glm::mat4(1.0f);
    return copy;
}

// [SECTION] queries along the path
float BezierPath::Length() const {
    return samples_->distances.back();
}

float BezierPath::ResolveDistance(float distance, EndOfPathInstruction end) const {
    const float length = Length();
    if (!std::isfinite(distance)) {
        Log::Warning("paths", "BezierPath: distance is not finite; using the start");
        return 0.0f;
    }
    // Guards the divisions by length and period below for a single-point path.
    if (length <= 0.0f) return 0.0f;
    switch (end) {
        case EndOfPathInstruction::Loop: {
            // floor, unlike truncation, also wraps negative values: with length 10, 12 gives 2 and
            // -3 gives -3 + 10 = 7. Exactly 10 gives 0, the start. The clamp absorbs rounding at
            // the edges.
            const float wrapped = distance - length * std::floor(distance / length);
            return std::clamp(wrapped, 0.0f, length);
        }
        case EndOfPathInstruction::Reverse: {
            // One period is a trip out and back. With length 10, 13 stays 13 and folds to 20 - 13
            // = 7, while -3 wraps to 17 and folds to 3.
            const float period = 2.0f * length;
            const float wrapped = std::clamp(distance - period * std::floor(distance / period), 0.0f, period);
            return wrapped > length ? period - wrapped : wrapped;
        }
        case EndOfPathInstruction::Stop:
            break;
    }
    return std::clamp(distance, 0.0f, length);
}

// Expects a distance already put through ResolveDistance.
void BezierPath::Locate(float localDistance, std::size_t& index, float& fraction) const {
    const std::vector<float>& d = samples_->distances;
    index = 0;
    fraction = 0.0f;
    if (d.size() < 2) return;
    // Finds the first sample strictly beyond the distance. For samples at 0, 1, 2, a distance of
    // 1.25 gives hi = 2, index 1 and fraction 0.25. At the full length nothing lies beyond, so the
    // clamp picks the last interval with fraction 1.
    const auto upper = std::upper_bound(d.begin(), d.end(), localDistance);
    const std::size_t hi = std::clamp<std::size_t>(static_cast<std::size_t>(upper - d.begin()), 1, d.size() - 1);
    index = hi - 1;
    const float span = d[hi] - d[index];
    fraction = span > 0.0f ? std::clamp((localDistance - d[index]) / span, 0.0f, 1.0f) : 0.0f;
}

glm::vec3 BezierPath::LocalDirection(std::size_t index, float fraction) const {
    const std::vector<glm::vec3>& t = samples_->tangents;
    // The last sample has no neighbour to blend with; this also covers a single-point path.
    if (index + 1 >= t.size()) return t[index];
    const glm::vec3 blended = glm::mix(t[index], t[index + 1], fraction);
    // Opposite neighbours (a sharp turn back) cancel out: take the nearer one.
    if (glm::length(blended) < 1e-3f) return fraction < 0.5f ? t[index] : t[index + 1];
    return glm::normalize(blended);
}

glm::vec3 BezierPath::PointAtDistance(float distance, EndOfPathInstruction end) const {
    std::size_t i = 0;
    float f = 0.0f;
    Locate(ResolveDistance(distance, end), i, f);
    const std::vector<glm::vec3>& p = samples_->points;
    const glm::vec3 local = i + 1 < p.size() ? glm::mix(p[i], p[i + 1], f) : p[i];
    // Skips the matrix product for an untransformed path.
    if (!hasTransform_) return local;
    return glm::vec3(transform_ * glm::vec4(local, 1.0f));
}

glm::vec3 BezierPath::DirectionAtDistance(float distance, EndOfPathInstruction end) const {
    std::size_t i = 0;
    float f = 0.0f;
    Locate(ResolveDistance(distance, end), i, f);
    // Uses only the rotation, so the result stays a unit vector whatever the owner's scale.
    return rotation_ * LocalDirection(i, f);
}

glm::quat BezierPath::RotationAtDistance(float distance, EndOfPathInstruction end) const {
    std::size_t i = 0;
    float f = 0.0f;
    Locate(ResolveDistance(distance, end), i, f);
    // Takes the nearer sample's heading without blending; LookAlong reads it only where the
    // direction is vertical.
    const glm::vec3& heading = samples_->headings[f < 0.5f || i + 1 >= samples_->headings.size() ? i : i + 1];
    return rotation_ * LookAlong(LocalDirection(i, f), heading);
}

// Checks every polyline interval, so the cost grows with the number of samples.
float BezierPath::ClosestDistanceToPoint(const glm::vec3& point) const {
    if (!IsFinite(point)) {
        Log::Warning("paths", "BezierPath: point is not finite; nearest distance taken as 0");
        return 0.0f;
    }
    const std::vector<glm::vec3>& p = samples_->points;
    const std::vector<float>& d = samples_->distances;
    if (p.size() < 2) return 0.0f;
    // Points are placed before measuring because non-uniform scale can change which one is
    // nearest.
    auto place = [&](std::size_t i) { return hasTransform_ ? glm::vec3(transform_ * glm::vec4(p[i], 1.0f)) : p[i]; };
    float best = d.front();
    float bestSquared = std::numeric_limits<float>::infinity();
    glm::vec3 a = place(0);
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        const glm::vec3 b = place(i + 1);
        const glm::vec3 ab = b - a;
        const float abSquared = glm::dot(ab, ab);
        // Projects the point onto the segment and clamps to its ends; a segment squashed to
        // nothing by the transform uses its start.
        const float t = abSquared > 0.0f ? std::clamp(glm::dot(point - a, ab) / abSquared, 0.0f, 1.0f) : 0.0f;
        const glm::vec3 offset = point - (a + t * ab);
        const float squared = glm::dot(offset, offset);
        // Strictly less, so among equally near places the earliest along the path wins.
        if (squared < bestSquared) {
            bestSquared = squared;
            // An affine transform keeps ratios along a line, so t found in world space applies
            // unchanged to the local distances.
            best = d[i] + t * (d[i + 1] - d[i]);
        }
        a = b;
    }
    return best;
}

// The returned view points into the shared samples and stays valid only while some path still
// holds them.
std::span<const BezierSegment> BezierPath::Segments() const {
    return samples_->segments;
}

std::span<const glm::vec3> BezierPath::SamplePoints() const {
    return samples_->points;
}

std::span<const float> BezierPath::SampleDistances() const {
    return samples_->distances;
}

float BezierPath::Spacing() const {
    return samples_->spacing;
}

}  // namespace engine
