/*
 * Writes the embedded levels out as numbered text files, in one subfolder for each of three kinds
 * of layout. The folders are created before any file, then three loops pass the catalogue's
 * records to WriteFile, which puts a comment line on top. The first failure ends the export with
 * status 1 and leaves the files already written in place.
 */
#include "app/export_levels.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string_view>

#include "game/levels/level_catalogue.h"
#include "game/rules/layout_records.h"

namespace fs = std::filesystem;

namespace {

// Pads with zeros so that names sort in level order: 7 with three digits gives "007.txt". A longer
// number widens the name and is not cut.
std::string Numbered(int n, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d.txt", digits, n);
    return buf;
}

bool WriteFile(const fs::path& path, const std::string& comment, std::string_view records) {
    // Replaces an existing file. If opening fails, the writes below do nothing and the stream
    // stays failed until the check.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << "// " << comment << "\n" << ToLayoutFileText(records);
    // Closing first flushes the buffer, so a full disk, for instance, shows up in the check that
    // follows.
    f.close();
    if (!f) {
        std::fprintf(stderr, "orbitpairs: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

int ExportLevels(const std::string& dir) {
    const fs::path root(dir);
    std::error_code ec;
    for (const char* sub : {"challenge", "table9", "adventure"}) {
        fs::create_directories(root / sub, ec);
        // A folder that already exists is no error, so exporting again into the same place works.
        if (ec) {
            std::fprintf(stderr, "orbitpairs: cannot create %s: %s\n", (root / sub).string().c_str(),
                         ec.message().c_str());
            return 1;
        }
    }
    const LevelCatalogue& levels = LevelCatalogue::Embedded();
    int written = 0;
    for (int level = 0; level < levels.ChallengeLevelCount(); ++level) {
        const std::string_view s = levels.ChallengeLevel(level);
        const std::string comment =
            "challenge level " + std::to_string(level) + ", " + std::to_string(CountCardRecords(s)) + " cards";
        if (!WriteFile(root / "challenge" / Numbered(level, 3), comment, s)) return 1;
        ++written;
    }
    for (size_t i = 0; i < levels.AdventureOnlyLayouts().size(); ++i) {
        const std::string_view s = levels.AdventureOnlyLayouts()[i];
        const std::string comment =
            "adventure-only layout " + std::to_string(i + 1) + ", " + std::to_string(CountCardRecords(s)) + " cards";
        // File names count from 0 but the comment inside counts from 1: "00.txt" holds layout 1.
        if (!WriteFile(root / "table9" / Numbered(static_cast<int>(i), 2), comment, s)) return 1;
        ++written;
    }
    for (int i = 0; i < levels.AdventureLevelCount(); ++i) {
        const std::string comment = "adventure level " + std::to_string(i) + " header";
        if (!WriteFile(root / "adventure" / Numbered(i, 3), comment, levels.AdventureHeader(i))) return 1;
        ++written;
    }
    std::printf("exported %d layout files to %s\n", written, root.string().c_str());
    return 0;
}
