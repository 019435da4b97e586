#pragma once
// The levels carried inside the program (LevelCatalogue::Embedded()), by level number or table
// reference.

#include <string_view>

#include "game/levels/level_catalogue.h"

/// The raw level string of a challenge level; "" beyond the challenge tables.
std::string_view ChallengeLevelString(int level);

/// The header string of an adventure level; "" beyond the adventure table.
std::string_view AdventureHeaderString(int level);

/// Field 10 of a header record, looked up in the embedded levels (LevelCatalogue::LookUp).
TableReference LookUpTableReference(std::string_view field);
