// Frames and rings: polyhedron edges, crosses, wheels, linked rings and gyroscopes.
//
// Index:
//   solids and rings
//   shapes
#include <algorithm>
#include <cstddef>
#include <vector>

#include "families.h"

namespace levelgen {
// [SECTION] solids and rings
namespace {

// Each edge is a pair of indices into `vertices`. Frame multiplies the coordinates by edge / 1000,
// so the builders below size their solids to an edge length of about 1000; a solid of another size
// would space its cubes wrongly.
struct Solid {
    std::vector<Vec3> vertices;  // unit coordinates, thousandths
    std::vector<std::pair<int, int>> edges;
};

Solid Cube3() {
    Solid s;
    // Bits 0, 1 and 2 of the index choose the sign of x, y and z, so two corners share an edge
    // exactly when their indices differ in one bit.
    for (int i = 0; i < 8; ++i) s.vertices.push_back({i & 1 ? 500 : -500, i & 2 ? 500 : -500, i & 4 ? 500 : -500});
    for (int i = 0; i < 8; ++i) {
        for (int b = 1; b < 8; b <<= 1) {
            // Taking only clear bits lists each edge once, from its lower index: corner 5 (binary
            // 101) adds just 5-7. Eight corners with three bits, halved, give 12 edges.
            if ((i & b) == 0) s.edges.push_back({i, i | b});
        }
    }
    return s;
}

Solid Octahedron() {
    Solid s;
    // At 707 from the centre, neighbouring vertices are 707 * sqrt(2), about 1000, apart. Opposite
    // vertices sit next to each other in the list, and the edge loop relies on that order.
    s.vertices = {{707, 0, 0}, {-707, 0, 0}, {0, 707, 0}, {0, -707, 0}, {0, 0, 707}, {0, 0, -707}};
    for (int a = 0; a < 6; ++a) {
        for (int b = a + 1; b < 6; ++b) {
            // Halving the index gives the axis, so this skips the three opposite pairs, which are
            // diagonals and not edges: 15 pairs less 3 leave 12.
            if (a / 2 != b / 2) s.edges.push_back({a, b});
        }
    }
    return s;
}

Solid SquarePyramid() {
    Solid s;
    // The apex height of 707 makes the slanted edges as long as the base edges: sqrt(500^2 + 500^2
    // + 707^2) is about 1000.
    s.vertices = {{500, 0, 500}, {-500, 0, 500}, {-500, 0, -500}, {500, 0, -500}, {0, 707, 0}};
    s.edges = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 4}, {1, 4}, {2, 4}, {3, 4}};
    return s;
}

Solid Tetrahedron() {
    // Standing on a face; edge length 1000.
    Solid s;
    // The base triangle is centred on the y axis, so turning the solid about y keeps it in place.
    // The apex at 816 is sqrt(577^2 + 816^2), about 1000, from each base vertex.
    s.vertices = {{577, 0, 0}, {-289, 0, 500}, {-289, 0, -500}, {0, 816, 0}};
    s.edges = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 3}};
    return s;
}

