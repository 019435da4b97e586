/*
 * Forwards each lookup to the embedded catalogue, which is built on first use; the views returned
 * point into its strings.
 */
#include "game/levels/level_tables.h"

std::string_view ChallengeLevelString(int level) {
    return LevelCatalogue::Embedded().ChallengeLevel(level);
}

std::string_view AdventureHeaderString(int level) {
    return LevelCatalogue::Embedded().AdventureHeader(level);
}

TableReference LookUpTableReference(std::string_view field) {
    return LevelCatalogue::Embedded().LookUp(field);
}
