#pragma once
// Writes the tables as C++ sources.
#include <string>
#include <vector>

#include "adventure.h"
#include "level_plan.h"

namespace levelgen {

std::string LevelTableSource(const Table& table);
std::string AdventureSource(const std::vector<AdventureLevel>& levels);

}  // namespace levelgen