// `along` cubes on every edge, the first `gap` from each end, and a cube on every vertex if asked.
Sculpture Frame(const Solid& solid, int64_t edge, int along, int64_t gap, bool corners = true) {
    Sculpture s;
    std::vector<Vec3> v;
    for (const Vec3& p : solid.vertices)
        v.push_back({RDiv(p.x * edge, 1000), RDiv(p.y * edge, 1000), RDiv(p.z * edge, 1000)});
    if (corners) {
        for (const Vec3& p : v) s.Add(p.x, p.y, p.z);
    }
    for (const auto& [a, b] : solid.edges) {
        const Vec3 d{v[static_cast<std::size_t>(b)].x - v[static_cast<std::size_t>(a)].x,
                     v[static_cast<std::size_t>(b)].y - v[static_cast<std::size_t>(a)].y,
                     v[static_cast<std::size_t>(b)].z - v[static_cast<std::size_t>(a)].z};
        // Used as a divisor below, so both ends of an edge must still be apart after scaling;
        // `edge` must not be zero.
        const int64_t len = Length(d.x, d.y, d.z);
        const Vec3 from{v[static_cast<std::size_t>(a)].x + RDiv(d.x * gap, len),
                        v[static_cast<std::size_t>(a)].y + RDiv(d.y * gap, len),
                        v[static_cast<std::size_t>(a)].z + RDiv(d.z * gap, len)};
        const Vec3 to{v[static_cast<std::size_t>(b)].x - RDiv(d.x * gap, len),
                      v[static_cast<std::size_t>(b)].y - RDiv(d.y * gap, len),
                      v[static_cast<std::size_t>(b)].z - RDiv(d.z * gap, len)};
        // Two zero components mean the edge runs parallel to an axis. Its cubes then need no
        // turning and are placed with plain Add; other edges go through AddLine.
        const bool square = (d.x == 0) + (d.y == 0) + (d.z == 0) == 2;
        if (square) {
            for (int i = 0; i < along; ++i) {
                // With a single cube the divisor would be zero, so it goes at `from`.
                // MakePolyFrame passes edge = 2 * gap in that case, which makes `from` and `to`
                // the same midpoint.
                const int64_t k = along > 1 ? i : 0, den = along > 1 ? along - 1 : 1;
                s.Add(from.x + RDiv((to.x - from.x) * k, den), from.y + RDiv((to.y - from.y) * k, den),
                      from.z + RDiv((to.z - from.z) * k, den));
            }
        } else {
            s.AddLine(from, to, along);
        }
    }
    return s;
}

// The ring is built upright around the origin, each cube turned by its own angle to follow the
// circle, and only then turned by rx, ry and rz (tenths of a degree) and moved to `centre` as one
// piece.
void AddRing(Sculpture& s, int count, int64_t radius, Turn phase, int rx, int ry, int rz, Vec3 centre) {
    Sculpture ring;
    for (int i = 0; i < count; ++i) {
        const Turn a = phase + TurnOf(i, count);
        ring.AddInPlane(MulQ(radius, Cos(a)), MulQ(radius, Sin(a)), 0, 0, a);
    }
    s.Append(ring, rx, ry, rz, centre);
}

}  // namespace

// [SECTION] shapes
Sculpture MakePolyFrame(int n, Rng& rng) {
    const int64_t pitch = rng.Range(40, 43);
    const int kind = static_cast<int>(rng.Below(4));
    const Solid solid = kind == 0 ? Cube3() : kind == 1 ? Octahedron() : kind == 2 ? SquarePyramid() : Tetrahedron();
    // Slanted edges meet at sharp angles, so those frames leave their corners open.
    const int64_t gap = kind == 0 ? pitch : rng.Range(55, 62);
    // Corner cubes count only for the cube, matching the `corners` argument passed to Frame below.
    // If the two disagreed, the result would not have n cubes.
    const int v = kind == 0 ? 8 : 0, e = static_cast<int>(solid.edges.size());
    // Octahedra and cubes may stand on a corner on top of a short post.
    const bool onCorner = (kind == 0 && rng.Chance(60)) || kind == 1;
    // The first match wins, so the fewest cubes per edge are preferred. A cube frame with n = 32
    // gives 8 + 12 * 2 with no post; with n = 26 it needs along = 1 and a post of 6, which only a
    // cube on its corner may have.
    for (int along = 1; along <= 12; ++along) {
        for (int post = 0; post <= (onCorner ? 6 : 0); post += 2) {
            if (v + e * along + post != n) continue;
            // Leaves exactly (along - 1) * pitch between the two gaps. With gap and pitch 40 and
            // along = 3 the edge is 160 and the cubes sit at 40, 80 and 120.
            const int64_t edge = 2 * gap + (along - 1) * pitch;
            Sculpture frame = Frame(solid, edge, along, gap, kind == 0);
            Sculpture s;
            const int spin = static_cast<int>(rng.Range(0, 89)) * 10;
            if (kind == 0 && onCorner) {
                // 45 degrees about z together with 324.7 about x, which is 35.3 degrees backwards,
                // brings a body diagonal of the cube upright: atan(1 / sqrt(2)) is 35.3 degrees.
                s.Append(frame, 3247, spin, 450, {0, 0, 0});
            } else {
                s.Append(frame, 0, spin, 0, {0, 0, 0});
            }
            // The post hangs down from the lowest cube centre of the turned frame, so that height
            // is found after the turn and before any post cube is added.
            int64_t low = 1 << 30;
            for (const Cube& c : s.cubes) low = std::min(low, c.y);
            for (int i = 0; i < post; ++i) s.Add(0, low - 50 - i * 40, 0);
            return s;
        }
    }
    return {};
}

