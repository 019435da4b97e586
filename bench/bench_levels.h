#pragma once
// The levels the benchmarks measure: the largest of each kind.

#include "game/rules/layout_records.h"
#include "game/levels/level_tables.h"

/// The adventure level with the most cards over all its groups.
inline int LargestAdventureLevel() {
    int best = 0;
    int bestCards = 0;
    for (int level = 0; level < LevelCatalogue::Embedded().AdventureLevelCount(); ++level) {
        int cards = 0;
        for (const auto& piece : SplitFields(CleanHeaderString(AdventureHeaderString(level)), '*')) {
            const auto fields = SplitFields(piece, ',');
            if (fields.size() >= 10) cards += CountCardRecords(LookUpTableReference(fields[9]).levelString);
        }
        if (cards > bestCards) {
            bestCards = cards;
            best = level;
        }
    }
    return best;
}
