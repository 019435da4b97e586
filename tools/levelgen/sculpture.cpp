/*
 * Turns layout shapes into cube records, using integer fixed-point maths. Angles and directions
 * become Q30 matrices in EulerMatrix or FrameAlong, Multiply and Apply combine them, and
 * MatrixToEuler brings the result back to tenths of a degree. The Sculpture methods that place
 * cubes all end in Add, which wraps the angles and stores the cube. EulerMatrix keeps one matrix
 * cache for all its callers. The rest works on paths and rings: polylines are measured and walked
 * by arc length, and RingCount and RingRadius relate a circle's radius to the cubes on it.
 */
#include "sculpture.h"

#include <cstddef>
#include <unordered_map>

namespace levelgen {
namespace {

Turn Neg(Turn t) {
    return static_cast<Turn>(0u - t);
}

}  // namespace

Mat3 EulerMatrix(int rx, int ry, int rz) {
    // Most layouts reuse a few turns, so the matrices are kept once made.
    static std::unordered_map<int64_t, Mat3> cache;
    // The key is a base-3600 number, so it tells angles apart only while ry and rz lie in 0..3599:
    // (0, 0, 3600) and (0, 1, 0) both give 3600. Angles stored by Sculpture::Add meet this.
    const int64_t key = (static_cast<int64_t>(rx) * 3600 + ry) * 3600 + rz;
    if (const auto it = cache.find(key); it != cache.end()) return it->second;
    const Turn ax = TurnFromTenths(rx);
    const Turn ay = TurnFromTenths(ry);
    const Turn az = TurnFromTenths(rz);
    const int64_t sx = Sin(ax), cx = Cos(ax);
    const int64_t sy = Sin(ay), cy = Cos(ay);
    const int64_t sz = Sin(az), cz = Cos(az);
    Mat3 x{{{kOne, 0, 0}, {0, cx, -sx}, {0, sx, cx}}};
    Mat3 y{{{cy, 0, sy}, {0, kOne, 0}, {-sy, 0, cy}}};
    Mat3 z{{{cz, -sz, 0}, {sz, cz, 0}, {0, 0, kOne}}};
    const Mat3 r = Multiply(y, Multiply(x, z));
    // Past 200000 entries new matrices are still computed and returned, just not kept, which
    // bounds the memory.
    if (cache.size() < 200000) cache.emplace(key, r);
    return r;
}

Mat3 Multiply(const Mat3& a, const Mat3& b) {
    Mat3 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            int64_t sum = 0;
            for (int k = 0; k < 3; ++k) sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = RDiv(sum, kOne);
        }
    }
    return r;
}

void MatrixToEuler(const Mat3& r, int& rx, int& ry, int& rz) {
    // R = Ry Rx Rz gives m12 = -sin x, m02 = sin y cos x, m22 = cos y cos x,
    // m10 = cos x sin z, m11 = cos x cos z.
    const int64_t cosX = ISqrt(r.m[1][0] * r.m[1][0] + r.m[1][1] * r.m[1][1]);
    rx = TenthsFromTurn(Atan2(-r.m[1][2], cosX));
    // Near rx = +-90 degrees the terms with cos x vanish, and ry and rz turn about the same axis.
    // Only their combination can be recovered, so rz is set to 0 and ry is read from the first
    // column, which is then (cos y, 0, -sin y).
    if (cosX > kOne / 100000) {
        ry = TenthsFromTurn(Atan2(r.m[0][2], r.m[2][2]));
        rz = TenthsFromTurn(Atan2(r.m[1][0], r.m[1][1]));
    } else {
        ry = TenthsFromTurn(Atan2(-r.m[2][0], r.m[0][0]));
        rz = 0;
    }
}

Vec3 Apply(const Mat3& r, Vec3 v) {
    return {RDiv(r.m[0][0] * v.x + r.m[0][1] * v.y + r.m[0][2] * v.z, kOne),
            RDiv(r.m[1][0] * v.x + r.m[1][1] * v.y + r.m[1][2] * v.z, kOne),
            RDiv(r.m[2][0] * v.x + r.m[2][1] * v.y + r.m[2][2] * v.z, kOne)};
}

