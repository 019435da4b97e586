// Shapes turned on a lathe: a profile (radius against height) walked in even steps, each step a
// ring of cubes facing outward and tilted with the surface.
//
// Index:
//   profiles
//   walking a profile into rings
//   searching sizes
//   shapes
#include <algorithm>
#include <cstddef>
#include <vector>

#include "families.h"
#include "layout_check.h"

namespace levelgen {
// [SECTION] profiles
namespace {

using Profile = std::vector<Vec3>;  // x = radius, y = height, ten-thousandths

// A control point in thousandths of the full size, so one list of keys serves every radius and
// height the search tries.
struct Key {
    int u;  // height, per mille of H
    int f;  // radius, per mille of R
};

// Cosine-eased curve through the keys.
void AddKeyed(Profile& p, const std::vector<Key>& keys, int64_t r, int64_t h, int64_t y0) {
    constexpr int kSteps = 12;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        // Later segments skip s = 0, since that point already ended the segment before.
        for (int s = (i == 0 ? 0 : 1); s <= kSteps; ++s) {
            // Half a turn of cosine: 0 at s = 0, half of kOne at s = 6 and kOne at s = 12. The
            // radius therefore levels off at each key, and segments join without a kink.
            const int64_t ease = (kOne - Cos(TurnOf(s, 2 * kSteps))) / 2;  // 0..kOne
            // f and u are held in millionths. Halfway from key 520 to key 1000, f is 760000, and
            // with r = 200 the point gets radius 15200, or 1.52 units. The radius is eased while
            // the height below moves evenly.
            const int64_t f = keys[i].f * 1000 + MulQ((keys[i + 1].f - keys[i].f) * 1000, ease);
            const int64_t u = keys[i].u * 1000 + RDiv((keys[i + 1].u - keys[i].u) * 1000 * s, kSteps);
            p.push_back({RDiv(r * 100 * f, 1000000), y0 * 100 + RDiv(h * 100 * u, 1000000), 0});
        }
    }
}

// Arc of an upright ellipse around the axis point (0, cy): angle 0 is the bottom, half a turn the top.
void AddArc(Profile& p, int64_t cy, int64_t radius, int64_t halfHeight, Turn from, Turn to, int samples) {
    for (int s = 0; s <= samples; ++s) {
        // Multiplying before dividing makes the last sample land exactly on `to`. Both ends are
        // included, so samples + 1 points are added, and samples must be above 0.
        const Turn t = from + static_cast<Turn>((static_cast<uint64_t>(to - from) * static_cast<uint64_t>(s)) /
                                                static_cast<uint64_t>(samples));
        p.push_back({MulQ(radius * 100, Sin(t)), cy * 100 - MulQ(halfHeight * 100, Cos(t)), 0});
    }
}

// Takes hundredths and stores ten-thousandths, the finer unit of a Profile.
void AddPoint(Profile& p, int64_t r, int64_t y) {
    p.push_back({r * 100, y * 100, 0});
}

// [SECTION] walking a profile into rings
// A profile walked by arc length: radius and height (hundredths) at arc length s, and the
// elevation of the outward normal.
class Path {
public:
    explicit Path(const Profile& p) : line_(p, false) {}

    int64_t Total() const { return line_.Total(); }

