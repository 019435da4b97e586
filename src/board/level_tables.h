#pragma once
// How a level number or a table reference finds its level string in the compiled tables.

#include <string_view>

/// The raw level string of challenge level 0..179; "" for any other number.
std::string_view ChallengeLevelString(int level);

struct TableReference {
    bool stop = false;             ///< the level number is below 1: reading of the header ends
    std::string_view levelString;  ///< "" for a number beyond the challenge tables
};

/// Field 10 of a header record: "9" + n selects the adventure-only table, anything else the
/// challenge tables by 1-based level number.
TableReference LookUpTableReference(std::string_view field);
