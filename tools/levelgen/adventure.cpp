#include "adventure.h"

#include <algorithm>
#include <cstdint>

#include "fixed_math.h"
#include "rng.h"

namespace levelgen {
namespace {

constexpr uint64_t kAdventureSeed = 0x414456454E545552ull;
constexpr int kLevels = 180;
// Group positions, hundredths.
constexpr int kGroupMinX = 7700, kGroupMaxX = 21500, kGroupMinY = 0, kGroupMaxY = 1050, kGroupMinZ = 8550,
              kGroupMaxZ = 20400;
// Neighbouring groups keep at least this much air between their boxes, hundredths.
constexpr int kGroupGap = 200;

struct Source {
    bool fromTable9;
    int number;  // 1-based
    int cards;
    int lo[3], hi[3];  // cube box around the record coordinates minus (100, 0, 100), hundredths
    std::string family;
};

int Records(int level) {
    // 25 levels of three groups, then 83 of four, 50 of five and 22 of six.
    if (level < 25) return 3;
    if (level < 108) return 4;
    if (level < 158) return 5;
    return 6;
}

Source SourceOf(const Level& l, bool fromTable9, int number) {
    Source s{fromTable9, number, l.layout.Count(), {1 << 30, 1 << 30, 1 << 30}, {-(1 << 30), -(1 << 30), -(1 << 30)},
             l.family};
    for (const Cube& c : l.layout.cubes) {
        const int v[3] = {static_cast<int>(c.x) - 10000, static_cast<int>(c.y), static_cast<int>(c.z) - 10000};
        for (int k = 0; k < 3; ++k) {
            s.lo[k] = std::min(s.lo[k], v[k] - 30);  // 30 covers a cube turned any way
            s.hi[k] = std::max(s.hi[k], v[k] + 30);
        }
    }
    return s;
}

bool Apart(const Source& a, const GroupRecord& ga, const Source& b, const GroupRecord& gb) {
    const int pa[3] = {ga.x, ga.y, ga.z}, pb[3] = {gb.x, gb.y, gb.z};
    for (int k = 0; k < 3; k += 2) {  // apart on the ground, so the camera has a way to travel
        if (pa[k] + a.hi[k] + kGroupGap <= pb[k] + b.lo[k] || pb[k] + b.hi[k] + kGroupGap <= pa[k] + a.lo[k])
            return true;
    }
    return false;
}

// Spreads the groups round a loop and checks that none crowd another.
bool Place(const std::vector<const Source*>& src, Rng& rng, std::vector<GroupRecord>& out) {
    const int k = static_cast<int>(src.size());
    for (int attempt = 0; attempt < 400; ++attempt) {
        const int64_t cx = rng.Range(11000, 18500), cz = rng.Range(11500, 17500);
        const int64_t radius = rng.Range(1300, 1700 + 250 * k);
        const int64_t stretch = rng.Range(80, 125);  // an oval rather than a circle, sometimes
        const Turn start = TurnOf(rng.Below(360), 360);
        const bool climb = rng.Chance(50);
        const int64_t y0 = rng.Range(0, 40) * 10;
        out.clear();
        bool ok = true;
        for (int g = 0; g < k && ok; ++g) {
            const Turn a = start + TurnOf(g, k) + TurnOf(rng.Range(-6, 6), 36 * k);
            GroupRecord r;
            r.x = static_cast<int>(RDiv((cx + MulQ(RDiv(radius * stretch, 100), Cos(a))), 100) * 100);
            r.z = static_cast<int>(RDiv((cz + MulQ(radius, Sin(a))), 100) * 100);
            r.y = static_cast<int>(
                climb ? std::min<int64_t>(kGroupMaxY,
                                          y0 + RDiv(static_cast<int64_t>(kGroupMaxY - y0) * g, k - 1) / 10 * 10)
                      : rng.Range(0, kGroupMaxY / 10) * 10);
            r.fromTable9 = src[static_cast<std::size_t>(g)]->fromTable9;
            r.number = src[static_cast<std::size_t>(g)]->number;
            if (r.x < kGroupMinX || r.x > kGroupMaxX || r.z < kGroupMinZ || r.z > kGroupMaxZ || r.y < kGroupMinY ||
                r.y > kGroupMaxY)
                ok = false;
            for (int h = 0; h < g && ok; ++h) {
                ok = Apart(*src[static_cast<std::size_t>(h)], out[static_cast<std::size_t>(h)],
                           *src[static_cast<std::size_t>(g)], r);
            }
            out.push_back(r);
        }
        if (ok) return true;
    }
    return false;
}

// One group of an adventure's mix: an extra level about 45% of the time, preferring those that
// no adventure has used yet, else any challenge level.
const Source* DrawGroup(Rng& rng, const std::vector<Source>& challenge, const std::vector<Source>& extra,
                        const std::vector<int>& extraUsed) {
    if (rng.Chance(45)) {
        int lo = *std::min_element(extraUsed.begin(), extraUsed.end());
        std::vector<int> fresh;
        for (int i = 0; i < static_cast<int>(extra.size()); ++i) {
            if (extraUsed[static_cast<std::size_t>(i)] <= lo + 1) fresh.push_back(i);
        }
        return &extra[static_cast<std::size_t>(rng.Pick(fresh))];
    }
    return &challenge[static_cast<std::size_t>(rng.Below(static_cast<int64_t>(challenge.size())))];
}

// Lower is better: different sculptures in one adventure, and some of the extra table in most.
int MixScore(const std::vector<const Source*>& pick) {
    int score = 0;
    for (std::size_t a = 0; a < pick.size(); ++a) {
        for (std::size_t b = a + 1; b < pick.size(); ++b) {
            if (pick[a] == pick[b])
                score += 100;
            else if (pick[a]->family == pick[b]->family)
                score += 10;
        }
    }
    const bool anyNine = std::any_of(pick.begin(), pick.end(), [](const Source* s) { return s->fromTable9; });
    if (!anyNine) score += 5;
    return score;
}

// The best of a few thousand random mixes of `groups` levels that make up `target` cards;
// empty when none does.
std::vector<const Source*> BestMix(int groups, int target, Rng& rng, const std::vector<Source>& challenge,
                                   const std::vector<Source>& extra, const std::vector<int>& extraUsed) {
    std::vector<const Source*> best;
    int bestScore = 1 << 30;
    for (int attempt = 0; attempt < 3000 && bestScore > 0; ++attempt) {
        std::vector<const Source*> pick;
        int sum = 0;
        for (int g = 0; g + 1 < groups; ++g) {
            const Source* s = DrawGroup(rng, challenge, extra, extraUsed);
            pick.push_back(s);
            sum += s->cards;
        }
        // The last group makes up the total exactly when some level has the right size.
        const int want = target - sum;
        std::vector<const Source*> exact;
        for (const Source& s : extra) {
            if (s.cards == want) exact.push_back(&s);
        }
        for (const Source& s : challenge) {
            if (s.cards == want) exact.push_back(&s);
        }
        if (exact.empty()) continue;
        pick.push_back(rng.Pick(exact));
        if (const int score = MixScore(pick); score < bestScore) {
            bestScore = score;
            best = pick;
        }
    }
    return best;
}

}  // namespace

bool BuildAdventure(const std::vector<Table>& tables, std::vector<AdventureLevel>& out, std::string* why) {
    std::vector<Source> challenge, extra;
    for (int t = 0; t < 4; ++t) {
        for (const Level& l : tables[static_cast<std::size_t>(t)].levels) {
            challenge.push_back(SourceOf(l, false, static_cast<int>(challenge.size()) + 1));
        }
    }
    for (const Level& l : tables[4].levels) extra.push_back(SourceOf(l, true, static_cast<int>(extra.size()) + 1));
    std::vector<int> extraUsed(extra.size(), 0);
    Rng rng(kAdventureSeed);
    out.clear();

    // The opening adventure: challenge level 64 above, level 4 twice beside it.
    AdventureLevel first;
    first.groups = {{19900, 690, 18100, false, 64}, {18000, 340, 20100, false, 4}, {18000, 340, 16100, false, 4}};
    first.cards = challenge[63].cards + 2 * challenge[3].cards;
    out.push_back(first);

    for (int level = 1; level < kLevels; ++level) {
        // Totals climb from 180 to 636 cards across the table.
        const int target =
            180 + static_cast<int>(RDiv(static_cast<int64_t>(636 - 180) * (level - 1), 2 * (kLevels - 2))) * 2;
        const std::vector<const Source*> best = BestMix(Records(level), target, rng, challenge, extra, extraUsed);
        if (best.empty()) {
            if (why != nullptr) *why = "no cards mix for adventure " + std::to_string(level);
            return false;
        }
        AdventureLevel a;
        if (!Place(best, rng, a.groups)) {
            if (why != nullptr) *why = "no room for the groups of adventure " + std::to_string(level);
            return false;
        }
        for (const Source* s : best) {
            a.cards += s->cards;
            if (s->fromTable9) ++extraUsed[static_cast<std::size_t>(s->number - 1)];
        }
        out.push_back(a);
    }
    return true;
}

}  // namespace levelgen
