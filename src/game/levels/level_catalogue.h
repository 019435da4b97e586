#pragma once
// The game's levels, read from their layout files: the challenge tables (folders challenge0,
// challenge1, … in that order, one level a file), the adventure-only layouts (table9) and the
// adventure headers (adventure). docs/level_data.md describes the files.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/embedded_level_files.h"

struct TableReference {
    bool stop = false;             ///< the level number is below 1: reading of the header ends
    std::string_view levelString;  ///< "" for a number beyond the tables
};

class LevelCatalogue {
public:
    /// The levels carried inside the program, read once, on first use.
    static const LevelCatalogue& Embedded();

    /// Reads the files (paths relative to data/levels); a file outside the known folders is
    /// logged and skipped. Files of a folder are taken in the order of their names.
    explicit LevelCatalogue(std::span<const LevelFile> files);

    /// All challenge tables together: the levels of the challenge theme.
    int ChallengeLevelCount() const { return static_cast<int>(challenge_.size()); }
    /// The level string of challenge level 0..count − 1; "" for any other number.
    std::string_view ChallengeLevel(int level) const;
    int ChallengeTableCount() const { return static_cast<int>(tableStarts_.size()); }
    /// The level strings of one challenge table; empty beyond the tables.
    std::span<const std::string> ChallengeTable(int table) const;

    /// The layouts only adventure headers use (table references "9" + n).
    std::span<const std::string> AdventureOnlyLayouts() const { return adventureOnly_; }

    /// The levels of an adventure theme.
    int AdventureLevelCount() const { return static_cast<int>(adventure_.size()); }
    /// The header string of adventure level 0..count − 1; "" for any other number.
    std::string_view AdventureHeader(int level) const;

    /// Levels of each theme number the game keeps records for: 0 the challenge levels, 1 the
    /// adventure levels, and 2 the adventure levels again (any saved theme but 0 plays as
    /// adventure).
    std::array<int, 3> LevelCountsByTheme() const {
        return {ChallengeLevelCount(), AdventureLevelCount(), AdventureLevelCount()};
    }

    /// Field 10 of a header record: "9" + n selects an adventure-only layout, anything else the
    /// challenge levels by 1-based number.
    TableReference LookUp(std::string_view field) const;

private:
    std::vector<std::string> challenge_;  // the challenge tables one after the other
    std::vector<size_t> tableStarts_;     // where each challenge table begins in challenge_
    std::vector<std::string> adventureOnly_;
    std::vector<std::string> adventure_;
};

/// The records of a layout file joined into one level or header string, each closed by "*":
/// comment lines ("/…"), the closing line "\"z\"" and the quoting go.
std::string LevelStringOfFile(std::string_view text);
