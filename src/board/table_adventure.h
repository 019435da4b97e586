#pragma once
// Header strings of the adventure levels; the data lives in the generated table_adventure.cpp.
#include <array>
#include <string_view>

class TableAdventure {
public:
    static const std::array<std::string_view, 180> Tab0;
};
