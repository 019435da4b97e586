// The level data of data/levels, as the program carries it: how the catalogue reads layout files,
// record formats, sizes, the fixed opening levels, cubes that never intersect, adventure headers
// that place their groups apart, and files that regenerate exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "game/levels/level_catalogue.h"

namespace {

// One card's cube as a layout record describes it, already converted from the record's whole
// numbers. Group and serial are left out, since the geometry checks need neither.
struct Cube {
    double x, y, z;     // world units
    double rx, ry, rz;  // degrees
};

// Tables() keeps spans into this catalogue's strings in a static array, so the catalogue has to
// live as long as the tests run.
const LevelCatalogue& Levels() {
    return LevelCatalogue::Embedded();
}

// What the tests expect of one table. The card counts are the exact smallest and largest in the
// table, not loose bounds, so a changed level may need new numbers here. The span owns nothing.
struct TableInfo {
    const char* name;
    std::span<const std::string> strings;
    int minCards, maxCards;
};

// The four challenge tables come first and the extra table last, at index 4; tableUsed in the
// adventure header test numbers the tables the same way. Together they hold 180 + 60 = 240 levels.
const std::array<TableInfo, 5>& Tables() {
    static const std::array<TableInfo, 5> tables = {{
        {"challenge0", Levels().ChallengeTable(0), 24, 146},
        {"challenge1", Levels().ChallengeTable(1), 72, 136},
        {"challenge2", Levels().ChallengeTable(2), 62, 124},
        {"challenge3", Levels().ChallengeTable(3), 76, 128},
        {"table9", Levels().AdventureOnlyLayouts(), 32, 112},
    }};
    return tables;
}

// Splits at "*": the records without their "*"; the string must end with one.
std::vector<std::string_view> Records(std::string_view s) {
    // Both "a*b*" and "a*b" give a and b, so a caller that cares about the closing star checks the
    // last character of the string itself. The results are views into s and last no longer than
    // its text.
    std::vector<std::string_view> out;
    while (!s.empty()) {
        const size_t star = s.find('*');
        if (star == std::string_view::npos) {
            out.push_back(s);  // unterminated tail: kept so that the format check fails on it
            break;
        }
        out.push_back(s.substr(0, star));
        s.remove_prefix(star + 1);
    }
    return out;
}

// Empty fields are kept: "a,,b" gives three fields, and an empty record gives one empty field. The
// result therefore has at least one element, so index 0 can be read without a check.
std::vector<std::string_view> Fields(std::string_view record) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        const size_t comma = record.find(',', start);
        out.push_back(record.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return out;
        start = comma + 1;
    }
}

// Reads decimal digits, so leading zeros do no harm: "09885" gives 9885. Nothing is checked here:
// an empty field gives 0 and a character that is no digit yields a meaningless value, so the
// format tests run FormatError before they use a number.
int Number(std::string_view f) {
    int v = 0;
    for (char c : f) v = v * 10 + (c - '0');
    return v;
}