    void At(int64_t s, int64_t& r, int64_t& y, Turn& elevation) const {
        const CurvePoint c = line_.At(s);
        r = RDiv(c.p.x, 100);
        y = RDiv(c.p.y, 100);
        // The outward normal is the tangent turned by a quarter, which holds only if the profile
        // runs from the foot upward. A vertical wall gives 0, a ledge running outward faces
        // straight down and one running inward straight up.
        elevation = Atan2(-c.tangent.x, c.tangent.y);
    }

private:
    PolylinePath line_;
};

struct WalkStyle {
    int64_t step = 40;    // least distance between rings along the profile, hundredths
    int64_t pitch = 40;   // spacing within a ring
    bool brick = true;    // odd rings shifted by half a place
    Turn twist = 0;       // or every ring turned a little further
    bool closed = false;  // the profile ends on the axis and gets its apex cube
};

std::vector<Cube> RingAt(const Path& path, int64_t s, int index, const WalkStyle& w) {
    int64_t r = 0, y = 0;
    Turn e = 0;
    path.At(s, r, y, e);
    const int m = RingCount(r, w.pitch, e);
    Turn phase = static_cast<Turn>(w.twist * static_cast<Turn>(index));
    // Half a place: with 12 cubes, 30 degrees apart, odd rings turn by 15 and their cubes sit over
    // the gaps of the ring below.
    if (w.brick && index % 2 == 1) phase += TurnOf(1, 2 * m);
    Sculpture ring;
    for (int k = 0; k < m; ++k) {
        const Turn az = phase + TurnOf(k, m);
        // A lone cube goes on the axis itself, whatever small radius the profile still has there.
        if (m == 1) {
            ring.AddFacing(0, y, 0, 0, e);
        } else {
            ring.AddFacing(MulQ(r, Cos(az)), y, MulQ(r, Sin(az)), az, e);
        }
    }
    return ring.cubes;
}

// Rings from the foot of the profile upward, each as close to the last as the cubes allow.
std::vector<std::vector<Cube>> WalkRings(const Profile& p, const WalkStyle& w) {
    std::vector<std::vector<Cube>> rings;
    // A profile function can return an empty profile to reject a radius; it ends up here as no
    // rings and a total of 0.
    if (p.size() < 2) return rings;
    const Path path(p);
    const int64_t total = path.Total();
    // Only the last two rings are compared, so a profile has to keep parts that lie further apart
    // along it clear of each other.
    auto fits = [&](const std::vector<Cube>& ring) {
        const std::size_t n = rings.size();
        return (n < 1 || !AnyIntersection(ring, rings[n - 1])) && (n < 2 || !AnyIntersection(ring, rings[n - 2]));
    };
    std::vector<int64_t> at;
    rings.push_back(RingAt(path, 0, 0, w));
    at.push_back(0);
    for (;;) {
        // Arc lengths are in ten-thousandths, hence the factor 100. With step 40 the first try is
        // 4000 past the last ring, then 4300, 4600 and so on until the ring clears or the profile
        // ends.
        int64_t next = at.back() + w.step * 100;
        std::vector<Cube> ring;
        bool placed = false;
        while (next < total) {
            ring = RingAt(path, next, static_cast<int>(rings.size()), w);
            if (fits(ring)) {
                placed = true;
                break;
            }
            next += 300;
        }
        if (!placed) break;
        rings.push_back(ring);
        at.push_back(next);
    }
    if (w.closed) {
        // The apex has to sit at the very end of the profile, so rings below it are removed until
        // it fits. The foot ring is never removed; if the apex clashes even with that, none is
        // added.
        while (rings.size() > 1) {
            const std::vector<Cube> apex = RingAt(path, total, static_cast<int>(rings.size()), w);
            if (fits(apex)) {
                rings.push_back(apex);
                break;
            }
            rings.pop_back();
        }
    }
    return rings;
}

int Total(const std::vector<std::vector<Cube>>& rings) {
    int total = 0;
    for (const auto& r : rings) total += static_cast<int>(r.size());
    return total;
}

// topCount below the size of the last ring keeps that many of its places, evenly (battlements).
Sculpture Build(const std::vector<std::vector<Cube>>& rings, int topCount, int64_t y0) {
    Sculpture s;
    for (std::size_t j = 0; j < rings.size(); ++j) {
        const std::vector<Cube>& ring = rings[j];
        const int m = static_cast<int>(ring.size());
        const bool last = j + 1 == rings.size();
        // A topCount of -1 keeps the last ring whole; the other rings are never thinned.
        const int used = last && topCount >= 0 && topCount < m ? topCount : m;
        for (int k = 0; k < used; ++k) {
            // Spreads the kept places evenly: 6 of 12 takes every second one, 8 of 12 takes 0, 1,
            // 3, 4, 6, 7, 9 and 10.
            const Cube& c = ring[static_cast<std::size_t>(static_cast<int64_t>(k) * m / used)];
            s.Add(c.x, c.y + y0, c.z, c.rx, c.ry, c.rz);
        }
    }
    return s;
}

// [SECTION] searching sizes
struct LatheOptions {
    bool openTop = false;
    int aspectLo = 100, aspectHi = 100;  // H / R, percent
    int64_t rMin = 40, rMax = 400;
    int64_t hMax = 700;
    int stepLo = 38, stepHi = 44;
    int pitchLo = 38, pitchHi = 44;
    bool brick = true;
    int64_t y0 = 0;  // height of the profile's foot
};

// Grows the profile until it holds n cubes: closed shapes need the exact count, open ones
// finish with a partial top ring.
template <class ProfileFn>
Sculpture SearchLathe(int n, Rng& rng, const LatheOptions& o, ProfileFn profileOf) {
    // The proportions and the walking style are rolled once, before the search, so candidates
    // differ in radius alone and their totals can be compared.
    const int aspect = static_cast<int>(rng.Range(o.aspectLo, o.aspectHi));
    WalkStyle w;
    w.step = rng.Range(o.stepLo, o.stepHi);
    w.pitch = rng.Range(o.pitchLo, o.pitchHi);
    w.brick = o.brick && rng.Chance(70);
    // Twist replaces the brick shift: up to 30/720 of a turn, or 15 degrees, more with each ring.
    w.twist = w.brick ? 0 : TurnOf(rng.Range(0, 30), 720);
    w.closed = !o.openTop;
    auto rings = [&](int64_t r) { return WalkRings(profileOf(r, RDiv(r * aspect, 100)), w); };
    auto tooTall = [&](int64_t r) { return RDiv(r * aspect, 100) > o.hMax; };
    // Totals grow with the radius: stride to the first one that holds n, then look closely.
    int64_t below = o.rMin + rng.Range(0, 3);
    int64_t r = below;
    for (; r <= o.rMax && !tooTall(r); r += 9) {
        if (Total(rings(r)) >= n) break;
        below = r;
    }
    // Goes back to the last radius that was too small and tries every hundredth up to one stride
    // past r. If 58 fell short and 67 held n, it tries 58 to 76. The span is wide because a closed
    // shape must hit n exactly and a total can jump over it.
    for (int64_t q = below; q <= std::min(r + 9, o.rMax) && !tooTall(q); ++q) {
        const std::vector<std::vector<Cube>> found = rings(q);
        const int total = Total(found);
        if (!o.openTop) {
            if (total == n) return Build(found, -1, o.y0);
            continue;
        }
        if (total < n || found.empty()) continue;
        const int top = static_cast<int>(found.back().size());
        const int rest = n - (total - top);
        // The rings below the top one already hold n, so the search gives up here.
        if (rest <= 0) break;
        // The top ring may be full, exactly half full or at least two thirds full. With 12 places,
        // 6, 8 to 11 and 12 pass, while 7 is refused and the next radius is tried.
        if (rest == top || 2 * rest == top || 3 * rest >= 2 * top) return Build(found, rest, o.y0);
    }
    return {};
}

// A column of cubes on the axis.
void AddTrunk(Sculpture& s, int count, int64_t pitch) {
    for (int i = 0; i < count; ++i) s.Add(0, i * pitch, 0);
}

}  // namespace

