/*
 * Sorts level files into groups by folder and keeps each file as one string of records. The
 * constructor does all the reading; afterwards the lookups only index into the stored strings and
 * hand out views, which are good for as long as the catalogue lives. All challenge tables lie one
 * after the other in challenge_, and tableStarts_ marks where each begins.
 */
#include "game/levels/level_catalogue.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "engine/core/log.h"
#include "game/rules/layout_records.h"

namespace {

constexpr std::string_view kChallengePrefix = "challenge";
constexpr std::string_view kAdventureOnlyFolder = "table9";
constexpr std::string_view kAdventureFolder = "adventure";

// The string at `i`, or an empty view when `i` is negative or past the end, so the lookups need no
// range check of their own.
template <class Strings>
std::string_view At(const Strings& strings, int i) {
    return i >= 0 && i < static_cast<int>(strings.size()) ? std::string_view(strings[static_cast<size_t>(i)])
                                                          : std::string_view{};
}

/// The table number of a folder "challenge" + digits, or −1.
int ChallengeTableNumber(std::string_view folder) {
    if (!folder.starts_with(kChallengePrefix) || folder.size() == kChallengePrefix.size()) return -1;
    folder.remove_prefix(kChallengePrefix.size());
    int n = -1;
    const auto [end, error] = std::from_chars(folder.data(), folder.data() + folder.size(), n);
    // The whole rest must be digits: "challenge12" gives 12, while "challenge1x" stops before the
    // end and gives −1.
    return error == std::errc{} && end == folder.data() + folder.size() ? n : -1;
}

}  // namespace

std::string LevelStringOfFile(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without a newline is taken whole, and the emptied text ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.starts_with('/')) continue;
        std::string record = TrimLayoutLine(line, true);
        if (record.empty()) continue;
        // A record that already ends in "*" is left alone, so joining never doubles the mark.
        if (record.back() != '*') record += '*';
        out += record;
    }
    out.shrink_to_fit();  // kept for the whole run
    return out;
}

const LevelCatalogue& LevelCatalogue::Embedded() {
    // The unpacked files (1 MB) live only while the catalogue takes its records from them.
    static const LevelCatalogue catalogue = [] {
        std::string text;
        return LevelCatalogue(EmbeddedLevelFiles(text));
    }();
    return catalogue;
}

LevelCatalogue::LevelCatalogue(std::span<const LevelFile> files) {
    std::vector<LevelFile> sorted(files.begin(), files.end());
    // Paths compare as text, so "10.txt" would come before "2.txt": file numbers need leading
    // zeros to keep their order.
    std::sort(sorted.begin(), sorted.end(), [](const LevelFile& a, const LevelFile& b) { return a.path < b.path; });
    // Text order also puts challenge10 before challenge2; the map's keys bring the tables back
    // into numeric order.
    std::map<int, std::vector<std::string>> tables;  // by table number
    for (const LevelFile& f : sorted) {
        const size_t slash = f.path.find('/');
        const std::string_view folder = f.path.substr(0, slash);
        if (slash == std::string_view::npos || !f.path.ends_with(".txt")) {
            engine::Log::Warning("levels", std::string(f.path) + " is no level file, skipped");
        } else if (const int table = ChallengeTableNumber(folder); table >= 0) {
            tables[table].push_back(LevelStringOfFile(f.text));
        } else if (folder == kAdventureOnlyFolder) {
            adventureOnly_.push_back(LevelStringOfFile(f.text));
        } else if (folder == kAdventureFolder) {
            adventure_.push_back(LevelStringOfFile(f.text));
        } else {
            engine::Log::Warning("levels", std::string(f.path) + " is in no known folder, skipped");
        }
    }
    for (auto& [number, levels] : tables) {
        // Taken before the table's levels are added: tables of 3 and 2 levels start at 0 and 3.
        // The index is the table's place in this order, not its folder number, so a gap in the
        // numbers leaves no empty table.
        tableStarts_.push_back(challenge_.size());
        for (std::string& level : levels) challenge_.push_back(std::move(level));
    }
}

std::string_view LevelCatalogue::ChallengeLevel(int level) const {
    return At(challenge_, level);
}

std::span<const std::string> LevelCatalogue::ChallengeTable(int table) const {
    if (table < 0 || table >= ChallengeTableCount()) return {};
    const size_t start = tableStarts_[static_cast<size_t>(table)];
    // The last table has no successor and ends with challenge_ itself: with starts 0 and 3 and 5
    // levels, table 1 is the 2 levels from 3 on.
    const size_t end =
        table + 1 < ChallengeTableCount() ? tableStarts_[static_cast<size_t>(table) + 1] : challenge_.size();
    return std::span<const std::string>(challenge_).subspan(start, end - start);
}

std::string_view LevelCatalogue::AdventureHeader(int level) const {
    return At(adventure_, level);
}

TableReference LevelCatalogue::LookUp(std::string_view field) const {
    const int i = TableLevelNumber(field) - 1;
    // Only a number below 1 stops the reading; one past the end gives an empty string with `stop`
    // false.
    if (i < 0) return TableReference{true, {}};
    if (field.front() == '9') return TableReference{false, At(adventureOnly_, i)};
    return TableReference{false, At(challenge_, i)};
}
