/*
 * Writes the engine's frame statistics as one JSON file, replacing an older one.
 */
#include "app/stats_file.h"

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"

bool WriteStatsFile(const engine::Engine& eng, const std::string& path) {
    // No path means nothing was asked for, which counts as success.
    if (path.empty()) return true;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::ofstream out(path, std::ios::trunc);
    out << eng.Stats().ToJson() << '\n';
    // Closed before the test so that errors from the last flush count too.
    out.close();
    if (!out) {
        engine::Log::Error("stats", "cannot write the frame figures to " + path);
        return false;
    }
    return true;
}