// Empty when the record has exactly the given field widths, all digits; else what is wrong.
std::string FormatError(std::string_view record, std::initializer_list<size_t> widths) {
    // The field count is compared first, because the loop below indexes the fields by the position
    // of their width. The first mismatch is returned, with fields counted from 1.
    const std::vector<std::string_view> f = Fields(record);
    if (f.size() != widths.size()) return "field count " + std::to_string(f.size());
    size_t i = 0;
    for (size_t w : widths) {
        if (f[i].size() != w) return "field " + std::to_string(i + 1) + " width";
        if (!std::all_of(f[i].begin(), f[i].end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return "field " + std::to_string(i + 1) + " not digits";
        }
        ++i;
    }
    return {};
}

// Turns a layout string into cubes. Positions are stored in hundredths and angles in tenths of a
// degree, so "09885" becomes 98.85 and "2250" becomes 225 degrees. Records with fewer than eight
// fields are dropped here without a word; the layout format test is the one that reports them.
std::vector<Cube> Cubes(std::string_view level) {
    std::vector<Cube> out;
    for (std::string_view r : Records(level)) {
        const std::vector<std::string_view> f = Fields(r);
        if (f.size() < 8) continue;
        out.push_back({Number(f[2]) * 0.01, Number(f[3]) * 0.01, Number(f[4]) * 0.01, Number(f[5]) * 0.1,
                       Number(f[6]) * 0.1, Number(f[7]) * 0.1});
    }
    return out;
}

using Mat = std::array<std::array<double, 3>, 3>;

// R = Ry(y) Rx(x) Rz(z), column vectors; the columns are the cube's axes in the world.
Mat Rotation(const Cube& c) {
    const double d = 3.14159265358979323846 / 180.0;
    const double sx = std::sin(c.rx * d), cx = std::cos(c.rx * d);
    const double sy = std::sin(c.ry * d), cy = std::cos(c.ry * d);
    const double sz = std::sin(c.rz * d), cz = std::cos(c.rz * d);
    // The outer array holds the rows, so axis i of the cube is m[0][i], m[1][i], m[2][i], which is
    // how Intersect reads it. A turn of 45 degrees about y alone gives (0.707, 0, -0.707) as the
    // first axis.
    return {{{cy * cz + sy * sx * sz, -cy * sz + sy * sx * cz, sy * cx},
             {cx * sz, cx * cz, -sx},
             {-sy * cz + cy * sx * sz, sy * sz + cy * sx * cz, cy * cx}}};
}

// Edge of a cube in world units. The 0.6 cut-off in the intersection test and kReach in the group
// test are both worked out from this length and must grow with it.
constexpr double kEdge = 0.34;
constexpr double kOverlapTolerance = 0.001;  // overlaps thinner than this do not count

// Separating-axis test of two cubes of edge 0.34.
bool Intersect(const Cube& a, const Cube& b) {
    const Mat ra = Rotation(a), rb = Rotation(b);
    const std::array<double, 3> t{b.x - a.x, b.y - a.y, b.z - a.z};
    auto axis = [](const Mat& m, int i) { return std::array<double, 3>{m[0][i], m[1][i], m[2][i]}; };
    auto dot = [](const std::array<double, 3>& u, const std::array<double, 3>& v) {
        return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
    };
    // Two boxes are apart exactly when one of 15 directions separates them: the three face normals
    // of each cube and the nine cross products of an edge of one with an edge of the other.
    std::vector<std::array<double, 3>> axes;
    for (int i = 0; i < 3; ++i) {
        axes.push_back(axis(ra, i));
        axes.push_back(axis(rb, i));
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const auto u = axis(ra, i), v = axis(rb, j);
            const std::array<double, 3> c{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                                          u[0] * v[1] - u[1] * v[0]};
            const double len = std::sqrt(dot(c, c));
            // Parallel edges give a cross product of length zero, which is no direction and would
            // divide by zero. The others are scaled to length 1, so that the tolerance is a true
            // distance on these axes too.
            if (len > 1e-6) axes.push_back({c[0] / len, c[1] / len, c[2] / len});
        }
    }
    const double h = kEdge / 2;
    for (const auto& l : axes) {
        double r = 0;
        // r adds up how far both cubes reach from their centres along this axis. For two unturned
        // cubes along x it is 0.17 + 0.17 = 0.34.
        for (int i = 0; i < 3; ++i) r += h * (std::abs(dot(axis(ra, i), l)) + std::abs(dot(axis(rb, i), l)));
        // One axis with a gap is enough to call the cubes apart. With r = 0.34 the limit is 0.339,
        // so centres 0.35 apart are separated, while at 0.33 this axis shows an overlap.
        if (std::abs(dot(t, l)) >= r - kOverlapTolerance) return false;
    }
    return true;
}

std::string_view Challenge(int number)  // 1-based, as in a table reference
{
    // The number runs on through the challenge tables: with 50 levels in the first, 51 is the
    // first level of the second. The catalogue counts from 0, hence the minus one.
    return Levels().ChallengeLevel(number - 1);
}

// The challenge table of a 1-based challenge level number.
size_t TableOf(int number) {
    // end is the running total of levels, 50, 100, 150 and 180 for the embedded data. Number 64 is
    // above 50 but not above 100, so it belongs to table 1. A number past the last table falls
    // through to 0, so callers check the range first.
    int end = 0;
    for (int t = 0; t < Levels().ChallengeTableCount(); ++t) {
        end += static_cast<int>(Levels().ChallengeTable(t).size());
        if (number <= end) return static_cast<size_t>(t);
    }
    return 0;
}