// Neither dir nor up may be the zero vector, because both are divided by their length; AddLine
// swaps in the x axis for a zero direction.
Mat3 FrameAlong(Vec3 dir, Vec3 up) {
    auto normalise = [](Vec3 v) {
        const int64_t len = Length(v.x, v.y, v.z);
        return Vec3{RDiv(v.x * kOne, len), RDiv(v.y * kOne, len), RDiv(v.z * kOne, len)};
    };
    auto cross = [](Vec3 a, Vec3 b) {
        return Vec3{RDiv(a.y * b.z - a.z * b.y, kOne), RDiv(a.z * b.x - a.x * b.z, kOne),
                    RDiv(a.x * b.y - a.y * b.x, kOne)};
    };
    // Work at a coarse scale first so the products of the inputs cannot overflow.
    const int64_t dl = Length(dir.x, dir.y, dir.z);
    const Vec3 x = normalise({RDiv(dir.x * 1000000, dl), RDiv(dir.y * 1000000, dl), RDiv(dir.z * 1000000, dl)});
    const int64_t ul = Length(up.x, up.y, up.z);
    Vec3 u = normalise({RDiv(up.x * 1000000, ul), RDiv(up.y * 1000000, ul), RDiv(up.z * 1000000, ul)});
    Vec3 z = cross(x, u);
    // When up runs almost along dir, the cross product is too short to give a direction. Below
    // about a thousandth of kOne another up is taken: world y, or world z if x itself is at least
    // half vertical.
    if (Length(z.x / 1024, z.y / 1024, z.z / 1024) < kOne / 1024 / 1000) {
        u = Abs(x.y) < kOne / 2 ? Vec3{0, kOne, 0} : Vec3{0, 0, kOne};
        z = cross(x, u);
    }
    z = normalise({z.x / 1024, z.y / 1024, z.z / 1024});
    const Vec3 y = cross(z, x);
    Mat3 r;
    const Vec3 cols[3] = {x, y, z};
    for (int c = 0; c < 3; ++c) {
        r.m[0][c] = cols[c].x;
        r.m[1][c] = cols[c].y;
        r.m[2][c] = cols[c].z;
    }
    return r;
}

void FacingAngles(Turn azimuth, Turn elevation, int& rx, int& ry, int& rz) {
    // Ry(90 deg - azimuth) * Rx(-elevation) sends local z to the outward normal.
    rx = TenthsFromTurn(Neg(elevation));
    ry = TenthsFromTurn(kQuarterTurn - azimuth);
    rz = 0;
}

void Sculpture::Add(int64_t x, int64_t y, int64_t z, int rx, int ry, int rz) {
    // The remainder of a negative number is negative in C++, hence the second step: -900 becomes
    // 2700, and 3600 becomes 0.
    auto wrap = [](int a) { return ((a % 3600) + 3600) % 3600; };
    cubes.push_back({x, y, z, wrap(rx), wrap(ry), wrap(rz)});
}

void Sculpture::AddFacing(int64_t x, int64_t y, int64_t z, Turn azimuth, Turn elevation) {
    int rx = 0, ry = 0, rz = 0;
    FacingAngles(azimuth, elevation, rx, ry, rz);
    Add(x, y, z, rx, ry, rz);
}

void Sculpture::AddInPlane(int64_t x, int64_t y, int64_t z, Turn yaw, Turn roll) {
    Add(x, y, z, 0, TenthsFromTurn(yaw), TenthsFromTurn(roll));
}

void Sculpture::AddOriented(int64_t x, int64_t y, int64_t z, const Mat3& r) {
    int rx = 0, ry = 0, rz = 0;
    MatrixToEuler(r, rx, ry, rz);
    Add(x, y, z, rx, ry, rz);
}

// part must be a different object, since Add grows cubes while part.cubes is being walked.
void Sculpture::Append(const Sculpture& part, int rx, int ry, int rz, Vec3 t) {
    const bool turned = rx != 0 || ry != 0 || rz != 0;
    const Mat3 m = EulerMatrix(rx, ry, rz);
    for (const Cube& c : part.cubes) {
        if (!turned) {
            Add(c.x + t.x, c.y + t.y, c.z + t.z, c.rx, c.ry, c.rz);
            continue;
        }
        const Vec3 p = Apply(m, {c.x, c.y, c.z});
        // An unturned cube takes the part's angles directly, with no rounding through a matrix.
        // For others the part's matrix stands on the left because the cube's own turn comes first.
        if (c.rx == 0 && c.ry == 0 && c.rz == 0) {
            Add(p.x + t.x, p.y + t.y, p.z + t.z, rx, ry, rz);
        } else {
            AddOriented(p.x + t.x, p.y + t.y, p.z + t.z, Multiply(m, EulerMatrix(c.rx, c.ry, c.rz)));
        }
    }
}

void Sculpture::AddLine(Vec3 a, Vec3 b, int count, bool withEnds) {
    if (count <= 0) return;
    const Vec3 d{b.x - a.x, b.y - a.y, b.z - a.z};
    const Mat3 frame = FrameAlong(d.x == 0 && d.y == 0 && d.z == 0 ? Vec3{1, 0, 0} : d, {0, 1, 0});
    // Five cubes with ends make 4 steps, at k = 0..4; three without ends also make 4 steps, at k =
    // 1..3. A single cube with ends has 0 steps, so the divisor becomes 1 and it sits at a.
    const int steps = withEnds ? count - 1 : count + 1;
    for (int i = 0; i < count; ++i) {
        const int64_t k = withEnds ? i : i + 1;
        const int64_t den = steps == 0 ? 1 : steps;
        AddOriented(a.x + RDiv(d.x * k, den), a.y + RDiv(d.y * k, den), a.z + RDiv(d.z * k, den), frame);
    }
}

