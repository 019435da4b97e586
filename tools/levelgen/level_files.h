#pragma once
// Writes the tables as layout files, one a level, in the folders of data/levels.
#include <string>
#include <vector>

#include "adventure.h"
#include "level_plan.h"

namespace levelgen {

struct LevelFile {
    std::string path;  // relative to data/levels: "challenge0/00.txt", "adventure/179.txt"
    std::string text;
};

/// The folder the adventure headers go into.
inline constexpr const char* kAdventureFolder = "adventure";

/// Every level of the tables and every adventure header, each as the quoted line form of a
/// layout file: a comment line, one "\"record*\"+" line a record, then "\"z\"".
std::vector<LevelFile> LevelFiles(const std::vector<Table>& tables, const std::vector<AdventureLevel>& adventure);

}  // namespace levelgen