// The headers are copied once into a static vector, so the returned span stays valid and tests can
// index it freely.
std::span<const std::string> Adventure() {
    static const std::vector<std::string> headers = [] {
        std::vector<std::string> out;
        for (int i = 0; i < Levels().AdventureLevelCount(); ++i) out.emplace_back(Levels().AdventureHeader(i));
        return out;
    }();
    return headers;
}

// 24 cubes in two upright rings of twelve, each of radius 1.30 about a centre 1.30 above the
// ground, one at x 98.85 and one at x 101.20. Neighbours on a ring are about 0.67 apart, which is
// why the neighbour test, with its limit of 0.60, leaves this level out.
constexpr std::string_view kFirstLevel =
    "000,0001,09885,00000,10000,0000,2250,0000*000,0002,09885,00260,10000,0000,2250,0000*"
    "000,0003,09805,00065,10080,0000,2250,0600*000,0004,09964,00195,09920,0000,2250,0600*"
    "000,0005,09964,00065,09920,0000,2250,3000*000,0006,09839,00017,10046,0000,2250,0300*"
    "000,0007,09931,00242,09954,0000,2250,0300*000,0008,09793,00130,10092,0000,2250,2700*"
    "000,0009,09977,00130,09908,0000,2250,0900*000,0010,09805,00195,10080,0000,2250,3000*"
    "000,0011,09839,00242,10046,0000,2250,3300*000,0012,09931,00017,09954,0000,2250,3300*"
    "000,0013,10120,00000,10000,0000,1350,0000*000,0014,10166,00242,10046,0000,1350,0300*"
    "000,0015,10040,00065,09920,0000,1350,0600*000,0016,10028,00130,09908,0000,1350,2700*"
    "000,0017,10212,00130,10092,0000,1350,0900*000,0018,10040,00195,09920,0000,1350,3000*"
    "000,0019,10200,00065,10080,0000,1350,3000*000,0020,10166,00017,10046,0000,1350,3300*"
    "000,0021,10120,00260,10000,0000,1350,0000*000,0022,10074,00017,09954,0000,1350,0300*"
    "000,0023,10200,00195,10080,0000,1350,0600*000,0024,10074,00242,09954,0000,1350,3300*";

// Three groups, the first at (199.00, 6.90, 181.00). The last field names the layout that fills a
// group: 00064 is challenge level 64, entry 13 of challenge1, and 00004 is entry 3 of challenge0.
constexpr std::string_view kFirstAdventure =
    "031,000,19900,00690,18100,0000,0000,0000,0000,00064*"
    "031,000,18000,00340,20100,0000,0000,0000,0000,00004*"
    "031,000,18000,00340,16100,0000,0000,0000,0000,00004*";

// One group of an adventure level: where it stands and the layout string that fills it. The level
// is a view into the catalogue and stays empty when the reference names no known layout.
struct Header {
    int x, y, z;  // hundredths
    std::string_view level;
};

std::vector<Header> Headers(std::string_view s) {
    std::vector<Header> out;
    for (std::string_view r : Records(s)) {
        const std::vector<std::string_view> f = Fields(r);
        // The width of the last field is checked before its first character and the rest are read
        // separately below.
        if (f.size() != 10 || f[9].size() != 5) continue;
        const int n = Number(f[9].substr(1));
        std::string_view level;
        // The first digit of the reference picks the table and the other four give a number
        // counted from 1, so "90001" is the first extra layout. The range check keeps a bad number
        // from indexing outside the table.
        if (f[9][0] == '9' && n >= 1 && n <= 60) level = Levels().AdventureOnlyLayouts()[static_cast<size_t>(n - 1)];
        if (f[9][0] == '0' && n >= 1 && n <= 180) level = Challenge(n);
        out.push_back({Number(f[2]), Number(f[3]), Number(f[4]), level});
    }
    return out;
}

}  // namespace

