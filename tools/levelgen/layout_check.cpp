/*
 * Places a sculpture in the table box and tests its cubes pair by pair in integer arithmetic.
 * FitAndCheck shifts the layout, uses ForNearPairs to find how near each cube's closest neighbour
 * is, then hands over to NoIntersections, which passes the near pairs to Overlap. Positions come
 * in hundredths and are scaled by 100 to ten-thousandths for Overlap, while the rotation axes are
 * Q30; mixing these units would spoil the comparisons.
 */
#include "layout_check.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

namespace levelgen {
namespace {

// Cubes closer than this (hundredths) may touch; farther ones cannot whatever their turn.
constexpr int64_t kBroadPhase = 61;
// Cubes must keep this gap (ten-thousandths) so that rounding never makes them touch.
constexpr int64_t kGapMargin = 30;

Vec3 MatrixColumn(const Mat3& m, int c) {
    return {m.m[0][c], m.m[1][c], m.m[2][c]};
}

int64_t DotQ(Vec3 a, Vec3 b) {
    return RDiv(a.x * b.x + a.y * b.y + a.z * b.z, kOne);
}

// Separating-axis test for two cubes of equal size. t runs from the centre of a to that of b, and
// half is the half edge with the margin already added, in the unit of t. One axis with a gap
// proves them apart; the candidates are three face directions of each cube and the nine cross
// products of their edges.
bool Overlap(Vec3 t, const Mat3& a, const Mat3& b, int64_t half) {
    Vec3 axesA[3], axesB[3];
    for (int i = 0; i < 3; ++i) {
        axesA[i] = MatrixColumn(a, i);
        axesB[i] = MatrixColumn(b, i);
    }
    auto separates = [&](Vec3 l) {
        int64_t ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += Abs(DotQ(axesA[i], l));
            rb += Abs(DotQ(axesB[i], l));
        }
        // d and half * (ra + rb) both carry the Q30 factor, so neither is divided back. l need not
        // have unit length, since both sides scale with it. The comparison is strict, so cubes
        // that just touch count as overlapping.
        const int64_t d = Abs(t.x * l.x + t.y * l.y + t.z * l.z);
        return d > half * (ra + rb);
    };
    for (int i = 0; i < 3; ++i) {
        if (separates(axesA[i]) || separates(axesB[i])) return false;
    }
    // A thousandth in Q30, squared to match the squared length below. Edges within about 0.06
    // degrees of parallel give so short a product that rounding would decide its direction.
    constexpr int64_t kTiny = (kOne / 1000) * (kOne / 1000);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const Vec3& u = axesA[i];
            const Vec3& v = axesB[j];
            const Vec3 l{RDiv(u.y * v.z - u.z * v.y, kOne), RDiv(u.z * v.x - u.x * v.z, kOne),
                         RDiv(u.x * v.y - u.y * v.x, kOne)};
            if (l.x * l.x + l.y * l.y + l.z * l.z < kTiny) continue;  // parallel edges: faces decide
            if (separates(l)) return false;
        }
    }
    return true;
}

// Runs f(i, j, squared distance) for every pair of cubes closer than reach (hundredths).
template <class F>
void ForNearPairs(const Sculpture& s, int64_t reach, F f) {
    // Sorting by x lets the inner loop stop at the first cube too far along. Ties go by index to
    // keep the order fixed, and f may get an i larger than its j.
    std::vector<std::size_t> order(s.cubes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return s.cubes[a].x != s.cubes[b].x ? s.cubes[a].x < s.cubes[b].x : a < b;
    });
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Cube& a = s.cubes[order[i]];
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            const Cube& b = s.cubes[order[j]];
            if (b.x - a.x >= reach) break;
            const int64_t dy = b.y - a.y, dz = b.z - a.z, dx = b.x - a.x;
            const int64_t d2 = dx * dx + dy * dy + dz * dz;
            if (d2 < reach * reach) f(order[i], order[j], d2);
        }
    }
}

}  // namespace