// [SECTION] shapes
Sculpture MakeTower(int n, Rng& rng) {
    LatheOptions o;
    o.openTop = true;
    o.aspectLo = 150;
    o.aspectHi = 420;
    // Rolled outside the lambda, as in the other shapes: the lambda runs once per candidate radius
    // and must describe the same shape each time.
    const int taper = static_cast<int>(rng.Range(70, 100));
    return SearchLathe(n, rng, o, [&](int64_t r, int64_t h) {
        Profile p;
        AddPoint(p, r, 0);
        AddPoint(p, RDiv(r * taper, 100), h);
        return p;
    });
}

Sculpture MakeSpire(int n, Rng& rng) {
    LatheOptions o;
    o.aspectLo = 170;
    o.aspectHi = 380;
    const int drum = static_cast<int>(rng.Range(0, 45));
    return SearchLathe(n, rng, o, [&](int64_t r, int64_t h) {
        Profile p;
        AddPoint(p, r, 0);
        // Without a drum this point would repeat the foot.
        if (drum > 0) AddPoint(p, r, RDiv(h * drum, 100));
        AddPoint(p, 0, h);
        return p;
    });
}

Sculpture MakeVase(int n, Rng& rng) {
    LatheOptions o;
    o.openTop = true;
    o.aspectLo = 160;
    o.aspectHi = 260;
    o.brick = false;
    const int neck = static_cast<int>(rng.Range(380, 520));
    return SearchLathe(n, rng, o, [&](int64_t r, int64_t h) {
        Profile p;
        // Foot at about half the radius, belly at 35 percent of the height, neck at 78 percent,
        // then a lip that flares again.
        AddKeyed(p, {{0, 520}, {350, 1000}, {780, neck}, {1000, 660}}, r, h, 0);
        return p;
    });
}