TEST(LevelCatalogueTest, ReadsTheFoldersInTheirOrderAndSkipsStrangers) {
    // The first record carries its own star and the second does not, yet both end with one in the
    // expected string. The text also mixes CR LF with plain line ends.
    const std::string layout =
        "// a comment\n\"000,0001,09885,00000,10000,0000,2250,0000*\"+\r\n"
        "\"000,0002,09885,00260,10000,0000,2250,0000\"+\n\"z\"\n";
    const std::string one = "000,0001,09885,00000,10000,0000,2250,0000*000,0002,09885,00260,10000,0000,2250,0000*";
    const LevelFile files[] = {
        {"challenge10/00.txt", "\"10*\"+\n"},  // after challenge2, not before it
        {"challenge2/01.txt", "\"2b*\"+\n"},
        {"challenge2/00.txt", layout},
        {"adventure/000.txt", "\"031,000,19900,00690,18100,0000,0000,0000,0000,00064*\"+\n\"z\"\n"},
        {"table9/00.txt", "\"t9*\"+\n"},
        {"sounds/00.txt", "\"x*\"+\n"},
        {"challenge/00.txt", "\"x*\"+\n"},
        {"notes.md", "no level"},
    };
    engine::LogCapture log;
    const LevelCatalogue levels(files);
    // Numbers in folder names order the tables but do not become their indices: challenge2 is
    // table 0 and challenge10 is table 1. The files are also given out of order, so the catalogue
    // has to sort by folder and file.
    ASSERT_EQ(levels.ChallengeTableCount(), 2);
    ASSERT_EQ(levels.ChallengeLevelCount(), 3);
    EXPECT_EQ(levels.ChallengeLevel(0), one) << "comments, quotes, the closing line and CR go; * closes each record";
    EXPECT_EQ(levels.ChallengeLevel(1), "2b*");
    EXPECT_EQ(levels.ChallengeLevel(2), "10*");
    // An index past the last level gives an empty string, and a table index past the last gives an
    // empty table.
    EXPECT_EQ(levels.ChallengeLevel(3), "");
    EXPECT_EQ(levels.ChallengeTable(1).size(), 1u);
    EXPECT_TRUE(levels.ChallengeTable(2).empty());
    EXPECT_EQ(levels.AdventureLevelCount(), 1);
    EXPECT_EQ(levels.AdventureHeader(0), "031,000,19900,00690,18100,0000,0000,0000,0000,00064*");
    EXPECT_EQ(levels.LookUp("90001").levelString, "t9*");
    EXPECT_EQ(levels.LookUp("00002").levelString, "2b*");
    // One message each for the sounds folder, the challenge folder without a number and the loose
    // notes file.
    EXPECT_EQ(log.Count("skipped"), 3);
}

TEST(LevelCatalogueTest, TheEmbeddedDataHoldsTheSixTables) {
    const int sizes[] = {50, 50, 50, 30};
    ASSERT_EQ(Levels().ChallengeTableCount(), 4);
    for (int t = 0; t < 4; ++t) EXPECT_EQ(static_cast<int>(Levels().ChallengeTable(t).size()), sizes[t]) << t;
    EXPECT_EQ(Levels().ChallengeLevelCount(), 180);
    EXPECT_EQ(Levels().AdventureOnlyLayouts().size(), 60u);
    EXPECT_EQ(Levels().AdventureLevelCount(), 180);
    // What the program carries is what data/levels holds now: the build embeds every change.
    std::string text;
    // This loop starts from the embedded files, so a file that exists only on disk goes unnoticed
    // here. Both sides are compared byte for byte, line ends included, and a file that cannot be
    // opened reads as empty.
    for (const LevelFile& f : EmbeddedLevelFiles(text)) {
        std::ifstream file(std::filesystem::path(ORBIT_SOURCE_DIR) / "data" / "levels" / f.path, std::ios::binary);
        const std::string disk{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        // Comparing inside EXPECT_TRUE makes a failure print the path instead of two whole files.
        EXPECT_TRUE(disk == f.text) << f.path;
    }
}

TEST(LevelDataTest, IntersectionTestSeesTouchingAndTurnedCubes) {
    struct Case {
        Cube a, b;
        bool hit;
    };
    // A cube turned 45 degrees reaches 0.17 * 1.414 = 0.240 along x, and an unturned one 0.17. The
    // two therefore meet up to about 0.41, which puts 0.40 and 0.42 on either side of the limit.
    // Two turned cubes meet up to 0.48, so 0.47 is a hit.
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, {0.33, 0, 0, 0, 0, 0}, true},
        {{0, 0, 0, 0, 0, 0}, {0.35, 0, 0, 0, 0, 0}, false},
        {{0, 0, 0, 0, 0, 0}, {0.3, 0.3, 0.3, 0, 0, 0}, true},
        {{0, 0, 0, 0, 45, 0}, {0.40, 0, 0, 0, 0, 0}, true},  // the corner reaches 0.24 along x
        {{0, 0, 0, 0, 45, 0}, {0.42, 0, 0, 0, 0, 0}, false},
        {{0, 0, 0, 0, 45, 0}, {0.47, 0, 0, 0, 45, 0}, true},  // two corners meeting
        {{0, 0, 0, 30, 20, 10}, {0, 0.5, 0, 0, 0, 0}, false},
        // Where the rings of the first level meet: 0.51 apart, both turned 45 degrees.
        {{99.77, 1.30, 99.08, 0, 225, 270}, {100.28, 1.30, 99.08, 0, 135, 270}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Intersect(c.a, c.b), c.hit) << c.b.x << " " << c.b.y << " " << c.b.z;
}