bool CubesIntersect(const Cube& a, const Cube& b, int64_t margin) {
    const Vec3 t{(b.x - a.x) * 100, (b.y - a.y) * 100, (b.z - a.z) * 100};
    return Overlap(t, EulerMatrix(a.rx, a.ry, a.rz), EulerMatrix(b.rx, b.ry, b.rz), kHalfEdge * 100 + margin);
}

bool AnyIntersection(const std::vector<Cube>& a, const std::vector<Cube>& b) {
    for (const Cube& p : a) {
        for (const Cube& q : b) {
            const int64_t dx = q.x - p.x, dy = q.y - p.y, dz = q.z - p.z;
            if (dx * dx + dy * dy + dz * dz >= kBroadPhase * kBroadPhase) continue;
            // Each cube grows by the full 30 here, twice what NoIntersections adds.
            if (CubesIntersect(p, q, kGapMargin)) return true;
        }
    }
    return false;
}

bool NoIntersections(const Sculpture& s, std::string* why) {
    std::vector<Mat3> rot;
    rot.reserve(s.cubes.size());
    for (const Cube& c : s.cubes) rot.push_back(EulerMatrix(c.rx, c.ry, c.rz));
    bool ok = true;
    ForNearPairs(s, kBroadPhase, [&](std::size_t i, std::size_t j, int64_t) {
        // ForNearPairs cannot be stopped, so once a pair is found the rest return at once and why
        // keeps naming the first.
        if (!ok) return;
        const Cube& a = s.cubes[i];
        const Cube& b = s.cubes[j];
        const Vec3 t{(b.x - a.x) * 100, (b.y - a.y) * 100, (b.z - a.z) * 100};
        if (Overlap(t, rot[i], rot[j], kHalfEdge * 100 + kGapMargin / 2)) {
            ok = false;
            if (why != nullptr) *why = "cubes " + std::to_string(i) + " and " + std::to_string(j) + " intersect";
        }
    });
    return ok;
}

bool FitAndCheck(Sculpture& s, std::string* why) {
    auto fail = [&](const char* text) {
        if (why != nullptr) *why = text;
        return false;
    };
    if (s.cubes.empty()) return fail("empty");
    int64_t lo[3] = {s.cubes[0].x, s.cubes[0].y, s.cubes[0].z};
    int64_t hi[3] = {lo[0], lo[1], lo[2]};
    for (const Cube& c : s.cubes) {
        const int64_t v[3] = {c.x, c.y, c.z};
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], v[k]);
            hi[k] = std::max(hi[k], v[k]);
        }
    }
    const int64_t width = hi[0] - lo[0], height = hi[1] - lo[1], depth = hi[2] - lo[2];
    if (width > kMaxX - kMinX) return fail("too wide");
    if (height > kMaxY - kMinY) return fail("too tall");
    if (depth > kMaxZ - kMinZ) return fail("too deep");
    // The size checks above keep clamp's lower bound from passing its upper one. A width of 400
    // starts at 9800 and is centred; a width of 1000 would start at 9500 and is pushed to 9625.
    const int64_t x0 = std::clamp(10000 - RDiv(width, 2), kMinX, kMaxX - width);
    const int64_t z0 = std::clamp(10000 - RDiv(depth, 2), kMinZ, kMaxZ - depth);
    // From here on a failed check leaves the cubes moved.
    for (Cube& c : s.cubes) {
        c.x += x0 - lo[0];
        c.y -= lo[1];
        c.z += z0 - lo[2];
    }
    // Starts one above the limit, 3365 against 58 * 58 = 3364, so a cube with no near neighbour
    // fails, a lone cube included. A gap of exactly 58 passes.
    std::vector<int64_t> nearest(s.cubes.size(), kMaxNeighbourGap * kMaxNeighbourGap + 1);
    ForNearPairs(s, kMaxNeighbourGap + 1, [&](std::size_t i, std::size_t j, int64_t d2) {
        nearest[i] = std::min(nearest[i], d2);
        nearest[j] = std::min(nearest[j], d2);
    });
    for (int64_t d2 : nearest) {
        if (d2 > kMaxNeighbourGap * kMaxNeighbourGap) return fail("a cube stands apart");
    }
    return NoIntersections(s, why);
}

}  // namespace levelgen
