#pragma once
// Level strings used only by adventure levels; the data lives in the generated level_table9.cpp.
#include <array>
#include <string_view>

class LevelTable9 {
public:
    static const std::array<std::string_view, 60> TabDef0;
};
