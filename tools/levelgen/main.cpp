// levelgen OUTDIR: writes the level tables of the game as C++ sources into OUTDIR.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "adventure.h"
#include "level_plan.h"
#include "placement_set.h"
#include "table_writer.h"

namespace {

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
    return static_cast<bool>(f);
}

// The two levels of all tables that share the most cube placements, for the log.
std::string MostAlike(const std::vector<levelgen::Table>& tables) {
    struct Entry {
        std::string name;
        levelgen::PlacementSet set;
    };
    std::vector<Entry> all;
    for (const levelgen::Table& t : tables) {
        for (std::size_t i = 0; i < t.levels.size(); ++i) {
            all.push_back({t.className + "[" + std::to_string(i) + "]", levelgen::PlacementSet(t.levels[i].layout)});
        }
    }
    int bestShared = 0, bestOf = 1;
    std::string best = "none";
    for (std::size_t a = 0; a < all.size(); ++a) {
        for (std::size_t b = a + 1; b < all.size(); ++b) {
            const int shared = all[a].set.Shared(all[b].set);
            const int of = std::min(all[a].set.Count(), all[b].set.Count());
            if (static_cast<int64_t>(shared) * bestOf > static_cast<int64_t>(bestShared) * of) {
                bestShared = shared;
                bestOf = of;
                best = all[a].name + " and " + all[b].name;
            }
        }
    }
    return best + ", " + std::to_string(bestShared) + " of " + std::to_string(bestOf) + " placements";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: levelgen OUTDIR\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::string dir = argv[1];
    std::vector<levelgen::Table> tables;
    std::vector<levelgen::AdventureLevel> adventure;
    std::string why;
    if (!levelgen::BuildTables(tables, &why) || !levelgen::BuildAdventure(tables, adventure, &why)) {
        std::fprintf(stderr, "levelgen: %s\n", why.c_str());
        return 1;
    }
    for (const levelgen::Table& t : tables) {
        if (!WriteFile(dir + "/" + t.fileStem + ".cpp", levelgen::LevelTableSource(t))) {
            std::fprintf(stderr, "levelgen: cannot write into %s\n", dir.c_str());
            return 1;
        }
        int lo = 1 << 30, hi = 0;
        for (const levelgen::Level& l : t.levels) {
            lo = std::min(lo, l.layout.Count());
            hi = std::max(hi, l.layout.Count());
        }
        std::printf("%s: %zu levels, %d..%d cards\n", t.className.c_str(), t.levels.size(), lo, hi);
    }
    std::printf("most alike: %s\n", MostAlike(tables).c_str());
    if (!WriteFile(dir + "/table_adventure.cpp", levelgen::AdventureSource(adventure))) {
        std::fprintf(stderr, "levelgen: cannot write into %s\n", dir.c_str());
        return 1;
    }
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    std::printf("TableAdventure: %zu levels; done in %lld ms\n", adventure.size(), static_cast<long long>(ms));
    return 0;
}
