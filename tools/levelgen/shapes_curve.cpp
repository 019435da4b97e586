// Shapes that follow curves: spirals and helices, outlines such as hearts and stars, knots and
// twisted bands.
//
// Index:
//   outlines
//   outline walls
//   outline shapes
//   spirals, helices, knots and bands
#include <algorithm>
#include <cstddef>
#include <vector>

#include "families.h"
#include "layout_check.h"

namespace levelgen {
// [SECTION] outlines
namespace {

// Turn step that moves a point on radius r by `chord` (hundredths) along its circle.
Turn StepFor(int64_t r, int64_t chord) {
    if (2 * r <= chord) return kHalfTurn;
    // chord = 2 r sin(step / 2)
    Turn lo = 0, hi = kHalfTurn;
    while (hi - lo > 4096) {
        const Turn mid = lo + (hi - lo) / 2;
        if (2 * MulQ(r, Sin(mid / 2)) < chord)
            lo = mid;
        else
            hi = mid;
    }
    return hi;
}

// A closed outline in the upright plane, in thousandths of its unit size; t is a turn.
using Outline = Vec3 (*)(Turn t);

Vec3 HeartPoint(Turn t) {
    const int64_t s = Sin(t);
    const int64_t x = MulQ(MulQ(MulQ(16000, s), s), s);
    const int64_t y = MulQ(13000, Cos(t)) - MulQ(5000, Cos(2 * t)) - MulQ(2000, Cos(3 * t)) - MulQ(1000, Cos(4 * t));
    return {x, y, 0};
}

Vec3 StarPoint(Turn t) {
    // Ten corners, alternately far and near; straight edges between them.
    const uint64_t scaled = static_cast<uint64_t>(t) * 10;
    const int corner = static_cast<int>(scaled >> 32);
    const int64_t frac = static_cast<int64_t>((scaled & 0xFFFFFFFFu) >> 2);  // Q30
    auto at = [](int c) {
        const int64_t r = c % 2 == 0 ? 16000 : 6800;
        const Turn a = kQuarterTurn + TurnOf(c, 10);
        return Vec3{MulQ(r, Cos(a)), MulQ(r, Sin(a)), 0};
    };
    const Vec3 a = at(corner), b = at(corner + 1);
    return {a.x + MulQ(b.x - a.x, frac), a.y + MulQ(b.y - a.y, frac), 0};
}

Vec3 FlowerPoint(Turn t) {
    // Five petals, one at the top.
    const int64_t r = 12000 + MulQ(4000, Cos(5 * t));
    const Turn a = t + kQuarterTurn;
    return {MulQ(r, Cos(a)), MulQ(r, Sin(a)), 0};
}

Vec3 DropPoint(Turn t) {
    // A raindrop: round below, pointed above.
    const Turn u = t + kHalfTurn;  // start at the point
    const int64_t s = Sin(u / 2);
    const int64_t r = MulQ(14000, MulQ(s, s)) + 2000;
    return {MulQ(r, Sin(u)), -MulQ(r, Cos(u)), 0};
}

std::vector<Vec3> SampleOutline(Outline f, int64_t scale) {
    // scale: hundredths per thousand outline units; points in ten-thousandths.
    std::vector<Vec3> pts;
    constexpr int kSamples = 360;
    for (int i = 0; i < kSamples; ++i) {
        const Vec3 p = f(TurnOf(i, kSamples));
        pts.push_back({RDiv(p.x * scale, 10), RDiv(p.y * scale, 10), 0});
    }
    return pts;
}

// The outlines are mirror images left and right of x = 0, from the top (t = 0) down to the
// bottom (half a turn). One side is walked, each point at least `pitch` after the last and moved on
// until its cube (upright, turned with the curve) clears the two before it and their mirror
// images; the other side is its mirror, so the loop holds the top, the bottom and the pairs.
std::vector<CurvePoint> WalkOutline(Outline f, int64_t scale, int64_t pitch) {
    std::vector<Vec3> side;
    const std::vector<Vec3> loop = SampleOutline(f, scale);
    for (std::size_t i = 0; i <= loop.size() / 2; ++i) side.push_back(loop[i % loop.size()]);
    const PolylinePath path(side, false);
    const int64_t total = path.Total();
    auto cubesAt = [](const CurvePoint& c) {
        Sculpture two;
        two.AddInPlane(RDiv(c.p.x, 100), RDiv(c.p.y, 100), 0, 0, Atan2(c.tangent.y, c.tangent.x));
        two.AddInPlane(-RDiv(c.p.x, 100), RDiv(c.p.y, 100), 0, 0, Atan2(c.tangent.y, -c.tangent.x));
        return two.cubes;
    };
    std::vector<CurvePoint> pts{path.At(0)};
    std::vector<std::vector<Cube>> cubes{cubesAt(pts[0])};
    cubes[0].pop_back();  // the top stands on the mirror line
    auto clear = [&](const std::vector<Cube>& c) {
        const std::size_t n = cubes.size();
        if (c.size() == 2 && AnyIntersection({c[0]}, {c[1]})) return false;
        return !AnyIntersection(c, cubes[n - 1]) && (n < 2 || !AnyIntersection(c, cubes[n - 2]));
    };
    int64_t at = 0;
    for (;;) {
        bool placed = false;
        for (int64_t s = at + pitch * 100; s < total - pitch * 100; s += 100) {
            const CurvePoint c = path.At(s);
            std::vector<Cube> pair = cubesAt(c);
            if (!clear(pair)) continue;
            pts.push_back(c);
            cubes.push_back(pair);
            at = s;
            placed = true;
            break;
        }
        if (!placed) break;
    }
    // The bottom point closes the loop; side points give way to it if they must.
    for (;;) {
        CurvePoint bottom = path.At(total);
        std::vector<Cube> one = cubesAt(bottom);
        one.pop_back();
        if (clear(one)) {
            pts.push_back(bottom);
            break;
        }
        if (pts.size() <= 2) return {};
        pts.pop_back();
        cubes.pop_back();
    }
    std::vector<CurvePoint> out = pts;
    for (std::size_t i = pts.size() - 2; i >= 1; --i) {
        out.push_back({{-pts[i].p.x, pts[i].p.y, 0}, {-pts[i].tangent.x, pts[i].tangent.y, 0}});
    }
    return out;
}

// Walked outline of exactly count points, found by growing the scale from the even spacing.
std::vector<CurvePoint> OutlineOf(Outline f, int count, int64_t pitch) {
    const int64_t unit = PolylineLength(SampleOutline(f, 100), true);  // ten-thousandths at scale 100
    // Counts come in pairs and sometimes skip one; a slightly wider pitch lands elsewhere.
    for (int64_t p = pitch; p <= pitch + 3; ++p) {
        const int64_t even = RDiv(static_cast<int64_t>(count) * p * 100 * 100, unit);
        for (int64_t scale = even; scale <= even * 14 / 10; scale += std::max<int64_t>(1, even / 300)) {
            std::vector<CurvePoint> pts = WalkOutline(f, scale, p);
            if (static_cast<int>(pts.size()) == count) return pts;
            if (static_cast<int>(pts.size()) > count) break;
        }
    }
    return {};
}

// The outline in the plane of `yaw`, moved out by `offset` along that plane, by `z` across it
// and up by `lift`.
void AddOutline(Sculpture& s, const std::vector<CurvePoint>& pts, Turn yaw, int64_t offset, int64_t z,
                int64_t lift = 0) {
    const int64_t c = Cos(yaw), sn = Sin(yaw);
    for (const CurvePoint& p : pts) {
        const int64_t u = RDiv(p.p.x, 100) + offset;
        const int64_t y = RDiv(p.p.y, 100) + lift;
        // u runs along (cos yaw, 0, -sin yaw), z along (sin yaw, 0, cos yaw).
        s.AddInPlane(MulQ(u, c) + MulQ(z, sn), y, -MulQ(u, sn) + MulQ(z, c), yaw, Atan2(p.tangent.y, p.tangent.x));
    }
}

// [SECTION] outline walls
// The outline laid flat as a low wall of `rows`.
void AddOutlineWall(Sculpture& s, const std::vector<CurvePoint>& pts, int rows) {
    for (int r = 0; r < rows; ++r) {
        for (const CurvePoint& p : pts) {
            s.AddFacing(RDiv(p.p.x, 100), r * 40, RDiv(p.p.y, 100), Atan2(p.tangent.y, p.tangent.x) + kQuarterTurn);
        }
    }
}

// Middle of the outline's height, hundredths.
int64_t MidHeight(const std::vector<CurvePoint>& pts) {
    int64_t lo = 0, hi = 0;
    for (const CurvePoint& p : pts) {
        lo = std::min(lo, p.p.y);
        hi = std::max(hi, p.p.y);
    }
    return RDiv(lo + hi, 200);
}

int64_t HalfWidth(const std::vector<CurvePoint>& pts) {
    int64_t w = 0;
    for (const CurvePoint& p : pts) w = std::max(w, p.p.x < 0 ? -p.p.x : p.p.x);
    return RDiv(w, 100);
}

Sculpture MakeOutline(int n, Rng& rng, Outline f) {
    const int64_t pitch = rng.Range(39, 44);
    Sculpture s;
    switch (rng.Below(5)) {
        case 0:  // one outline
            AddOutline(s, OutlineOf(f, n, pitch), 0, 0, 0);
            break;
        case 1: {  // two outlines back to back, a thick slab
            const std::vector<CurvePoint> pts = OutlineOf(f, n / 2, pitch);
            AddOutline(s, pts, 0, 0, -21);
            AddOutline(s, pts, 0, 0, 21);
            break;
        }
        case 2: {  // outlines inside one another
            const int ratio = static_cast<int>(rng.Range(50, 64));
            const int outer = static_cast<int>(RDiv(static_cast<int64_t>(n) * 50, 100 + ratio)) * 2;
            if (n - outer < 8) return {};
            const std::vector<CurvePoint> big = OutlineOf(f, outer, pitch), small = OutlineOf(f, n - outer, pitch);
            AddOutline(s, big, 0, 0, 0);
            AddOutline(s, small, 0, 0, 0, MidHeight(big) - MidHeight(small));  // centred in the big one
            break;
        }
        case 3: {  // three outlines standing round the middle like petals
            if (n % 3 != 0) return {};
            const std::vector<CurvePoint> pts = OutlineOf(f, n / 3, pitch);
            const int64_t off = HalfWidth(pts) + 30;
            const Turn start = TurnOf(rng.Below(12), 36);
            for (int k = 0; k < 3; ++k) AddOutline(s, pts, start + TurnOf(k, 3), off, 0);
            break;
        }
        default: {  // laid on the ground as a low wall
            const int rows = static_cast<int>(rng.Range(2, 4));
            if (n % rows != 0) return {};
            AddOutlineWall(s, OutlineOf(f, n / rows, pitch), rows);
            break;
        }
    }
    return s;
}

}  // namespace

// [SECTION] outline shapes
Sculpture MakeHeart(int n, Rng& rng) {
    return MakeOutline(n, rng, HeartPoint);
}
Sculpture MakeStar(int n, Rng& rng) {
    return MakeOutline(n, rng, StarPoint);
}
Sculpture MakeFlower(int n, Rng& rng) {
    return MakeOutline(n, rng, FlowerPoint);
}
Sculpture MakeDrop(int n, Rng& rng) {
    return MakeOutline(n, rng, DropPoint);
}

// [SECTION] spirals, helices, knots and bands
Sculpture MakeSpiralStair(int n, Rng& rng) {
    // A newel post with one bar of steps per storey, each turned a little further.
    const int64_t rise = rng.Range(39, 42);
    const int width = static_cast<int>(rng.Range(2, 4));
    const bool both = rng.Chance(40);
    const int perStep = both ? 2 * width : width;
    const int turn = static_cast<int>(rng.Range(20, 40)) * 10 * (rng.Chance(50) ? 1 : -1);
    const int64_t r0 = rng.Range(43, 47);
    for (int post = 6; post <= 18; ++post) {
        for (int skip = 0; skip <= 3; ++skip) {
            const int steps = post - skip;
            if (steps < 4 || post + steps * perStep != n) continue;
            Sculpture s;
            for (int i = 0; i < post; ++i) s.Add(0, i * rise, 0);
            const int start = static_cast<int>(rng.Range(0, skip));
            for (int k = 0; k < steps; ++k) {
                const Turn az = TurnFromTenths(static_cast<int64_t>(turn) * k);
                for (int side = 0; side < (both ? 2 : 1); ++side) {
                    const Turn a = az + (side == 1 ? kHalfTurn : 0);
                    for (int j = 0; j < width; ++j) {
                        const int64_t r = r0 + j * 40;
                        s.AddFacing(MulQ(r, Cos(a)), (start + k) * rise, MulQ(r, Sin(a)), a + kQuarterTurn);
                    }
                }
            }
            return s;
        }
    }
    return {};
}

Sculpture MakeDoubleHelix(int n, Rng& rng) {
    const int64_t radius = rng.Range(70, 150);
    const int64_t pitch = 42;
    const int every = static_cast<int>(rng.Range(2, 4));
    const int rung = static_cast<int>((2 * radius - 2 * pitch) / pitch) + 1;  // cubes between the strands
    for (int levels = 8; levels <= 40; ++levels) {
        const int rungs = (levels + every - 1) / every;
        if (2 * levels + rungs * rung != n) continue;
        const int64_t v = std::min<int64_t>(RDiv(690, levels - 1), 40);
        if (v * every < 40) continue;
        const int64_t chord = v >= pitch ? 30 : ISqrt(pitch * pitch - v * v);
        const Turn step = StepFor(radius, std::max<int64_t>(chord, 30));
        Sculpture s;
        for (int i = 0; i < levels; ++i) {
            const Turn a = static_cast<Turn>(step * static_cast<Turn>(i));
            const int64_t y = i * v;
            for (int side = 0; side < 2; ++side) {
                const Turn b = a + (side == 1 ? kHalfTurn : 0);
                s.AddFacing(MulQ(radius, Cos(b)), y, MulQ(radius, Sin(b)), b);
            }
            if (i % every != 0) continue;
            for (int j = 0; j < rung; ++j) {
                const int64_t r = RDiv((2 * j - (rung - 1)) * (2 * radius - 2 * pitch), 2 * (rung > 1 ? rung - 1 : 1));
                s.AddFacing(MulQ(r, Cos(a)), y, MulQ(r, Sin(a)), a + kQuarterTurn);
            }
        }
        return s;
    }
    return {};
}

Sculpture MakeRope(int n, Rng& rng) {
    // Strands wound round one axis; the radius may widen (a whirlwind) or narrow (a shell).
    const int strands = static_cast<int>(rng.Range(3, 5));
    const int64_t r0 = rng.Range(55, 140);
    const int taper = static_cast<int>(rng.Pick(std::vector<int>{100, 100, 180, 250, 55}));
    const int64_t pitch = rng.Range(40, 44);
    const bool core = rng.Chance(50);
    for (int levels = 6; levels <= 40; ++levels) {
        const int64_t v = std::min<int64_t>(RDiv(690, levels - 1), 40);
        const int coreCount = core ? static_cast<int>(((levels - 1) * v) / 40) + 1 : 0;
        if (strands * levels + coreCount != n) continue;
        const int64_t chord = v >= pitch ? 30 : ISqrt(pitch * pitch - v * v);
        Sculpture s;
        Turn a = 0;
        for (int i = 0; i < levels; ++i) {
            const int64_t r = r0 + RDiv(r0 * (taper - 100) * i, 100 * (levels - 1));
            for (int k = 0; k < strands; ++k) {
                const Turn b = a + TurnOf(k, strands);
                s.AddFacing(MulQ(r, Cos(b)), i * v, MulQ(r, Sin(b)), b);
            }
            a += StepFor(r, std::max<int64_t>(chord, 30));
        }
        for (int i = 0; i < coreCount; ++i) s.Add(0, i * 40, 0);
        return s;
    }
    return {};
}

Sculpture MakeKnot(int n, Rng& rng) {
    struct Kind {
        int p, q;
    };
    const Kind k = rng.Pick(std::vector<Kind>{{2, 3}, {3, 2}, {2, 5}, {3, 4}, {2, 3}});
    const int64_t ratio = rng.Range(30, 45);  // tube radius per 100 of ring radius
    const bool upright = rng.Chance(50);
    const int64_t pitch = rng.Range(40, 45);
    auto sample = [&](int64_t ring) {
        std::vector<Vec3> pts;
        const int64_t tube = RDiv(ring * ratio, 100);
        for (int i = 0; i < 720; ++i) {
            const Turn t = TurnOf(i, 720);
            const int64_t w = ring + MulQ(tube, Cos(static_cast<Turn>(t * static_cast<Turn>(k.q))));
            const int64_t h = MulQ(tube, Sin(static_cast<Turn>(t * static_cast<Turn>(k.q))));
            const Turn phi = static_cast<Turn>(t * static_cast<Turn>(k.p));
            const int64_t x = MulQ(w, Cos(phi)), y = MulQ(w, Sin(phi));
            pts.push_back(upright ? Vec3{x * 100, y * 100, h * 100} : Vec3{x * 100, h * 100, y * 100});
        }
        return pts;
    };
    const int64_t unit = PolylineLength(sample(100), true);
    const int64_t ring = RDiv(static_cast<int64_t>(n) * pitch * 100 * 100, unit);
    Sculpture s;
    for (const CurvePoint& c : Resample(sample(ring), true, n)) {
        // Each cube runs along the strand and stays level with the knot's ring.
        const Vec3 up = upright ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
        s.AddOriented(RDiv(c.p.x, 100), RDiv(c.p.y, 100), RDiv(c.p.z, 100), FrameAlong(c.tangent, up));
    }
    return s;
}

Sculpture MakeTwistedBand(int n, Rng& rng) {
    // A band of `across` cubes carried round a ring while it turns: one half turn is a Moebius band.
    std::vector<int> widths;
    for (int w = 2; w <= 4; ++w) {
        if (n % w == 0 && n / w >= 14) widths.push_back(w);
    }
    if (widths.empty()) return {};
    const int across = rng.Pick(widths);
    const int around = n / across;
    const int halfTurns = static_cast<int>(rng.Pick(std::vector<int>{1, 1, 2, 3}));
    const int64_t acrossPitch = 41;
    const int64_t halfBand = (across - 1) * acrossPitch / 2;
    const int64_t radius = RingRadius(around, rng.Range(40, 44)) + halfBand;
    const int tilt = static_cast<int>(rng.Range(0, 25)) * 10;
    Sculpture band;
    for (int i = 0; i < around; ++i) {
        const Turn phi = TurnOf(i, around);
        const Turn tau = TurnOf(static_cast<int64_t>(i) * halfTurns, 2 * around);
        for (int j = 0; j < across; ++j) {
            const int64_t o = RDiv((2 * j - (across - 1)) * acrossPitch, 2);
            const int64_t w = radius + MulQ(o, Cos(tau));
            band.AddInPlane(MulQ(w, Cos(phi)), MulQ(o, Sin(tau)), MulQ(w, Sin(phi)), static_cast<Turn>(0u - phi), tau);
        }
    }
    Sculpture s;
    s.Append(band, tilt, 0, 0, {0, 0, 0});
    return s;
}

}  // namespace levelgen