TEST(LevelDataTest, LayoutRecordsAreWellFormedAndInsideTheBox) {
    for (const TableInfo& t : Tables()) {
        for (size_t i = 0; i < t.strings.size(); ++i) {
            const std::string_view s = t.strings[i];
            SCOPED_TRACE(std::string(t.name) + "[" + std::to_string(i) + "]");
            ASSERT_FALSE(s.empty());
            EXPECT_EQ(s.back(), '*');
            const std::vector<std::string_view> records = Records(s);
            for (size_t k = 0; k < records.size(); ++k) {
                const std::string_view r = records[k];
                // The eight widths add up to 34 and the commas to 7, which makes 41 characters,
                // and 42 with the star that Records took off.
                ASSERT_EQ(r.size() + 1, 42u) << r;
                // This has to stop the test before the numbers are read, as Number and the field
                // indices below rely on a well-formed record.
                ASSERT_EQ(FormatError(r, {3, 4, 5, 5, 5, 4, 4, 4}), "") << r;
                const std::vector<std::string_view> f = Fields(r);
                EXPECT_EQ(f[0], "000");
                // Serials count up from 1 without gaps, so a card's serial is its place in the
                // string.
                EXPECT_EQ(Number(f[1]), static_cast<int>(k) + 1);
                EXPECT_TRUE(Number(f[2]) >= 9625 && Number(f[2]) <= 10737) << r;
                EXPECT_TRUE(Number(f[3]) >= 0 && Number(f[3]) <= 715) << r;
                EXPECT_TRUE(Number(f[4]) >= 9639 && Number(f[4]) <= 10503) << r;
                // Angles are in tenths of a degree, so the largest allowed is 359.9. A full turn
                // has to be written as 0.
                for (int a = 5; a < 8; ++a) EXPECT_LE(Number(f[static_cast<size_t>(a)]), 3599) << r;
            }
        }
    }
}

TEST(LevelDataTest, CardCountsStayInRangeAndGrowThroughEachTable) {
    for (const TableInfo& t : Tables()) {
        SCOPED_TRACE(t.name);
        std::vector<int> counts;
        for (std::string_view s : t.strings) counts.push_back(static_cast<int>(Records(s).size()));
        for (int c : counts) {
            EXPECT_GE(c, t.minCards);
            EXPECT_LE(c, t.maxCards);
            EXPECT_EQ(c % 2, 0) << "odd card count " << c;
        }
        // The extremes must really occur. Without these two checks the bounds in Tables() could
        // drift away from the data unseen.
        EXPECT_EQ(*std::min_element(counts.begin(), counts.end()), t.minCards);
        EXPECT_EQ(*std::max_element(counts.begin(), counts.end()), t.maxCards);
        // A rising trend: each third of the table is bigger on average than the one before.
        const size_t third = counts.size() / 3;
        // Sums one third of the table from the given index. For 50 levels a third is 16: the
        // averages cover entries 0 to 15, 16 to 31 and 34 to 49, and the two entries between the
        // last two blocks are left out. A table of fewer than three levels would divide by zero.
        auto mean = [&](size_t from) {
            return std::accumulate(counts.begin() + static_cast<long>(from),
                                   counts.begin() + static_cast<long>(from + third), 0) /
                   static_cast<double>(third);
        };
        EXPECT_LT(mean(0), mean(third));
        EXPECT_LT(mean(third), mean(counts.size() - third));
    }
    // The first adventure level fills its groups with these two.
    EXPECT_EQ(Records(Levels().ChallengeTable(0)[3]).size(), 80u);
    // Challenge level 64 is entry 13 here, since 50 levels come before this table. With the 80
    // cards of level 4 used twice, the first adventure level has 240 cards.
    EXPECT_EQ(Records(Levels().ChallengeTable(1)[13]).size(), 80u);
}