Sculpture MakeNestedCubes(int n, Rng& rng) {
    const int64_t pitch = rng.Range(40, 42);
    for (int outer = 4; outer <= 10; ++outer) {
        for (int inner = 2; inner <= outer - 3; ++inner) {
            // A cube frame with k cubes per edge has 8 corners and 12 * (k - 2) others; outer 5
            // and inner 2 give 44 + 8 = 52. The sum depends only on outer + inner, so the smallest
            // outer that still leaves a difference of 3 is used.
            const int count = 8 + 12 * (outer - 2) + 8 + 12 * (inner - 2);
            if (count != n) continue;
            // A 45 degree turn widens the inner cube by 1.414, so it is allowed only while that
            // width stays below the outer side less three pitches. Outer 7 with inner 3 passes
            // (2828 < 3000), outer 6 with inner 3 does not (2828 < 2000 fails).
            const bool turned = rng.Chance(50) && (inner - 1) * 1414 < ((outer - 1) - 3) * 1000;
            Sculpture s;
            s.Append(Frame(Cube3(), (outer - 1) * pitch, outer - 2, pitch), {0, 0, 0});
            s.Append(Frame(Cube3(), (inner - 1) * pitch, inner - 2, pitch), 0, turned ? 450 : 0, 0, {0, 0, 0});
            Sculpture out;
            out.Append(s, 0, static_cast<int>(rng.Range(0, 89)) * 10, 0, {0, 0, 0});
            return out;
        }
    }
    return {};
}

Sculpture MakeCelticCross(int n, Rng& rng) {
    const int64_t pitch = rng.Range(39, 42);
    // How many ring cubes survive is known only once a cross is built, so candidates are built in
    // full, those with n cubes are kept, and one is picked at the end.
    std::vector<Sculpture> fits;
    const int depth = static_cast<int>(rng.Range(1, 2));
    for (int below = 3; below <= 10; ++below) {
        for (int above = 1; above <= 4; ++above) {
            for (int arm = 1; arm <= 5; ++arm) {
                if (below + above > 17) continue;
                for (int m = 10; m <= 36; ++m) {
                    const int64_t r = RingRadius(m, 42);
                    // The ring must lie at least two pitches from the crossing and may pass the
                    // last arm cube's centre by at most one pitch less 20.
                    if (r > (arm + 1) * pitch - 20 || r < 2 * pitch) continue;
                    Sculpture one;
                    const int64_t yc = below * pitch;
                    for (int i = 0; i <= below + above; ++i) one.Add(0, i * pitch, 0);
                    for (int i = 1; i <= arm; ++i) {
                        one.Add(-i * pitch, yc, 0);
                        one.Add(i * pitch, yc, 0);
                    }
                    // A copy, because `one` grows in the next loop and ring cubes must be tested
                    // against the bars only, not against each other.
                    const std::vector<Cube> bars = one.cubes;
                    // The ring skips the places where it crosses the bars.
                    for (int i = 0; i < m; ++i) {
                        // Odd half steps start the ring beside the arm and not on it: with m = 12
                        // the first angles are 15, 45 and 75 degrees.
                        const Turn a = TurnOf(2 * i + 1, 2 * m);
                        const int64_t x = MulQ(r, Cos(a)), y = yc + MulQ(r, Sin(a));
                        bool clear = true;
                        for (const Cube& b : bars) {
                            const int64_t dx = b.x - x, dy = b.y - y;
                            // Compares squared distances between centres; a ring cube nearer than
                            // 50 to a bar cube is left out.
                            if (dx * dx + dy * dy < 50 * 50) clear = false;
                        }
                        if (clear) one.AddInPlane(x, y, 0, 0, a);
                    }
                    Sculpture s;
                    // A double cross is two copies 42 apart, centred on z = 0.
                    for (int d = 0; d < depth; ++d) s.Append(one, {0, 0, depth == 1 ? 0 : (d == 0 ? -21 : 21)});
                    if (s.Count() == n) fits.push_back(s);
                }
            }
        }
    }
    if (fits.empty()) return {};
    return rng.Pick(fits);
}

