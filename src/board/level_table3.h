#pragma once
// Level strings of the challenge levels; the data lives in the generated level_table3.cpp.
#include <array>
#include <string_view>

class LevelTable3 {
public:
    static const std::array<std::string_view, 30> TabDef0;
};