TEST(LevelDataTest, OpeningLevelsAreReproducedExactly) {
    EXPECT_EQ(Levels().ChallengeLevel(0), kFirstLevel);
    EXPECT_EQ(Levels().AdventureHeader(0), kFirstAdventure);
}

TEST(LevelDataTest, NoTwoCubesOfALevelIntersect) {
    for (const TableInfo& t : Tables()) {
        for (size_t i = 0; i < t.strings.size(); ++i) {
            const std::vector<Cube> cubes = Cubes(t.strings[i]);
            int hits = 0;
            for (size_t a = 0; a < cubes.size(); ++a) {
                for (size_t b = a + 1; b < cubes.size(); ++b) {
                    const double dx = cubes[b].x - cubes[a].x, dy = cubes[b].y - cubes[a].y,
                                 dz = cubes[b].z - cubes[a].z;
                    // Half the diagonal of a cube is 0.34 * 1.732 / 2 = 0.294, so two cubes cannot
                    // touch once their centres are more than 0.589 apart, however they are turned.
                    // Skipping at 0.6 loses no hit and saves most of the costly axis tests.
                    if (dx * dx + dy * dy + dz * dz > 0.6 * 0.6) continue;  // beyond two half diagonals
                    // The count grows on real hits alone, because && stops before it otherwise.
                    // After three messages a level stays quiet, though the test has failed
                    // already.
                    if (Intersect(cubes[a], cubes[b]) && ++hits <= 3) {
                        ADD_FAILURE() << t.name << "[" << i << "]: cards " << a + 1 << " and " << b + 1 << " intersect";
                    }
                }
            }
        }
    }
}

TEST(LevelDataTest, EveryCubeHasANeighbourClose) {
    // Sculptures, not scatterings: apart from the fixed first level every cube nearly touches another.
    for (const TableInfo& t : Tables()) {
        for (size_t i = 0; i < t.strings.size(); ++i) {
            // The first table is recognised by the address of its strings, so this works because
            // Tables() holds spans into the catalogue and not copies.
            if (t.strings.data() == Levels().ChallengeTable(0).data() && i == 0) continue;
            const std::vector<Cube> cubes = Cubes(t.strings[i]);
            for (size_t a = 0; a < cubes.size(); ++a) {
                // A level with a single cube would keep this value and fail the check below.
                double nearest = 1e9;
                for (size_t b = 0; b < cubes.size(); ++b) {
                    if (a == b) continue;
                    nearest = std::min(
                        nearest, std::hypot(cubes[b].x - cubes[a].x, cubes[b].y - cubes[a].y, cubes[b].z - cubes[a].z));
                }
                EXPECT_LE(nearest, 0.60) << t.name << "[" << i << "] card " << a + 1;
            }
        }
    }
}