Sculpture MakeHourglass(int n, Rng& rng) {
    LatheOptions o;
    o.openTop = true;
    o.aspectLo = 150;
    o.aspectHi = 280;
    const int waist = static_cast<int>(rng.Range(300, 450));
    return SearchLathe(n, rng, o, [&](int64_t r, int64_t h) {
        Profile p;
        AddKeyed(p, {{0, 1000}, {500, waist}, {1000, 1000}}, r, h, 0);
        return p;
    });
}

Sculpture MakeDome(int n, Rng& rng) {
    LatheOptions o;
    o.aspectLo = 80;
    o.aspectHi = 150;
    o.stepLo = 40;
    o.stepHi = 46;
    const int drum = static_cast<int>(rng.Pick(std::vector<int>{0, 25, 35, 45}));
    return SearchLathe(n, rng, o, [&](int64_t r, int64_t h) {
        Profile p;
        const int64_t d = RDiv(h * drum, 100);
        AddPoint(p, r, 0);
        if (d > 0) AddPoint(p, r, d);
        // Starting at a quarter turn, the arc leaves the wall at full radius and height d, then
        // closes on the axis at h.
        AddArc(p, d, r, h - d, kQuarterTurn, kHalfTurn, 24);
        return p;
    });
}

Sculpture MakeGlobe(int n, Rng& rng) {
    LatheOptions o;
    o.aspectLo = 180;
    o.aspectHi = 240;
    o.stepLo = 40;
    o.stepHi = 46;
    o.brick = false;
    return SearchLathe(n, rng, o, [&](int64_t r, int64_t h) {
        Profile p;
        AddArc(p, h / 2, r, h / 2, 0, kHalfTurn, 48);
        return p;
    });
}

Sculpture MakeOnion(int n, Rng& rng) {
    LatheOptions o;
    o.aspectLo = 180;
    o.aspectHi = 280;
    const int waist = static_cast<int>(rng.Range(520, 700));
    return SearchLathe(n, rng, o, [&](int64_t r, int64_t h) {
        Profile p;
        // The first two keys share one radius, which gives a straight neck for the lowest 30
        // percent before the bulge.
        AddKeyed(p, {{0, waist}, {300, waist}, {540, 1000}, {800, 420}, {1000, 0}}, r, h, 0);
        return p;
    });
}

Sculpture MakeGoblet(int n, Rng& rng) {
    LatheOptions o;
    o.openTop = true;
    o.aspectLo = 130;
    o.aspectHi = 200;
    o.rMin = 150;
    o.brick = false;
    return SearchLathe(n, rng, o, [&](int64_t r, int64_t h) {
        Profile p;
        // Per mille of r, chosen so that the stem's radius stays near 55 hundredths at any size: r
        // = 275 gives 20 * 10 = 200 per mille, which is 55 again.
        const int stem = static_cast<int>(RDiv(5500, r < 1 ? 1 : r) * 10);  // about 0.55 units wide
        AddKeyed(p, {{0, 560}, {150, stem}, {430, stem}, {720, 820}, {1000, 1000}}, r, h, 0);
        return p;
    });
}

