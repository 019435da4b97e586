#include "level_plan.h"

#include <algorithm>
#include <cstdint>

#include "families.h"
#include "layout_check.h"
#include "placement_set.h"
#include "rng.h"

namespace levelgen {
namespace {

constexpr uint64_t kPlanSeed = 0x4F52424954504149ull;  // fixed: the tables must come out the same every run
constexpr int kAttempts = 120;
constexpr int kRecentFamilies = 8;
// No level may share more than this part of its cube placements with another, counted against
// the smaller of the two; otherwise a player meets the same sculpture twice.
constexpr int kMaxSharedPercent = 30;
// Nor may two levels of one look, one moved as a whole, share more than this part of the larger:
// the same picture on a longer plinth is still the same picture, while a small picture may
// well recur inside a big one.
constexpr int kMaxMovedPercent = 50;
// A family that keeps drawing copies of earlier levels for an entry gives way to the next one.
constexpr int kLookalikeTries = 40;

struct TablePlan {
    const char* name;
    int entries, minCards, maxCards;
};

constexpr TablePlan kPlans[] = {
    {"challenge0", 50, 24, 146}, {"challenge1", 50, 72, 136}, {"challenge2", 50, 62, 124},
    {"challenge3", 30, 76, 128}, {"table9", 60, 32, 112},
};

// Card counts rising evenly from the table's least to its most, with a little wobble.
std::vector<int> Targets(const TablePlan& t, Rng& rng) {
    std::vector<int> out;
    for (int i = 0; i < t.entries; ++i) {
        const int64_t span = static_cast<int64_t>(t.maxCards - t.minCards) * i;
        int v = t.minCards + static_cast<int>(RDiv(span, 2 * (t.entries - 1))) * 2;
        if (i > 0 && i + 1 < t.entries) v += 2 * static_cast<int>(rng.Range(-1, 1));
        out.push_back(std::clamp(v, t.minCards, t.maxCards));
    }
    return out;
}

// A level built earlier, as the copy check sees it.
struct Seen {
    PlacementSet placements;
    int look;
};

// True when one of the two levels repeats too much of the other.
bool TooAlike(const Seen& a, const Seen& b) {
    const int64_t smaller = std::min(a.placements.Count(), b.placements.Count());
    const int64_t larger = std::max(a.placements.Count(), b.placements.Count());
    if (a.placements.Shared(b.placements) * 100 > kMaxSharedPercent * smaller) return true;
    return a.look == b.look && a.placements.SharedMoved(b.placements) * 100 > kMaxMovedPercent * larger;
}

uint64_t Mix(uint64_t a, uint64_t b) {
    Rng r(a ^ (b * 0x9E3779B97F4A7C15ull));
    return r.Next();
}

}  // namespace

Sculpture FirstLevel() {
    // Two wheels of twelve, turned 225 and 135 degrees about y, meeting 0.51 apart.
    static const int kRecords[24][6] = {
        {9885, 0, 10000, 0, 2250, 0},      {9885, 260, 10000, 0, 2250, 0},    {9805, 65, 10080, 0, 2250, 600},
        {9964, 195, 9920, 0, 2250, 600},   {9964, 65, 9920, 0, 2250, 3000},   {9839, 17, 10046, 0, 2250, 300},
        {9931, 242, 9954, 0, 2250, 300},   {9793, 130, 10092, 0, 2250, 2700}, {9977, 130, 9908, 0, 2250, 900},
        {9805, 195, 10080, 0, 2250, 3000}, {9839, 242, 10046, 0, 2250, 3300}, {9931, 17, 9954, 0, 2250, 3300},
        {10120, 0, 10000, 0, 1350, 0},     {10166, 242, 10046, 0, 1350, 300}, {10040, 65, 9920, 0, 1350, 600},
        {10028, 130, 9908, 0, 1350, 2700}, {10212, 130, 10092, 0, 1350, 900}, {10040, 195, 9920, 0, 1350, 3000},
        {10200, 65, 10080, 0, 1350, 3000}, {10166, 17, 10046, 0, 1350, 3300}, {10120, 260, 10000, 0, 1350, 0},
        {10074, 17, 9954, 0, 1350, 300},   {10200, 195, 10080, 0, 1350, 600}, {10074, 242, 9954, 0, 1350, 3300},
    };
    Sculpture s;
    for (const auto& r : kRecords) s.Add(r[0], r[1], r[2], r[3], r[4], r[5]);
    return s;
}

namespace {

// What the planning remembers from level to level, over all tables.
struct PlanState {
    std::vector<int> used;    // levels built by each family
    std::vector<int> recent;  // family indices, newest last; -1 stands for the fixed first level
    int lastLook = -1;
    std::vector<Seen> seen;  // every level built so far
};

void AddFirstLevel(const std::vector<Family>& families, Table& table, PlanState& state) {
    table.levels.push_back({FirstLevel(), "twin wheels"});
    state.recent.push_back(-1);
    for (const Family& fam : families) {
        if (std::string(fam.name) == "pinwheel of rings") state.lastLook = fam.look;  // wheels as well
    }
    state.seen.push_back({PlacementSet(table.levels.back().layout), state.lastLook});
}

// Least used families first, never the look of the last level nor a family seen lately.
std::vector<int> FamilyOrder(const std::vector<Family>& families, int n, const PlanState& state, Rng& planner) {
    std::vector<int> order;
    for (int f = 0; f < static_cast<int>(families.size()); ++f) {
        const Family& fam = families[static_cast<std::size_t>(f)];
        if (n < fam.minCards || n > fam.maxCards || fam.look == state.lastLook) continue;
        if (std::find(state.recent.begin(), state.recent.end(), f) != state.recent.end()) continue;
        order.push_back(f);
    }
    planner.Shuffle(order);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return state.used[static_cast<std::size_t>(a)] < state.used[static_cast<std::size_t>(b)];
    });
    return order;
}

