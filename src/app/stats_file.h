#pragma once
// The run's frame figures (Engine::Stats) as a JSON file, for --stats.

#include <string>

namespace engine {
class Engine;
}

/// Writes the engine's frame stats to `path` (its folder made when missing); nothing for an
/// empty path. False, after an error line, when the file cannot be written.
bool WriteStatsFile(const engine::Engine& eng, const std::string& path);
