#pragma once
// Level strings of the challenge levels; the data lives in the generated level_table2.cpp.
#include <array>
#include <string_view>

class LevelTable2 {
public:
    static const std::array<std::string_view, 50> TabDef0;
};