Sculpture MakeBell(int n, Rng& rng) {
    LatheOptions o;
    o.aspectLo = 110;
    o.aspectHi = 160;
    return SearchLathe(n, rng, o, [&](int64_t r, int64_t h) {
        Profile p;
        AddKeyed(p, {{0, 1000}, {140, 800}, {560, 560}, {860, 420}, {1000, 0}}, r, h, 0);
        return p;
    });
}

Sculpture MakeSnowman(int n, Rng& rng) {
    LatheOptions o;
    o.aspectLo = 100;  // h is unused; r is the bottom ball
    o.aspectHi = 100;
    o.rMax = 200;
    o.brick = false;
    const bool head = rng.Chance(60);
    const int second = static_cast<int>(rng.Range(58, 72));
    const Turn neck = TurnFromTenths(rng.Range(1380, 1500));
    return SearchLathe(n, rng, o, [&](int64_t r, int64_t) {
        Profile p;
        AddArc(p, r, r, r, 0, neck, 24);
        auto stackBall = [&](int64_t radius) {
            const Vec3 joint{RDiv(p.back().x, 100), RDiv(p.back().y, 100), 0};
            // A ball no wider than the joint cannot pass through it. With r = 100 and the neck at
            // 138 degrees the joint is 67 wide, so a second ball of 58 rejects this radius.
            if (joint.x >= radius) return false;
            // Pythagoras gives how far the joint lies below the new centre: radius 65 and joint 52
            // give 39. The arc then starts at the joint, so the outline has no gap.
            const int64_t below = ISqrt(radius * radius - joint.x * joint.x);
            const int64_t cy = joint.y + below;
            const Turn from = Atan2(joint.x, below);
            AddArc(p, cy, radius, radius, from, head ? TurnFromTenths(1440) : kHalfTurn, 24);
            return true;
        };
        const int64_t b = RDiv(r * second, 100);
        if (!stackBall(b)) return Profile{};
        if (head) {
            const int64_t c = RDiv(b * 66, 100);
            const Vec3 joint{RDiv(p.back().x, 100), RDiv(p.back().y, 100), 0};
            if (joint.x >= c) return Profile{};
            const int64_t below = ISqrt(c * c - joint.x * joint.x);
            AddArc(p, joint.y + below, c, c, Atan2(joint.x, below), kHalfTurn, 20);
        }
        return p;
    });
}

Sculpture MakeMushroom(int n, Rng& rng) {
    LatheOptions o;
    o.aspectLo = 90;
    o.aspectHi = 140;
    o.rMin = 120;
    const int stemAt = static_cast<int>(rng.Range(40, 55));
    return SearchLathe(n, rng, o, [&](int64_t r, int64_t h) {
        Profile p;
        const int64_t stem = r * 30 / 100 < 32 ? 32 : r * 30 / 100;
        const int64_t hs = RDiv(h * stemAt, 100);
        AddPoint(p, stem, 0);
        AddPoint(p, stem, hs);
        // Runs outward at constant height, so the cubes under the cap face down.
        AddPoint(p, r, hs);
        AddArc(p, hs, r, h - hs, kQuarterTurn, kHalfTurn, 24);
        return p;
    });
}

Sculpture MakeLighthouse(int n, Rng& rng) {
    LatheOptions o;
    o.aspectLo = 330;
    o.aspectHi = 480;
    o.rMin = 90;
    o.rMax = 200;
    return SearchLathe(n, rng, o, [&](int64_t r, int64_t h) {
        Profile p;
        const int64_t g = RDiv(h * 64, 100);
        AddPoint(p, r, 0);
        AddPoint(p, RDiv(r * 66, 100), g);
        AddPoint(p, RDiv(r * 100, 100), g);
        AddPoint(p, RDiv(r * 100, 100), g + 42);
        // The outline steps out to full radius at g, climbs 42 and steps back in here, leaving a
        // collar with a flat underside and a flat top.
        AddPoint(p, RDiv(r * 52, 100), g + 42);
        AddPoint(p, RDiv(r * 52, 100), RDiv(h * 88, 100));
        AddArc(p, RDiv(h * 88, 100), RDiv(r * 52, 100), h - RDiv(h * 88, 100), kQuarterTurn, kHalfTurn, 12);
        return p;
    });
}