Sculpture MakeCandelabra(int n, Rng& rng) {
    const int64_t pitch = rng.Range(39, 42);
    const int arms = static_cast<int>(rng.Pick(std::vector<int>{3, 4, 4, 5, 6}));
    const Turn spin = TurnOf(rng.Below(8), 8 * arms);
    for (int post = 4; post <= 16; ++post) {
        for (int reach = 2; reach <= 6; ++reach) {
            for (int candle = 1; candle <= 6; ++candle) {
                for (int tiers = 1; tiers <= 2; ++tiers) {
                    // Holds for both tiers, because the upper one trades an arm cube for a candle
                    // cube. With reach 3 and candle 2, the lower arms use 3 + 2 cubes and the
                    // upper ones 2 + 3.
                    const int perTier = arms * (reach + candle);
                    if (post + tiers * perTier != n) continue;
                    const int armRow = post / 2;
                    // The tiers sit at armRow - 2 and armRow + 2. Candles of at most 3 end at
                    // armRow + 1, just under the upper tier.
                    if (tiers == 2 && (armRow + 2 + candle >= post || candle > 3)) continue;
                    Sculpture s;
                    for (int i = 0; i < post; ++i) s.Add(0, i * pitch, 0);
                    for (int t = 0; t < tiers; ++t) {
                        const int row = armRow - (tiers == 2 ? 2 : 0) + 4 * t;
                        const int len = t == 0 ? reach : std::max(1, reach - 1);
                        for (int k = 0; k < arms; ++k) {
                            // The upper tier is turned by half the angle between arms, so its arms
                            // stand over the gaps of the lower one.
                            const Turn a = spin + TurnOf(k, arms) + (t == 1 ? TurnOf(1, 2 * arms) : 0);
                            for (int j = 1; j <= len; ++j) {
                                s.AddFacing(MulQ(j * pitch, Cos(a)), row * pitch, MulQ(j * pitch, Sin(a)), a);
                            }
                            for (int c = 1; c <= candle + (len < reach ? 1 : 0); ++c) {
                                s.AddFacing(MulQ(len * pitch, Cos(a)), (row + c) * pitch, MulQ(len * pitch, Sin(a)), a);
                            }
                        }
                    }
                    if (s.Count() == n) return s;
                }
            }
        }
    }
    return {};
}

Sculpture MakePinwheel(int n, Rng& rng) {
    // Upright wheels standing round the middle, like the first level's pair.
    const int wheels = static_cast<int>(rng.Range(3, 5));
    const int64_t pitch = rng.Range(40, 46);
    const Turn spin = TurnOf(rng.Below(12), 12 * wheels);
    // The hub post takes up the remainder so that the wheels come out equal: n = 50 with 4 wheels
    // gives a hub of 2 and wheels of 12. The smallest such hub is used, and wheels under 8 cubes
    // are refused.
    for (int hub = 0; hub <= 8; ++hub) {
        const int rest = n - hub;
        if (rest % wheels != 0) continue;
        const int m = rest / wheels;
        if (m < 8) continue;
        const int64_t r = RingRadius(m, pitch);
        const int64_t out = r + 36 + RDiv(24 * kOne, Sin(TurnOf(1, 2 * wheels)) + 1) / 100;
        Sculpture s;
        for (int w = 0; w < wheels; ++w) {
            const Turn yaw = spin + TurnOf(w, wheels);
            // The wheel's plane runs along (cos yaw, 0, -sin yaw); it is pushed out along that line.
            AddRing(s, m, r, TurnOf(1, 4), 0, TenthsFromTurn(yaw), 0, {MulQ(out, Cos(yaw)), r, -MulQ(out, Sin(yaw))});
        }
        for (int i = 0; i < hub; ++i) s.Add(0, i * 40, 0);
        return s;
    }
    return {};
}

