// Built shapes: stepped pyramids, twisted prisms, walls with windows, castles, temples, stairs.
//
// Index:
//   columns and windows
//   pyramids, towers and walls
//   castles
//   temples and stairs
#include <algorithm>
#include <cstddef>
#include <vector>

#include "families.h"

namespace levelgen {
// [SECTION] columns and windows
namespace {

// One place in a wall's plan; AddWall supplies the height and repeats it row by row.
struct Column {
    int64_t x = 0, z = 0;  // hundredths
    Turn facing = 0;       // azimuth of the wall's normal there
};

// Columns around a regular polygon: `sides` corners on a circle, `perSide` places per side
// (the corner included), turned by `turn`.
std::vector<Column> PolygonColumns(int sides, int perSide, int64_t pitch, Turn turn) {
    std::vector<Column> cols;
    const int64_t side = pitch * perSide;
    // From side = 2 * radius * sin(180 / sides). A square with 3 places per side at pitch 40 has
    // sides of 120 and a radius of 85.
    const int64_t radius = RDiv(side * kOne, 2 * Sin(TurnOf(1, 2 * sides)));
    std::vector<Vec3> corners;
    for (int i = 0; i < sides; ++i) {
        const Turn a = turn + TurnOf(i, sides);
        corners.push_back({MulQ(radius, Cos(a)), 0, MulQ(radius, Sin(a))});
    }
    for (int i = 0; i < sides; ++i) {
        const Vec3& a = corners[static_cast<std::size_t>(i)];
        const Vec3& b = corners[static_cast<std::size_t>((i + 1) % sides)];
        const Turn along = Atan2(b.z - a.z, b.x - a.x);
        // k stops before the far corner, which the next side places as its own k = 0, so the
        // result has sides * perSide columns with no corner doubled.
        for (int k = 0; k < perSide; ++k) {
            // Corner cubes sit halfway between the turns of their two sides.
            const Turn facing = k == 0 ? along + kQuarterTurn - TurnOf(1, 2 * sides) : along + kQuarterTurn;
            cols.push_back({a.x + RDiv((b.x - a.x) * k, perSide), a.z + RDiv((b.z - a.z) * k, perSide), facing});
        }
    }
    return cols;
}

// The facing is the column's own azimuth, so the ring looks away from its centre.
std::vector<Column> CircleColumns(int count, int64_t radius, Turn turn) {
    std::vector<Column> cols;
    for (int i = 0; i < count; ++i) {
        const Turn a = turn + TurnOf(i, count);
        cols.push_back({MulQ(radius, Cos(a)), MulQ(radius, Sin(a)), a});
    }
    return cols;
}

// Window patterns; true leaves a hole at (column, row). Rows near the top stay whole.
enum class Windows { kNone, kGrid, kTall, kArcade, kSlits };

bool IsHole(Windows w, int c, int r, int rows, int columns) {
    // The top row, and walls of fewer than 6 columns, have no windows in any pattern. Tall, arcade
    // and slit windows also leave the row below the top closed.
    if (r >= rows - 1 || columns < 6) return false;
    switch (w) {
        case Windows::kNone:
            return false;
        case Windows::kGrid:
            return r >= 1 && c % 3 == 1 && r % 3 == 1;
        case Windows::kTall:
            // With 8 rows the openings are rows 1, 2 and 5. Row 6 fits the pattern too, but the
            // last test keeps it closed, so the upper window is one row high.
            return r >= 1 && c % 3 == 1 && (r % 4 == 1 || r % 4 == 2) && r + 1 < rows - 1;
        case Windows::kArcade:
            return c % 2 == 1 && r % 3 != 2 && r + 1 < rows - 1;
        case Windows::kSlits:
            return c % 4 == 2 && r % 5 >= 1 && r % 5 <= 3 && r + 1 < rows - 1;
    }
    return false;
}

// Battlements: 0 none, 1 every other column, 2 a whole extra row.
void AddWall(Sculpture& s, const std::vector<Column>& cols, int rows, int64_t rise, Windows w, int battlements,
             int doorColumn = -1) {
    const int columns = static_cast<int>(cols.size());
    // The battlement row is numbered `rows`, past the wall proper, so windows are not looked up
    // there. Ten columns and 4 rows without windows, with battlements 1 and a door, give 40 + 5 -
    // 4 = 41 cubes.
    for (int r = 0; r < rows + (battlements > 0 ? 1 : 0); ++r) {
        for (int c = 0; c < columns; ++c) {
            if (r == rows && battlements == 1 && c % 2 == 1) continue;
            if (r < rows && IsHole(w, c, r, rows, columns)) continue;
            // A door takes two neighbouring columns and the two lowest rows, and is dropped for
            // walls under 4 rows. A doorColumn of -1 means no door.
            if (doorColumn >= 0 && (c == doorColumn || c == doorColumn + 1) && r < 2 && rows >= 4) continue;
            const Column& col = cols[static_cast<std::size_t>(c)];
            s.AddFacing(col.x, r * rise, col.z, col.facing);
        }
    }
}

}  // namespace

// [SECTION] pyramids, towers and walls
Sculpture MakeZiggurat(int n, Rng& rng) {
    const int64_t pitch = rng.Range(39, 42);
    const bool twisted = rng.Chance(40);
    const int twist = twisted ? static_cast<int>(rng.Pick(std::vector<int>{75, 100, 150, 225})) : 0;
    struct Plan {
        int a, b, layers;
    };
    std::vector<Plan> plans;
    for (int a = 2; a <= 15; ++a) {
        for (int b = std::max(2, a - 4); b <= std::min(a, 12); ++b) {
            int total = 0;
            for (int l = 0; a - 2 * l >= 1 && b - 2 * l >= 1; ++l) {
                const int x = a - 2 * l, z = b - 2 * l;
                const bool top = a - 2 * (l + 1) < 1 || b - 2 * (l + 1) < 1;
                // Hidden cells are left out: each layer shows its rim, the last one its whole face.
                const int rim = (x <= 2 || z <= 2) ? x * z : 2 * (x + z) - 4;
                // Taking a layer's rim off leaves exactly the next layer's area, x * z = rim + (x
                // - 2) * (z - 2), so wherever the pyramid stops its cubes add up to a * b. A 5 by
                // 5 base gives 16 + 9 or 16 + 8 + 1, both 25, so one base can enter the list with
                // several heights.
                if (top) {
                    if (total + x * z == n) plans.push_back({a, b, l + 1});
                } else if (l >= 1 && total + x * z == n) {
                    plans.push_back({a, b, l + 1});  // cut off flat
                }
                total += rim;
            }
        }
    }
    if (plans.empty()) return {};
    const Plan p = rng.Pick(plans);
    Sculpture s;
    for (int l = 0; l < p.layers; ++l) {
        const int x = p.a - 2 * l, z = p.b - 2 * l;
        const bool last = l + 1 == p.layers;
        const int turn = twist * l;
        const Turn t = TurnFromTenths(turn);
        for (int i = 0; i < x; ++i) {
            for (int k = 0; k < z; ++k) {
                // Must leave out the same cells that rim leaves out in the plan search, or the
                // number of cubes drifts from n.
                if (!last && i > 0 && i < x - 1 && k > 0 && k < z - 1) continue;
                // Doubling before halving centres odd and even widths alike: 3 cubes fall at
                // -pitch, 0 and pitch, 4 cubes at odd multiples of half a pitch.
                const int64_t px = pitch * (2 * i - (x - 1)) / 2;
                const int64_t pz = pitch * (2 * k - (z - 1)) / 2;
                // The same turn about y that EulerMatrix builds from `turn`, so the cubes' places
                // and their own angles rotate together.
                const int64_t rx = MulQ(px, Cos(t)) + MulQ(pz, Sin(t));
                const int64_t rz = -MulQ(px, Sin(t)) + MulQ(pz, Cos(t));
                s.Add(rx, l * pitch, rz, 0, turn, 0);
            }
        }
    }
    return s;
}

Sculpture MakeTwistedTower(int n, Rng& rng) {
    const int sides = static_cast<int>(rng.Pick(std::vector<int>{3, 4, 4, 5, 6}));
    const int64_t pitch = rng.Range(40, 43);
    const int64_t rise = rng.Range(39, 42);
    const int twist = static_cast<int>(rng.Range(4, 12)) * 10 * (rng.Chance(50) ? 1 : -1);
    struct Plan {
        int perSide, layers, crown;
    };
    std::vector<Plan> plans;
    for (int k = 2; k <= 8; ++k) {
        const int ring = sides * k;
        for (int layers = 3; layers <= 17; ++layers) {
            if (ring * layers == n) plans.push_back({k, layers, 0});
            // The crown is an extra layer holding alternate columns. It needs an even ring, or two
            // neighbours would meet where the ring closes. A ring of 12 uses 96 cubes for 8
            // layers, or 102 for 8 layers and a crown of 6.
            if (ring % 2 == 0 && ring * layers + ring / 2 == n && layers <= 16) plans.push_back({k, layers, 1});
        }
    }
    if (plans.empty()) return {};
    const Plan p = rng.Pick(plans);
    Sculpture s;
    for (int l = 0; l < p.layers + p.crown; ++l) {
        const Turn t = TurnFromTenths(static_cast<int64_t>(twist) * l);
        const std::vector<Column> cols = PolygonColumns(sides, p.perSide, pitch, t);
        for (std::size_t c = 0; c < cols.size(); ++c) {
            if (l == p.layers && c % 2 == 1) continue;
            s.AddFacing(cols[c].x, l * rise, cols[c].z, cols[c].facing);
        }
    }
    return s;
}

Sculpture MakeKeep(int n, Rng& rng) {
    const int shape = static_cast<int>(rng.Range(0, 2));  // square, hexagon, octagon
    const int sides = shape == 0 ? 4 : shape == 1 ? 6 : 8;
    const Windows w = rng.Pick(std::vector<Windows>{Windows::kGrid, Windows::kTall, Windows::kSlits, Windows::kGrid});
    const int64_t pitch = rng.Range(40, 42);
    const int64_t rise = rng.Range(39, 42);
    // Eight steps divide the angle of one side; a whole side's turn would bring the polygon back
    // onto itself.
    const Turn turn = TurnOf(rng.Range(0, 7), 8 * sides);
    std::vector<Sculpture> fits;
    for (int k = 2; k <= 9; ++k) {
        const std::vector<Column> cols = PolygonColumns(sides, k, pitch, turn);
        for (int rows = 3; rows <= 16; ++rows) {
            for (int battle = 0; battle <= 1; ++battle) {
                Sculpture s;
                // Building and counting avoids a formula for windows, door and battlements that
                // can overlap. The door goes into the first side, at places k / 2 and k / 2 + 1;
                // for k = 4 these are 2 and 3, the last two before the next corner.
                AddWall(s, cols, rows, rise, w, battle, sides == 4 && k >= 4 ? k / 2 : -1);
                if (s.Count() == n) fits.push_back(s);
            }
        }
    }
    if (fits.empty()) return {};
    return rng.Pick(fits);
}

Sculpture MakeColosseum(int n, Rng& rng) {
    const int64_t pitch = rng.Range(39, 42);
    const int64_t rise = rng.Range(39, 42);
    std::vector<Sculpture> fits;
    for (int m = 12; m <= 56; ++m) {
        const int64_t radius = RingRadius(m, pitch);
        // RingRadius grows with the number of columns, so once one ring is too wide the larger
        // ones are too.
        if (radius > 390) break;
        const std::vector<Column> cols = CircleColumns(m, radius, TurnOf(rng.Range(0, 9), 10 * m));
        for (int rows = 2; rows <= 10; ++rows) {
            for (int battle = 0; battle <= 1; ++battle) {
                Sculpture s;
                AddWall(s, cols, rows, rise, Windows::kArcade, battle);
                if (s.Count() == n) fits.push_back(s);
            }
        }
    }
    if (fits.empty()) return {};
    return rng.Pick(fits);
}

Sculpture MakeScreen(int n, Rng& rng) {
    // A folding screen: panels zigzag in plan, each with a lattice of windows.
    const int64_t pitch = rng.Range(40, 43);
    const int64_t rise = rng.Range(39, 42);
    const int angle = static_cast<int>(rng.Range(20, 35)) * 10;
    const Windows w = rng.Pick(std::vector<Windows>{Windows::kGrid, Windows::kTall, Windows::kNone});
    std::vector<Sculpture> fits;
    for (int panels = 2; panels <= 6; ++panels) {
        for (int width = 3; width <= 7; ++width) {
            std::vector<Column> cols;
            int64_t x = 0, z = 0;
            for (int p = 0; p < panels; ++p) {
                const Turn dir = TurnFromTenths(p % 2 == 0 ? angle : 3600 - angle);
                for (int c = 0; c < width; ++c) {
                    Turn facing = dir + kQuarterTurn;
                    if (c == 0 && p > 0) facing = kQuarterTurn;  // the fold itself stands square
                    cols.push_back({x, z, facing});
                    // x and z carry on from panel to panel, so the next one starts where the last
                    // ended. One closing column follows after the loop: 3 panels of width 4 make
                    // 13 columns.
                    x += MulQ(pitch, Cos(dir));
                    z += MulQ(pitch, Sin(dir));
                }
            }
            cols.push_back({x, z, kQuarterTurn});
            for (int rows = 4; rows <= 14; ++rows) {
                Sculpture s;
                AddWall(s, cols, rows, rise, w, 0);
                if (s.Count() == n) fits.push_back(s);
            }
        }
    }
    if (fits.empty()) return {};
    return rng.Pick(fits);
}

namespace {
// [SECTION] castles
// Round towers of `m` columns at the four corners of a yard of half-width `half`.
void AddCornerTowers(Sculpture& s, int m, int64_t r, int64_t half, int rows, int64_t rise) {
    for (int corner = 0; corner < 4; ++corner) {
        const int64_t cx = corner % 2 == 0 ? -half : half;
        const int64_t cz = corner / 2 == 0 ? -half : half;
        // corner % 2 chose the x side and corner / 2 the z side. A tower takes m * rows cubes plus
        // half of m, rounded up, for its battlements.
        std::vector<Column> ring = CircleColumns(m, r, TurnOf(1, 2 * m));
        for (Column& c : ring) {
            c.x += cx;
            c.z += cz;
        }
        AddWall(s, ring, rows, rise, Windows::kNone, 1);
    }
}

// Walls between the towers; the front one has a gate when it stands four rows or more.
void AddCurtainWalls(Sculpture& s, int columns, int64_t pitch, int64_t half, int rows, int64_t rise) {
    const int64_t span = (columns - 1) * pitch;
    for (int side = 0; side < 4; ++side) {
        std::vector<Column> cols;
        for (int c = 0; c < columns; ++c) {
            const int64_t along = c * pitch - span / 2;
            switch (side) {
                case 0:
                    cols.push_back({along, -half, kQuarterTurn});
                    break;
                case 1:
                    cols.push_back({along, half, kQuarterTurn});
                    break;
                case 2:
                    cols.push_back({-half, along, 0});
                    break;
                default:
                    cols.push_back({half, along, 0});
                    break;
            }
        }
        // The gate covers columns / 2 - 1 and columns / 2, the middle pair when the number of
        // columns is even.
        AddWall(s, cols, rows, rise, Windows::kNone, 1, side == 0 && rows >= 4 ? columns / 2 - 1 : -1);
    }
}

// The keep: layers of two by two, as many as the count asks, if the yard has room; a ridge of
// two tops it off when the count needs it. False when the rest of the count cannot be a keep.
bool AddKeep(Sculpture& s, int n, int towerRows, bool roomy, int64_t pitch, int64_t rise) {
    // Relies on the towers and walls being in s already, since what is missing from n becomes the
    // keep. When the result is false, s is left unchanged.
    const int rest = n - s.Count();
    if (rest < 0 || rest % 2 != 0 || rest / 4 > towerRows + 2 || (rest > 0 && !roomy)) return false;
    // Two cubes alone would be a ridge with no layer under it, lying on the ground.
    if (rest == 2) return false;
    const int layers = rest / 4;
    const int64_t k = RDiv(pitch, 2);
    for (int layer = 0; layer < layers; ++layer) {
        for (int q = 0; q < 4; ++q) s.Add(q % 2 == 0 ? -k : k, layer * rise, q / 2 == 0 ? -k : k);
    }
    // rest is even here, so the remainder is 0 or 2: 14 cubes make 3 layers and a ridge of 2.
    if (rest % 4 == 2) {
        s.Add(-k, layers * rise, 0);
        s.Add(k, layers * rise, 0);
    }
    return true;
}
}  // namespace

Sculpture MakeCastle(int n, Rng& rng) {
    // Four round corner towers, curtain walls between them and a square keep in the yard.
    const int64_t pitch = rng.Range(39, 42);
    const int64_t rise = rng.Range(39, 42);
    std::vector<Sculpture> fits;
    const int m = static_cast<int>(rng.Range(4, 8));
    const int64_t r = RingRadius(m, pitch);
    for (int64_t half = r + 100; half + r <= 400; half += 20) {
        // Wall columns keep at least 40 from the tower's ring. With r = 65, half = 165 and pitch =
        // 40 that is 120 / 40 + 1 = 4 columns, reaching out to 60, while the tower ring comes in
        // to 100.
        const int columns = static_cast<int>((2 * (half - r - 40)) / pitch) + 1;
        if (columns < 2) continue;
        for (int towerRows = 4; towerRows <= 10; ++towerRows) {
            for (int wallRows = 1; wallRows < towerRows - 1; ++wallRows) {
                Sculpture s;
                AddCornerTowers(s, m, r, half, towerRows, rise);
                AddCurtainWalls(s, columns, pitch, half, wallRows, rise);
                // Has to follow the towers and walls. A count that is already exact passes without
                // a keep, so a yard too small for one can still give a castle.
                if (AddKeep(s, n, towerRows, half - r >= 140, pitch, rise)) fits.push_back(s);
            }
        }
    }
    if (fits.empty()) return {};
    return rng.Pick(fits);
}

// [SECTION] temples and stairs
Sculpture MakeTemple(int n, Rng& rng) {
    const int64_t pitch = rng.Range(39, 42);
    const int64_t rise = rng.Range(39, 42);
    const int gap = static_cast<int>(rng.Range(2, 3));  // places from one column to the next
    std::vector<Sculpture> fits;
    for (int a = 2; a <= 6; ++a) {
        for (int b = 2; b <= a; ++b) {
            // These are places, not columns: 4 columns with a gap of 3 need 10 places and stand at
            // 0, 3, 6 and 9.
            const int along = (a - 1) * gap + 1, across = (b - 1) * gap + 1;
            if ((along + 1) * pitch > 1000 || (across + 1) * pitch > 800) continue;
            for (int height = 2; height <= 8; ++height) {
                for (int roof = 0; roof <= 3; ++roof) {
                    if (across - 2 * roof < 1) continue;
                    Sculpture s;
                    // nz is the depth of the row being placed, so the narrower roof rows are
                    // centred too.
                    auto add = [&](int i, int k, int y, int nz) {
                        s.Add(pitch * (2 * i - (along - 1)) / 2, y * rise, pitch * (2 * k - (nz - 1)) / 2);
                    };
                    for (int i = 0; i < along; ++i) {
                        for (int k = 0; k < across; ++k) {
                            const bool rim = i == 0 || i == along - 1 || k == 0 || k == across - 1;
                            // Floor and beam are open frames, and the skip also keeps columns out
                            // of the interior, so they stand round the edge.
                            if (!rim) continue;
                            add(i, k, 0, across);           // floor
                            add(i, k, height + 1, across);  // beam
                            if (i % gap == 0 && k % gap == 0) {
                                for (int h = 1; h <= height; ++h) add(i, k, h, across);  // columns
                            }
                        }
                    }
                    // Roof rows step in from the long sides; each shows its edges, the last all of it.
                    for (int row = 1; row <= roof; ++row) {
                        const int nz = across - 2 * row;
                        for (int i = 0; i < along; ++i) {
                            for (int k = 0; k < nz; ++k) {
                                const bool shown = row == roof || k == 0 || k == nz - 1 || i == 0 || i == along - 1;
                                if (shown) add(i, k, height + 1 + row, nz);
                            }
                        }
                    }
                    // For a = 3, b = 2, gap 2, height 3 and one roof row, 12 for the floor, 12 for
                    // the beam, 6 * 3 for the columns and 5 for the roof make 47.
                    if (s.Count() == n) fits.push_back(s);
                }
            }
        }
    }
    if (fits.empty()) return {};
    return rng.Pick(fits);
}

Sculpture MakeStairs(int n, Rng& rng) {
    // Steps up to a landing and down again, with a passage under the landing.
    const int64_t pitch = rng.Range(39, 43);
    const int64_t step = rng.Range(39, 42);
    std::vector<Sculpture> fits;
    for (int rise = 2; rise <= 9; ++rise) {
        for (int landing = 1; landing <= 4; ++landing) {
            for (int depth = 1; depth <= 5; ++depth) {
                // Keeping tunnel below rise leaves at least two rows of the landing above the
                // passage; 0 means no passage.
                for (int tunnel = 0; tunnel <= 3 && tunnel < rise; ++tunnel) {
                    const int columns = 2 * rise + landing;
                    if (columns * pitch > 1100 || depth * pitch > 800) continue;
                    // Climbs by one per column, is held at rise + 1 on the landing, then falls
                    // again. A rise of 2 with a landing of 1 gives 1, 2, 3, 2, 1.
                    auto height = [&](int c) { return std::min({c + 1, columns - c, rise + 1}); };
                    // Positions outside the stairs count as empty, so the neighbour tests below
                    // can look past the edges. The passage is empty as well, which keeps the cubes
                    // lining it.
                    auto filled = [&](int c, int k, int y) {
                        if (c < 0 || c >= columns || k < 0 || k >= depth || y < 0 || y >= height(c)) return false;
                        return !(y < tunnel && c >= rise && c < rise + landing);
                    };
                    Sculpture s;
                    for (int c = 0; c < columns; ++c) {
                        for (int k = 0; k < depth; ++k) {
                            for (int y = 0; y < height(c); ++y) {
                                if (!filled(c, k, y)) continue;
                                // A cube is dropped when all six neighbours are filled, the ground
                                // standing in for the one below row 0. At a depth of 1 or 2
                                // nothing is dropped, as a front or back neighbour is missing.
                                const bool hidden = filled(c - 1, k, y) && filled(c + 1, k, y) && filled(c, k - 1, y) &&
                                                    filled(c, k + 1, y) && filled(c, k, y + 1) &&
                                                    (y == 0 || filled(c, k, y - 1));
                                if (hidden) continue;
                                s.Add(pitch * (2 * c - (columns - 1)) / 2, y * step, pitch * (2 * k - (depth - 1)) / 2);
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

}  // namespace levelgen
