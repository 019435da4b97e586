// Arches and bridges, drawn in the upright plane z = const and faced toward the viewer.
#include <algorithm>
#include <vector>

#include "families.h"

namespace levelgen {
namespace {

// count cubes on the arc of radius r around (cx, cy) from angle `from` to `to` (0 = +x,
// a quarter turn = straight up), ends included, turned with the arc.
void AddArc(Sculpture& s, int64_t cx, int64_t cy, int64_t z, int64_t r, Turn from, Turn to, int count) {
    for (int j = 0; j < count; ++j) {
        // Multiplying by j before dividing puts the last cube exactly on `to`. A single cube sits
        // at `from`. The roll equals the arc angle, so a cube's local x points out from the
        // centre.
        const Turn a = from + static_cast<Turn>(static_cast<int64_t>(to - from) * j / (count > 1 ? count - 1 : 1));
        s.AddInPlane(cx + MulQ(r, Cos(a)), cy + MulQ(r, Sin(a)), z, 0, a);
    }
}

void AddColumn(Sculpture& s, int64_t x, int64_t z, int from, int to, int64_t rise) {
    for (int r = from; r < to; ++r) s.Add(x, r * rise, z);
}

// Places along a straight run of `length`, centred on 0, at about `pitch`.
int RunCount(int64_t length, int64_t pitch) {
    // The 1 counts the cube at the far end. Rounding down keeps the spacing at pitch or more: a
    // length of 410 at pitch 40 gives 11 cubes 41 apart.
    return static_cast<int>(length / pitch) + 1;
}

void AddRun(Sculpture& s, int64_t length, int count, int64_t y, int64_t z) {
    for (int i = 0; i < count; ++i) s.Add(RDiv(length * i, count > 1 ? count - 1 : 1) - length / 2, y, z);
}

}  // namespace

// Tries combinations of arch count, arc size, pier height, deck and depth, builds those within the
// size limits, and picks at random among the ones with exactly n cubes. With no match the result
// is an empty sculpture.
Sculpture MakeArcade(int n, Rng& rng) {
    const int64_t pitch = rng.Range(39, 43);
    const int64_t rise = rng.Range(39, 42);
    std::vector<Sculpture> fits;
    for (int arches = 1; arches <= 4; ++arches) {
        for (int m = 3; m <= 13; ++m) {
            // The arc and its two pier tops share a half circle cut into m + 1 steps. For m = 3
            // the piers stand at 0 and 180 degrees and the arc cubes at 45, 90 and 135, spaced as
            // in a ring of 8.
            const int64_t r = RingRadius(2 * (m + 1), pitch);
            // Inner piers are two columns wide so that neighbouring arches rise apart.
            const int64_t bay = 2 * r + pitch;
            // At pitch 40 and m = 3, r is 65, so bay is 170 and two arches span 300. Columns then
            // stand at -150, -20, 20 and 150, the middle pair one pitch apart.
            const int64_t width = bay * arches - pitch;
            if (width > 1080) continue;
            for (int h = 1; h <= 9; ++h) {
                const int64_t top = (h - 1) * rise;
                if (top + r + rise > 700) continue;
                for (int deck = 0; deck <= 1; ++deck) {
                    for (int depth = 1; depth <= 2; ++depth) {
                        Sculpture s;
                        for (int d = 0; d < depth; ++d) {
                            // The two slices are 42 apart, which leaves 8 between cubes of edge
                            // 34.
                            const int64_t z = depth == 1 ? 0 : (d == 0 ? -21 : 21);
                            for (int a = 0; a < arches; ++a) {
                                const int64_t left = a * bay - width / 2;
                                AddColumn(s, left, z, 0, h, rise);
                                AddColumn(s, left + 2 * r, z, 0, h, rise);
                                Sculpture arc;
                                AddArc(arc, 0, 0, 0, r, TurnOf(1, 2 * (m + 1)), kHalfTurn - TurnOf(1, 2 * (m + 1)), m);
                                s.Append(arc, {left + r, top, z});
                            }
                            if (deck == 1) AddRun(s, width, RunCount(width, pitch), top + r + rise, z);
                        }
                        if (s.Count() == n) fits.push_back(s);
                    }
                }
            }
        }
    }
    if (fits.empty()) return {};
    return rng.Pick(fits);
}

Sculpture MakeArchBridge(int n, Rng& rng) {
    const int64_t pitch = rng.Range(39, 43);
    const int64_t rise = rng.Range(39, 42);
    std::vector<Sculpture> fits;
    for (int m = 7; m <= 23; ++m) {
        // Here the feet belong to the arc itself: m cubes with both ends make m - 1 steps over the
        // half circle.
        const int64_t r = RingRadius(2 * (m - 1), pitch);
        for (int extend = 0; extend <= 3; ++extend) {
            const int64_t deckLength = 2 * r + 2 * extend * pitch;
            if (deckLength > 1080 || r + rise > 680) continue;
            const int64_t deckY = r + rise;
            const int deckCount = RunCount(deckLength, pitch);
            for (int lanes = 1; lanes <= 3; ++lanes) {
                for (int postGap = 0; postGap <= 3; ++postGap) {
                    Sculpture s;
                    for (int lane = 0; lane < lanes; ++lane) {
                        const int64_t z = (2 * lane - (lanes - 1)) * 21;
                        AddRun(s, deckLength, deckCount, deckY, z);
                        if (lanes > 1 && lane > 0 && lane < lanes - 1) continue;  // arches under the outer lanes
                        AddArc(s, 0, 0, z, r, 0, kHalfTurn, m);
                        // Without an extension the deck ends above the arch feet, where these
                        // columns would run into the arch. Rounding rows down keeps the top row at
                        // least one rise under the deck.
                        if (extend > 0) {
                            const int rows = static_cast<int>(deckY / rise);
                            AddColumn(s, -deckLength / 2, z, 0, rows, rise);
                            AddColumn(s, deckLength / 2, z, 0, rows, rise);
                        }
                        // Posts from the arch up to the deck, every few deck places.
                        if (postGap > 0) {
                            for (int i = 0; i < deckCount; ++i) {
                                if (i % (postGap + 1) != 0) continue;
                                const int64_t x = RDiv(deckLength * i, deckCount - 1) - deckLength / 2;
                                if (x * x >= (r - 30) * (r - 30)) continue;
                                const int64_t archY = ISqrt(r * r - x * x);
                                // Posts go down from the deck and stop at least a rise above the
                                // arch. With r = 169, rise = 40 and x = 120, archY is 119 and the
                                // deck is at 209, so y = 169 is filled and 129 is not.
                                for (int64_t y = deckY - rise; y >= archY + rise; y -= rise) s.Add(x, y, z);
                            }
                        }
                    }
                    if (s.Count() == n) fits.push_back(s);
                }
            }
        }
    }
    if (fits.empty()) return {};
    return rng.Pick(fits);
}

// Draws towers, deck height and lanes first, then widens the span in steps of 5 until the main
// cables can take up the cubes left over. The first span that works is returned, so no list of
// candidates is built; if none works the result is empty.
Sculpture MakeSuspensionBridge(int n, Rng& rng) {
    const int64_t pitch = rng.Range(40, 43);
    const int64_t rise = rng.Range(39, 42);
    const int towerRows = static_cast<int>(rng.Range(6, 12));
    const int64_t towerTop = (towerRows - 1) * rise;
    const int deckRow = static_cast<int>(rng.Range(1, 3));
    const int64_t deckY = deckRow * rise;
    const int64_t overhang = rng.Range(100, 220);
    const int lanes = static_cast<int>(rng.Range(2, 3));
    const int64_t side = lanes == 2 ? 21 : 42;
    for (int64_t half = 150 + rng.Range(0, 4); half <= 320; half += 5) {  // middle to a tower
        const int64_t deckHalf = std::min<int64_t>(half + overhang, 540);
        const int deckCount = RunCount(2 * deckHalf, pitch);
        // Cables hang from beside the tower tops: a parabola across the middle, straight stays outward.
        const int64_t inner = half - pitch;
        // Height of the cable's lowest point. With at least 6 tower rows and the deck in row 3 or
        // lower, towerTop is 5 rises or more and sag at most 4 rises plus 4, so the curve opens
        // upward.
        const int64_t sag = deckY + rise + 4;
        std::vector<Vec3> main;
        for (int i = 0; i <= 64; ++i) {
            const int64_t x = -inner + RDiv(2 * inner * i, 64);
            // Resample expects ten-thousandths, hence the factor 100; the cubes are scaled back
            // when they are placed.
            main.push_back({x * 100, (sag + RDiv((towerTop - sag) * x * x, inner * inner)) * 100, 0});
        }
        const int64_t mainLength = PolylineLength(main, false) / 100;
        const Vec3 stayTop{half + pitch, towerTop, 0};
        const Vec3 stayFoot{deckHalf, deckY + rise + 10, 0};
        const int64_t stayLength = Length(stayFoot.x - stayTop.x, stayFoot.y - stayTop.y, 0);
        const int stay = stayFoot.x > stayTop.x + 60 ? static_cast<int>(stayLength / pitch) + 1 : 0;
        // Per side: two towers, less the row the deck passes through, and two stays. With 8 rows
        // and stays of 4 that is 14 + 8 = 22.
        const int fixedPerSide = 2 * (towerRows - 1) + 2 * stay;
        const int rest = n - lanes * deckCount - 2 * fixedPerSide;
        // What is left is shared by two equal cables, so it must be even. A single cube per cable
        // gets spacing 0 and fails the range test below.
        if (rest <= 0 || rest % 2 != 0) continue;
        const int k = rest / 2;  // main cable cubes per side
        const int64_t spacing = k > 1 ? mainLength / (k - 1) : 0;
        if (spacing < 38 || spacing > 50) continue;
        Sculpture s;
        for (int lane = 0; lane < lanes; ++lane)
            AddRun(s, 2 * deckHalf, deckCount, deckY, (2 * lane - (lanes - 1)) * 21);
        for (int sgn = -1; sgn <= 1; sgn += 2) {
            const int64_t z = sgn * side;
            for (int t = -1; t <= 1; t += 2) {
                for (int r = 0; r < towerRows; ++r) {
                    if (r != deckRow) s.Add(t * half, r * rise, z);  // the deck runs through the tower there
                }
                if (stay > 0) s.AddLine({t * stayTop.x, stayTop.y, z}, {t * stayFoot.x, stayFoot.y, z}, stay);
            }
            for (const CurvePoint& c : Resample(main, false, k)) {
                s.AddInPlane(RDiv(c.p.x, 100), RDiv(c.p.y, 100), z, 0, Atan2(c.tangent.y, c.tangent.x));
            }
        }
        return s;
    }
    return {};
}

}  // namespace levelgen