Sculpture MakeRingChain(int n, Rng& rng) {
    // Rings in a row, alternately in front and behind, overlapping like links.
    const int64_t pitch = rng.Range(40, 44);
    std::vector<int> counts;
    for (int rings = 2; rings <= 7; ++rings) {
        if (n % rings != 0 || n / rings < 8) continue;
        const int64_t r = RingRadius(n / rings, pitch);
        if ((rings - 1) * RDiv(r * 17, 10) + 2 * r <= 1080 || (rings == 5 && 3 * RDiv(r * 17, 10) + 2 * r <= 1080)) {
            counts.push_back(rings);
        }
    }
    if (counts.empty()) return {};
    const int rings = rng.Pick(counts);
    const int m = n / rings;
    const int64_t r = RingRadius(m, pitch);
    // Centres 1.7 radii apart are closer than two radii, so neighbouring circles cross when seen
    // from the front.
    const int64_t step = RDiv(r * 17, 10);
    const bool olympic = rings == 5 && rng.Chance(70);
    Sculpture s;
    for (int k = 0; k < rings; ++k) {
        int64_t x = 0, y = r;
        if (olympic) {
            // Five rings at half steps, the odd ones low and the even ones 0.9 radii higher. For r
            // = 100 the x values are -170, -85, 0, 85 and 170, with heights 100 and 190.
            x = (k - 2) * step / 2;
            y = k % 2 == 1 ? r : r + RDiv(r * 9, 10);
        } else {
            // The row is centred on x = 0. Rings in the same layer are two steps, 3.4 radii, apart
            // here, so they do not meet.
            x = (2 * k - (rings - 1)) * step / 2;
            y = r + (k % 2 == 1 ? RDiv(r, 3) : 0);
        }
        AddRing(s, m, r, TurnOf(rng.Below(4), 4 * m), 0, 0, 0, {x, y, k % 2 == 0 ? -24 : 24});
    }
    return s;
}

Sculpture MakeGyroscope(int n, Rng& rng) {
    const int64_t pitch = rng.Range(40, 44);
    const int tilt = static_cast<int>(rng.Range(0, 30)) * 10;
    for (int outer = 14; outer <= 40; ++outer) {
        const int64_t r3 = RingRadius(outer, pitch);
        // The radius grows with the cube count, so once one ring is too wide all later ones are
        // too.
        if (2 * r3 > 560) break;
        for (int middle = 8; middle < outer; ++middle) {
            const int64_t r2 = RingRadius(middle, pitch);
            if (r3 - r2 < 56) continue;
            for (int inner = 0; inner < middle; ++inner) {
                const int64_t r1 = inner > 0 ? RingRadius(inner, pitch) : 0;
                // Zero means no inner ring; otherwise it needs at least 6 cubes and 56 of room
                // inside the middle ring.
                if (inner > 0 && (inner < 6 || r2 - r1 < 56)) continue;
                for (int post = 1; post <= 3; ++post) {
                    // Drawn again for every candidate that gets this far, so the number of random
                    // draws depends on how long the search runs. The foot has 4 * (base / 2)
                    // cubes: base 4 gives two on each of four arms, 8 in all.
                    const int base = 2 * static_cast<int>(rng.Range(0, 2));
                    if (outer + middle + inner + post + 4 * base / 2 != n) continue;
                    Sculpture s;
                    // Puts the bottom of the outer ring 40 above the top post cube, whose centre
                    // is at (post - 1) * 40.
                    const int64_t cy = post * 40 + r3;
                    AddRing(s, outer, r3, TurnOf(1, 4), 0, 0, 0, {0, cy, 0});
                    // A quarter turn about y sets this ring across the outer one; the inner ring's
                    // quarter turn about x lays it flat, so the three share a centre but not a
                    // plane.
                    AddRing(s, middle, r2, 0, 0, 900, 0, {0, cy, 0});
                    if (inner > 0) AddRing(s, inner, r1, 0, 900, 0, tilt, {0, cy, 0});
                    for (int i = 0; i < post; ++i) s.Add(0, i * 40, 0);
                    for (int i = 1; i <= base / 2; ++i) {
                        s.Add(i * 40, 0, 0);
                        s.Add(-i * 40, 0, 0);
                        s.Add(0, 0, i * 40);
                        s.Add(0, 0, -i * 40);
                    }
                    Sculpture out;
                    out.Append(s, 0, static_cast<int>(rng.Range(0, 35)) * 100, 0, {0, 0, 0});
                    return out;
                }
            }
        }
    }
    return {};
}