Sculpture MakeCake(int n, Rng& rng) {
    LatheOptions o;
    o.aspectLo = 90;
    o.aspectHi = 160;
    o.rMin = 120;
    const int tiers = static_cast<int>(rng.Range(2, 3));
    return SearchLathe(n, rng, o, [&](int64_t r, int64_t h) {
        Profile p;
        const int shrink[3] = {100, 68, 42};
        for (int t = 0; t < tiers; ++t) {
            const int64_t rt = RDiv(r * shrink[t], 100);
            const int64_t y0 = RDiv(h * t, tiers);
            // The same formula gives the next tier's y0, so the two tiers meet in a level ledge.
            const int64_t y1 = RDiv(h * (t + 1), tiers);
            AddPoint(p, rt, y0);
            AddPoint(p, rt, y1);
        }
        AddPoint(p, 0, h);
        return p;
    });
}

Sculpture MakeRoundTree(int n, Rng& rng) {
    const int trunk = static_cast<int>(rng.Range(2, 6));
    const int64_t pitch = 40;
    LatheOptions o;
    o.aspectLo = 170;
    o.aspectHi = 220;
    o.rMax = 300;
    // The trunk comes out of the height limit: six cubes leave 460 for the crown, which then
    // starts at 240.
    o.hMax = 700 - trunk * pitch;
    o.y0 = trunk * pitch;
    o.brick = false;
    Sculpture crown = SearchLathe(n - trunk, rng, o, [&](int64_t r, int64_t h) {
        Profile p;
        AddArc(p, h / 2, r, h / 2, 0, kHalfTurn, 48);
        return p;
    });
    // Checked before the trunk is added, or a failed search would come back as a bare trunk.
    if (crown.cubes.empty()) return {};
    Sculpture s;
    AddTrunk(s, trunk, pitch);
    // No offset is needed, since Build has already raised the crown by o.y0.
    s.Append(crown, {0, 0, 0});
    return s;
}

Sculpture MakeFirTree(int n, Rng& rng) {
    const int trunk = static_cast<int>(rng.Range(1, 3));
    const int tiers = static_cast<int>(rng.Range(2, 4));
    const int64_t pitch = 40;
    LatheOptions o;
    o.aspectLo = 150;
    o.aspectHi = 260;
    o.hMax = 700 - trunk * pitch;
    o.y0 = trunk * pitch;
    o.rMin = 120;
    o.brick = false;
    Sculpture crown = SearchLathe(n - trunk, rng, o, [&](int64_t r, int64_t h) {
        Profile p;
        for (int t = 0; t < tiers; ++t) {
            const int64_t outer = RDiv(r * (tiers - t) * 10, tiers * 10);
            // The tier feet share the lower 80 percent of the height. With three tiers and h = 300
            // they lie at 0, 80 and 160, the outer radii are 100, 67 and 33 percent of r, and the
            // last cone runs from 160 up to the tip.
            const int64_t y0 = RDiv(h * t * 8, tiers * 10);
            AddPoint(p, outer, y0);
            // Draws in to 45 percent of this tier at the height of the next foot. The next tier is
            // at least half as wide as this one, so its first point always steps outward and forms
            // an overhang.
            if (t + 1 < tiers) AddPoint(p, RDiv(outer * 45, 100), RDiv(h * (t + 1) * 8, tiers * 10));
        }
        AddPoint(p, 0, h);
        return p;
    });
    if (crown.cubes.empty()) return {};
    Sculpture s;
    AddTrunk(s, trunk, pitch);
    s.Append(crown, {0, 0, 0});
    return s;
}

}  // namespace levelgen