TEST(LevelDataTest, NoTwoLevelsShareMostOfTheirCubes) {
    // A placement is a record's position and turn, its group and serial aside. No two levels, the
    // challenge levels and the extra table together, may share more than 30 % of the smaller one's.
    struct Level {
        std::string name;
        std::vector<std::string_view> placements;  // sorted
    };
    std::vector<Level> levels;
    for (const TableInfo& t : Tables()) {
        for (size_t i = 0; i < t.strings.size(); ++i) {
            Level l{std::string(t.name) + "[" + std::to_string(i) + "]", {}};
            for (std::string_view r : Records(t.strings[i])) {
                // Finds the second comma, the one after the serial. From "000,0001,09885,..." what
                // remains begins with "09885", so equal cubes compare equal wherever they stand in
                // their levels.
                const size_t serialEnd = r.find(',', r.find(',') + 1);
                if (serialEnd != std::string_view::npos) l.placements.push_back(r.substr(serialEnd + 1));
            }
            // set_intersection needs both ranges sorted.
            std::sort(l.placements.begin(), l.placements.end());
            levels.push_back(std::move(l));
        }
    }
    ASSERT_EQ(levels.size(), 240u);
    // The worst pair is kept as a fraction. The denominator starts at 1 so that the first pair
    // sharing anything replaces it.
    size_t worstShared = 0, worstOf = 1;
    std::string worst;
    for (size_t a = 0; a < levels.size(); ++a) {
        for (size_t b = a + 1; b < levels.size(); ++b) {
            const std::vector<std::string_view>& pa = levels[a].placements;
            const std::vector<std::string_view>& pb = levels[b].placements;
            std::vector<std::string_view> both;
            std::set_intersection(pa.begin(), pa.end(), pb.begin(), pb.end(), std::back_inserter(both));
            const size_t of = std::max<size_t>(1, std::min(pa.size(), pb.size()));
            // Compares two fractions by cross multiplication, without rounding. 6 shared of 24
            // against 10 of 80 gives 480 > 240, so the smaller count is the worse pair here. The
            // lower limit of 1 above keeps an empty level from making a zero denominator.
            if (both.size() * worstOf > worstShared * of) {
                worstShared = both.size();
                worstOf = of;
                worst = levels[a].name + " and " + levels[b].name;
            }
        }
    }
    // For a level of 24 cubes, 7 shared pass (700 against 720) and 8 fail (800).
    EXPECT_LE(worstShared * 100, worstOf * 30)
        << worst << " share " << worstShared << " of " << worstOf << " cube placements";
}

TEST(LevelDataTest, AdventureHeadersAreWellFormedAndValid) {
    // Indexed by the number of records, so slots 0 to 2 stay unused. The assertion on 3 to 6
    // records has to come before the count is raised, or the index could run past the end.
    std::array<int, 7> byRecords{};
    std::array<bool, 5> tableUsed{};
    int previous = 0;
    for (size_t i = 0; i < Adventure().size(); ++i) {
        const std::string_view s = Adventure()[i];
        SCOPED_TRACE("adventure[" + std::to_string(i) + "]");
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(s.back(), '*');
        const std::vector<std::string_view> records = Records(s);
        ASSERT_TRUE(records.size() >= 3 && records.size() <= 6) << records.size();
        ++byRecords[records.size()];
        EXPECT_GE(static_cast<int>(records.size()), previous) << "record counts rise through the table";
        previous = static_cast<int>(records.size());
        int cards = 0;
        for (std::string_view r : records) {
            // Ten fields of 42 digits in all and nine commas make 51 characters, and the star
            // makes 52.
            ASSERT_EQ(r.size() + 1, 52u) << r;
            ASSERT_EQ(FormatError(r, {3, 3, 5, 5, 5, 4, 4, 4, 4, 5}), "") << r;
            const std::vector<std::string_view> f = Fields(r);
            EXPECT_EQ(f[0], Fields(records[0])[0]) << "one level id per header string";
            EXPECT_EQ(f[1], "000");
            EXPECT_EQ(f[8], "0000");
            const int x = Number(f[2]), y = Number(f[3]), z = Number(f[4]);
            EXPECT_TRUE(x >= 7700 && x <= 21500 && y >= 0 && y <= 1050 && z >= 8550 && z <= 20400) << r;
            const int n = Number(f[9].substr(1));
            if (f[9][0] == '9') {
                ASSERT_TRUE(n >= 1 && n <= 60) << r;
                tableUsed[4] = true;
                cards += static_cast<int>(Records(Levels().AdventureOnlyLayouts()[static_cast<size_t>(n - 1)]).size());
            } else {
                ASSERT_EQ(f[9][0], '0') << r;
                ASSERT_TRUE(n >= 1 && n <= 180) << r;
                // TableOf relies on the range check just above, since it answers 0 for a number
                // beyond the last level.
                tableUsed[TableOf(n)] = true;
                cards += static_cast<int>(Records(Challenge(n)).size());
            }
        }
        EXPECT_GE(cards, 180);
        EXPECT_LE(cards, 636);
    }
    // The four counts add up to the 180 adventure levels, so a header that gains or loses a group
    // upsets two of them.
    EXPECT_EQ(byRecords[3], 25);
    EXPECT_EQ(byRecords[4], 83);
    EXPECT_EQ(byRecords[5], 50);
    EXPECT_EQ(byRecords[6], 22);
    for (size_t t = 0; t < tableUsed.size(); ++t) EXPECT_TRUE(tableUsed[t]) << "table " << t << " never referenced";
}