// Tries one family for a level of `n` cards: a sculpture of that count that fits and looks like
// no level before it, added to the table. False when the family gives none.
bool TryFamily(const Family& fam, int n, Rng& rng, Table& table, PlanState& state) {
    int sized = 0;
    int alike = 0;
    for (int attempt = 0; attempt < kAttempts && alike < kLookalikeTries; ++attempt) {
        // A family that cannot even hit the count soon is not going to.
        if (attempt == fam.sizeTries && sized == 0) break;
        Sculpture s = fam.make(n, rng);
        if (s.Count() != n) continue;
        ++sized;
        if (!FitAndCheck(s)) continue;
        Seen fresh{PlacementSet(s), fam.look};
        if (std::any_of(state.seen.begin(), state.seen.end(), [&](const Seen& o) { return TooAlike(fresh, o); })) {
            ++alike;
            continue;
        }
        state.seen.push_back(std::move(fresh));
        table.levels.push_back({s, fam.name});
        return true;
    }
    return false;
}

}  // namespace

bool BuildTables(std::vector<Table>& tables, std::string* why) {
    const std::vector<Family>& families = Families();
    Rng planner(kPlanSeed);
    PlanState state;
    state.used.assign(families.size(), 0);
    tables.clear();
    for (int t = 0; t < 5; ++t) {
        const TablePlan& plan = kPlans[t];
        Table table{plan.name, plan.minCards, plan.maxCards, {}};
        const std::vector<int> targets = Targets(plan, planner);
        for (int i = 0; i < plan.entries; ++i) {
            if (t == 0 && i == 0) {
                AddFirstLevel(families, table, state);
                continue;
            }
            // The first adventure level fills its groups with these two; both hold 80 cards.
            const int n = (t == 0 && i == 3) || (t == 1 && i == 13) ? 80 : targets[static_cast<std::size_t>(i)];
            bool built = false;
            for (int f : FamilyOrder(families, n, state, planner)) {
                const Family& fam = families[static_cast<std::size_t>(f)];
                Rng rng(Mix(kPlanSeed, static_cast<uint64_t>(t * 1000 + i) * 131 + static_cast<uint64_t>(f)));
                if (!TryFamily(fam, n, rng, table, state)) continue;
                built = true;
                ++state.used[static_cast<std::size_t>(f)];
                state.recent.push_back(f);
                if (static_cast<int>(state.recent.size()) > kRecentFamilies) state.recent.erase(state.recent.begin());
                state.lastLook = fam.look;
                break;
            }
            if (!built) {
                if (why != nullptr) *why = std::string("no shape for ") + plan.name + "[" + std::to_string(i) + "]";
                return false;
            }
        }
        tables.push_back(std::move(table));
    }
    return true;
}

}  // namespace levelgen
