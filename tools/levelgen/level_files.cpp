/*
 * Turns finished tables and adventure headers into file texts in memory, and leaves the writing to
 * the caller. LevelFiles formats each record, wraps it through Line and closes each text with the
 * "z" line; paths are relative and use forward slashes.
 */
#include "level_files.h"

#include <cstdio>

namespace levelgen {
namespace {

std::string Line(const char* record) {
    return "\"" + std::string(record) + "*\"+\n";
}

// Serial 1 at 9885, 0, 10000 turned 0, 2250, 0 gives 000,0001,09885,00000,10000,0000,2250,0000.
// The widths are minimums, so a larger value would lengthen its field.
std::string CardLine(int serial, const Cube& c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "000,%04d,%05d,%05d,%05d,%04d,%04d,%04d", serial, static_cast<int>(c.x),
                  static_cast<int>(c.y), static_cast<int>(c.z), c.rx, c.ry, c.rz);
    return Line(buf);
}

// Zero-padded so that the files of a folder sort in level order.
std::string FileName(std::size_t index, std::size_t count) {
    // Indices start at 0, so 100 files still end at 99 and need only two digits.
    const int digits = count > 100 ? 3 : 2;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*zu.txt", digits, index);
    return buf;
}

bool IsChallengeTable(const Table& t) {
    return t.name.starts_with("challenge");
}

}  // namespace

std::vector<LevelFile> LevelFiles(const std::vector<Table>& tables, const std::vector<AdventureLevel>& adventure) {
    std::vector<LevelFile> out;
    // Runs on across the challenge tables while file numbers restart in each folder: after a first
    // table of 50 levels, 00.txt of the next is challenge level 50. Other tables do not advance
    // it.
    int challengeLevel = 0;
    for (const Table& t : tables) {
        for (std::size_t i = 0; i < t.levels.size(); ++i) {
            const Level& l = t.levels[i];
            const std::string what = IsChallengeTable(t) ? "challenge level " + std::to_string(challengeLevel++)
                                                         : "adventure-only layout " + std::to_string(i + 1);
            std::string text = "// " + what + ": " + l.family + ", " + std::to_string(l.layout.Count()) + " cards\n";
            for (std::size_t k = 0; k < l.layout.cubes.size(); ++k) {
                text += CardLine(static_cast<int>(k) + 1, l.layout.cubes[k]);
            }
            text += "\"z\"\n";
            out.push_back({t.name + "/" + FileName(i, t.levels.size()), std::move(text)});
        }
    }
    for (std::size_t i = 0; i < adventure.size(); ++i) {
        const AdventureLevel& a = adventure[i];
        std::string text = "// adventure level " + std::to_string(i) + ": " + std::to_string(a.groups.size()) +
                           " groups, " + std::to_string(a.cards) + " cards\n";
        for (const GroupRecord& r : a.groups) {
            char buf[80];
            // The first field is 31 plus the level index, so level 0 writes 031 where a card line
            // has 000. The last field joins the table digit and the number: 12 from table9 becomes
            // 90012.
            std::snprintf(buf, sizeof buf, "%03d,000,%05d,%05d,%05d,0000,0000,0000,0000,%c%04d",
                          31 + static_cast<int>(i), r.x, r.y, r.z, r.fromTable9 ? '9' : '0', r.number);
            text += Line(buf);
        }
        text += "\"z\"\n";
        out.push_back({std::string(kAdventureFolder) + "/" + FileName(i, adventure.size()), std::move(text)});
    }
    return out;
}

}  // namespace levelgen
