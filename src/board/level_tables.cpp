/*
 * Turns a level number or a header's table reference into a raw level string. Both public
 * functions use ChallengeByIndex, which spreads one running index over four tables; a reference
 * beginning with 9 reads a separate table instead. An index outside its table yields an empty
 * view.
 */
#include "board/level_tables.h"

#include "board/layout_records.h"
#include "board/level_table0.h"
#include "board/level_table1.h"
#include "board/level_table2.h"
#include "board/level_table3.h"
#include "board/level_table9.h"

namespace {
template <class Table>
std::string_view At(const Table& table, int i) {
    return i >= 0 && i < static_cast<int>(table.size()) ? table[static_cast<size_t>(i)] : std::string_view{};
}

std::string_view ChallengeByIndex(int i) {
    if (i < 0) return {};
    if (i < 50) return At(LevelTable0::TabDef0, i);
    if (i < 100) return At(LevelTable1::TabDef0, i - 50);
    // Each table counts from 0 again, so index 120 reads entry 20 here.
    if (i < 150) return At(LevelTable2::TabDef0, i - 100);
    if (i < 200) return At(LevelTable3::TabDef0, i - 150);
    return {};
}
}  // namespace

std::string_view ChallengeLevelString(int level) {
    return ChallengeByIndex(level);
}

TableReference LookUpTableReference(std::string_view field) {
    const int i = str14ToInt(field) - 1;
    if (i < 0) return TableReference{true, {}};
    if (field.front() == '9') return TableReference{false, At(LevelTable9::TabDef0, i)};
    return TableReference{false, ChallengeByIndex(i)};
}
