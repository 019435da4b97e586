// levelgen OUTDIR: writes the levels of the game as layout files into the table folders of
// OUTDIR (data/levels in the source tree), deterministically from a fixed seed.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "adventure.h"
#include "level_files.h"
#include "level_plan.h"
#include "placement_set.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps each line end a single byte on Windows too, so the files are the same on every
// platform. A failed open leaves the stream in a failed state, which the returned value reports.
bool WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
    return static_cast<bool>(f);
}

// Empties (or makes) the folders the files go into, so that a table that shrank leaves no
// stale level behind; other folders of `dir` are left alone.
bool PrepareFolders(const fs::path& dir, const std::vector<levelgen::LevelFile>& files) {
    std::vector<fs::path> done;
    for (const levelgen::LevelFile& f : files) {
        const fs::path folder = (dir / f.path).parent_path();
        // Many files share a folder, so only the first one met empties it.
        if (std::find(done.begin(), done.end(), folder) != done.end()) continue;
        done.push_back(folder);
        std::error_code ec;
        fs::remove_all(folder, ec);
        // create_directories returns false for a folder that already exists, so one that
        // remove_all could not delete is caught here even though its own error code is
        // overwritten.
        if (!fs::create_directories(folder, ec) || ec) return false;
    }
    return true;
}

// The two levels of all tables that share the most cube placements, for the log.
std::string MostAlike(const std::vector<levelgen::Table>& tables) {
    struct Entry {
        std::string name;
        levelgen::PlacementSet set;
    };
    // The sets are built once up front, because the loops below compare every level with every
    // later one across all tables.
    std::vector<Entry> all;
    for (const levelgen::Table& t : tables) {
        for (std::size_t i = 0; i < t.levels.size(); ++i) {
            all.push_back({t.name + "[" + std::to_string(i) + "]", levelgen::PlacementSet(t.levels[i].layout)});
        }
    }
    // Starts as the fraction 0 of 1, so the first pair sharing anything replaces it; if none does,
    // the log says "none, 0 of 1 placements".
    int bestShared = 0, bestOf = 1;
    std::string best = "none";
    for (std::size_t a = 0; a < all.size(); ++a) {
        for (std::size_t b = a + 1; b < all.size(); ++b) {
            const int shared = all[a].set.Shared(all[b].set);
            const int of = std::min(all[a].set.Count(), all[b].set.Count());
            // Compares shared / of with the best fraction by cross-multiplying, which avoids
            // division. With 10 of 50 as the best, 6 of 24 wins because 6 * 50 = 300 exceeds 10 *
            // 24 = 240. Ties keep the earlier pair.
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
    // The adventure is built from the finished tables, so the order matters, and a failure in the
    // first call skips the second and leaves its reason in why.
    if (!levelgen::BuildTables(tables, &why) || !levelgen::BuildAdventure(tables, adventure, &why)) {
        std::fprintf(stderr, "levelgen: %s\n", why.c_str());
        return 1;
    }
    const std::vector<levelgen::LevelFile> files = levelgen::LevelFiles(tables, adventure);
    // Everything is already built in memory by now, so a planning failure leaves the existing
    // folders untouched. From here on the old levels are being deleted.
    if (!PrepareFolders(dir, files)) {
        std::fprintf(stderr, "levelgen: cannot make the table folders in %s\n", dir.c_str());
        return 1;
    }
    for (const levelgen::LevelFile& f : files) {
        if (!WriteFile(fs::path(dir) / f.path, f.text)) {
            std::fprintf(stderr, "levelgen: cannot write %s into %s\n", f.path.c_str(), dir.c_str());
            return 1;
        }
    }
    for (const levelgen::Table& t : tables) {
        int lo = 1 << 30, hi = 0;
        for (const levelgen::Level& l : t.levels) {
            lo = std::min(lo, l.layout.Count());
            hi = std::max(hi, l.layout.Count());
        }
        std::printf("%s: %zu levels, %d..%d cards\n", t.name.c_str(), t.levels.size(), lo, hi);
    }
    std::printf("most alike: %s\n", MostAlike(tables).c_str());
    // Read after MostAlike has run, so the time covers planning, writing and the comparison.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %zu levels; done in %lld ms\n", levelgen::kAdventureFolder, adventure.size(),
                static_cast<long long>(ms));
    return 0;
}