PolylinePath::PolylinePath(const std::vector<Vec3>& points, bool closed) : points_(points) {
    if (closed && !points_.empty()) points_.push_back(points_.front());
    // starts_[i] is the arc length at points_[i]; the leading 0 makes Total work even with no
    // points.
    starts_.push_back(0);
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        const Vec3& a = points_[i];
        const Vec3& b = points_[i + 1];
        starts_.push_back(starts_.back() + Length(b.x - a.x, b.y - a.y, b.z - a.z));
    }
}

CurvePoint PolylinePath::At(int64_t s) const {
    if (points_.size() < 2) return {points_.empty() ? Vec3{} : points_[0], {1, 0, 0}};
    std::size_t i = 0;
    while (i + 2 < points_.size() && starts_[i + 1] < s) ++i;
    // With starts_ 0, 300, 700 and s = 500, segment 1 is chosen and into / len is 200 / 400.
    const Vec3& a = points_[i];
    const Vec3& b = points_[i + 1];
    const int64_t len = starts_[i + 1] - starts_[i] == 0 ? 1 : starts_[i + 1] - starts_[i];
    int64_t into = s - starts_[i];
    if (into < 0) into = 0;
    if (into > len) into = len;
    const Vec3 d{b.x - a.x, b.y - a.y, b.z - a.z};
    return {{a.x + RDiv(d.x * into, len), a.y + RDiv(d.y * into, len), a.z + RDiv(d.z * into, len)}, d};
}

int64_t PolylineLength(const std::vector<Vec3>& poly, bool closed) {
    int64_t total = 0;
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i) {
        const Vec3& a = poly[i];
        const Vec3& b = poly[(i + 1) % n];
        total += Length(b.x - a.x, b.y - a.y, b.z - a.z);
    }
    return total;
}

std::vector<CurvePoint> Resample(const std::vector<Vec3>& poly, bool closed, int count, int64_t* spacing) {
    std::vector<CurvePoint> out;
    const std::size_t n = poly.size();
    if (n < 2 || count <= 0) return out;
    const std::size_t segs = closed ? n : n - 1;
    std::vector<int64_t> lens(segs);
    int64_t total = 0;
    for (std::size_t i = 0; i < segs; ++i) {
        const Vec3& a = poly[i];
        const Vec3& b = poly[(i + 1) % n];
        lens[i] = Length(b.x - a.x, b.y - a.y, b.z - a.z);
        total += lens[i];
    }
    const int64_t intervals = closed ? count : (count > 1 ? count - 1 : 1);
    if (spacing != nullptr) *spacing = RDiv(total, intervals * 100);
    std::size_t seg = 0;
    int64_t segStart = 0;
    for (int i = 0; i < count; ++i) {
        // Measured from the start each time, so rounding does not add up along the curve. The
        // value never decreases, so seg only has to move forward.
        const int64_t at = RDiv(total * i, intervals);
        while (seg + 1 < segs && segStart + lens[seg] < at) {
            segStart += lens[seg];
            ++seg;
        }
        const Vec3& a = poly[seg];
        const Vec3& b = poly[(seg + 1) % n];
        const int64_t len = lens[seg] == 0 ? 1 : lens[seg];
        int64_t into = at - segStart;
        if (into > len) into = len;
        const Vec3 d{b.x - a.x, b.y - a.y, b.z - a.z};
        out.push_back({{a.x + RDiv(d.x * into, len), a.y + RDiv(d.y * into, len), a.z + RDiv(d.z * into, len)}, d});
    }
    return out;
}

int RingCount(int64_t r, int64_t pitch, Turn elevation) {
    // Cubes turned with the ring touch first at their inner corners: (r - reach) * tan(pi / m)
    // must leave half a pitch; a tilted cube reaches further inward.
    const int64_t c = Cos(elevation) < 0 ? -Cos(elevation) : Cos(elevation);
    const int64_t sn = Sin(elevation) < 0 ? -Sin(elevation) : Sin(elevation);
    const int64_t reach = MulQ(kHalfEdge, c + sn > kOne * 14 / 10 ? kOne * 14 / 10 : c + sn);
    const int64_t inner = r - (reach < kHalfEdge ? kHalfEdge : reach);
    if (inner <= 0 || 2 * r < pitch) return 1;
    // Starts from circumference / pitch and counts down until the chord test holds. For r = 100,
    // pitch = 40 and elevation 0, inner is 83 and m starts at 15; 2 * inner * tan(180 / m) is 35.3
    // for 15, 37.9 for 14 and 40.9 for 13, so 13 is returned.
    int m = static_cast<int>((r * 2 * 314159) / (100000 * pitch));
    while (m > 2) {
        const Turn t = TurnOf(1, 2 * m);
        if (2 * inner * Sin(t) >= pitch * Cos(t)) break;
        --m;
    }
    if (m == 2 && r < pitch) m = 1;
    return m;
}

int64_t RingRadius(int count, int64_t pitch) {
    if (count < 2) return 0;
    const Turn t = TurnOf(1, 2 * count);
    // Solves RingCount's test for the radius at elevation 0, then adds the half edge back: 8 cubes
    // at pitch 40 give 17 + 48 = 65.
    return kHalfEdge + RDiv(pitch * Cos(t), 2 * Sin(t));
}

}  // namespace levelgen