TEST(LevelDataTest, AdventureGroupsStandApart) {
    // A group's cubes stand at record + group position - (100, 0, 100); the boxes round the cubes
    // of two groups must not meet.
    constexpr double kReach = 0.3;  // half the diagonal of a cube, rounded up
    for (size_t i = 0; i < Adventure().size(); ++i) {
        struct Box {
            double lo[3], hi[3];
        };
        std::vector<Box> boxes;
        for (const Header& h : Headers(Adventure()[i])) {
            // The box starts inside out, so the first cube sets every side. A group whose layout
            // was not found keeps this box and counts as apart from the rest; the header format
            // test catches the bad reference.
            Box b{{1e9, 1e9, 1e9}, {-1e9, -1e9, -1e9}};
            for (const Cube& c : Cubes(h.level)) {
                // Layouts are built around x and z of 100, which is taken off again, while y has
                // no such offset. A cube at x 98.85 in a group at x 199.00 stands at 197.85.
                const double p[3] = {c.x + h.x * 0.01 - 100, c.y + h.y * 0.01, c.z + h.z * 0.01 - 100};
                for (int k = 0; k < 3; ++k) {
                    b.lo[k] = std::min(b.lo[k], p[k] - kReach);
                    b.hi[k] = std::max(b.hi[k], p[k] + kReach);
                }
            }
            boxes.push_back(b);
        }
        for (size_t a = 0; a < boxes.size(); ++a) {
            for (size_t b = a + 1; b < boxes.size(); ++b) {
                bool apart = false;
                for (int k = 0; k < 3; ++k) {
                    // A gap along a single axis is enough. The comparison is strict, so boxes that
                    // just touch count as overlapping.
                    apart = apart || boxes[a].hi[k] < boxes[b].lo[k] || boxes[b].hi[k] < boxes[a].lo[k];
                }
                EXPECT_TRUE(apart) << "adventure[" << i << "]: groups " << a << " and " << b << " overlap";
            }
        }
    }
}

TEST(LevelDataTest, GeneratorReproducesTheCommittedFiles) {
    const std::string generator = ORBIT_LEVELGEN;
    // An empty path means there is no generator to run, so the test is skipped and not failed.
    if (generator.empty()) GTEST_SKIP() << "levelgen was not built";
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() /
        ("levelgen_check_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(dir / "levels");
    const std::string command =
        "\"" + generator + "\" \"" + (dir / "levels").string() + "\" > \"" + (dir / "log.txt").string() + "\"";
    // A failed run leaves the test here, before the clean-up at its end, so the folder and its log
    // remain for a look.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    auto read = [](const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    };
    // Every file, each way round: a fresh one the tree lacks is as wrong as a stale one it keeps.
    auto files = [](const fs::path& root) {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file()) out.push_back(fs::relative(e.path(), root).generic_string());
        // Directory iteration has no fixed order, so the names are sorted before the two lists are
        // compared. generic_string writes forward slashes on every platform.
        std::sort(out.begin(), out.end());
        return out;
    };
    const fs::path committed = fs::path(ORBIT_SOURCE_DIR) / "data" / "levels";
    const std::vector<std::string> names = files(dir / "levels");
    // 180 challenge levels, 60 extra layouts and 180 adventure headers, one file each.
    EXPECT_EQ(names.size(), 420u);
    ASSERT_EQ(names, files(committed));
    int differing = 0;
    for (const std::string& name : names) {
        const std::string fresh = read(dir / "levels" / name);
        // A file that cannot be read comes back as an empty string. Without this check, two
        // unreadable files would pass as equal.
        EXPECT_FALSE(fresh.empty()) << name;
        // Differences are all counted but only the first five are named; the total is checked
        // after the loop.
        if (fresh != read(committed / name) && ++differing <= 5)
            ADD_FAILURE() << name << " differs from a fresh run of levelgen";
    }
    EXPECT_EQ(differing, 0);
    fs::remove_all(dir);
}
