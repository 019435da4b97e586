#pragma once
// Adventure levels: groups placed round the world, each filled with a level string of the tables.
#include <string>
#include <vector>

#include "level_plan.h"

namespace levelgen {

struct GroupRecord {
    int x = 0, y = 0, z = 0;  // hundredths
    bool fromTable9 = false;  // else a challenge level
    int number = 0;           // 1-based within the selection
};

struct AdventureLevel {
    std::vector<GroupRecord> groups;
    int cards = 0;
};

/// 180 header strings for the given tables (order 0, 1, 2, 3, 9).
bool BuildAdventure(const std::vector<Table>& tables, std::vector<AdventureLevel>& out, std::string* why);

}  // namespace levelgen
