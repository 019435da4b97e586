#pragma once
// The levels the benchmarks measure: the largest of each kind.

#include "board/layout_records.h"
#include "board/level_tables.h"
#include "board/table_adventure.h"

/// The adventure level with the most cards over all its groups.
inline int LargestAdventureLevel() {
    int best = 0;
    int bestCards = 0;
    for (int level = 0; level < 180; ++level) {
        int cards = 0;
        for (const auto& piece :
             SplitFields(CleanHeaderString(TableAdventure::Tab0[static_cast<size_t>(level)]), '*')) {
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
