#pragma once
// Which layout goes into which table entry, and how big each one is.
#include <string>
#include <vector>

#include "sculpture.h"

namespace levelgen {

struct Level {
    Sculpture layout;    // record coordinates
    std::string family;  // what it depicts, written beside the entry
};

struct Table {
    std::string name;  // its folder under data/levels: challenge0 ... challenge3, table9
    int minCards = 0, maxCards = 0;
    std::vector<Level> levels;
};

/// The five level tables in the order 0, 1, 2, 3, 9. Returns false (and says why) if some level
/// could not be built.
bool BuildTables(std::vector<Table>& tables, std::string* why);

/// The first challenge level, fixed record for record.
Sculpture FirstLevel();

}  // namespace levelgen