Sculpture MakeFerrisWheel(int n, Rng& rng) {
    const int64_t pitch = 42;
    const int spokes = static_cast<int>(rng.Pick(std::vector<int>{5, 6, 8}));
    for (int m = 16; m <= 44; ++m) {
        const int64_t r = RingRadius(m, pitch);
        // The 80 is the largest lift below, so this bounds the height of the wheel for both lifts.
        if (2 * r + 80 > 700) break;
        for (int lift = 1; lift <= 2; ++lift) {
            const int64_t cy = r + lift * 40;
            // For r = 200 this gives (90 / 40) + 1 = 3 cubes, at 80, 120 and 160, leaving 40 to
            // the rim.
            const int along = static_cast<int>((r - 2 * 40 - 30) / 40) + 1;  // spoke cubes from 0.8 out
            if (along < 1) continue;
            // Widening the feet lengthens the legs and so changes their cube count, which gives
            // more values of n a fit.
            for (int64_t spread = 100; spread <= 300; spread += 50) {
                const int64_t leg = Length(spread, cy, 0);
                // Rounded down so that leg cubes are never closer than 42: a leg of 300 leaves 242
                // after the start, which takes 6 cubes about 48 apart. The 58 must match `start`
                // below.
                const int legCount = static_cast<int>((leg - 58) / 42) + 1;
                // The rim, the hub with its two apex cubes, the spokes and four legs.
                const int total = m + 3 + spokes * along + 4 * legCount;
                if (total != n) continue;
                Sculpture s;
                AddRing(s, m, r, TurnOf(1, 2 * m), 0, 0, 0, {0, cy, 0});
                s.Add(0, cy, 0);
                for (int k = 0; k < spokes; ++k) {
                    const Turn a = kQuarterTurn + TurnOf(k, spokes);
                    for (int j = 0; j < along; ++j) {
                        const int64_t d = 80 + j * 40;
                        s.AddInPlane(MulQ(d, Cos(a)), cy + MulQ(d, Sin(a)), 0, 0, a);
                    }
                }
                // A-frames front and back: a cube at each apex, legs starting clear of it.
                for (int side = -1; side <= 1; side += 2) {
                    s.Add(0, cy, side * 42);
                    for (int foot = -1; foot <= 1; foot += 2) {
                        const int64_t start = 58;
                        // The start is moved 58 down the line from the apex to the foot, and the
                        // foot stands at y = 0.
                        s.AddLine({RDiv(foot * spread * start, leg), cy - RDiv(cy * start, leg), side * 42},
                                  {foot * spread, 0, side * 42}, legCount);
                    }
                }
                return s;
            }
        }
    }
    return {};
}

}  // namespace levelgen
