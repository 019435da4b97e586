/*
 * Reads the four stored values a game needs to be continued and checks their ranges, the level
 * against the counts in Progress. The first problem found comes back as a phrase; asking changes
 * nothing stored, as DropSavedGame is a separate call.
 */
#include "game/board/saved_game_check.h"

#include <optional>

#include "engine/store/prefs_store.h"
#include "game/context/game_context.h"

using namespace engine;

namespace {
// "the level (RPLevel) cannot be read" or "", for one key that must hold an int.
std::string Unreadable(const char* what, const char* key, std::optional<int>& value) {
    value = PrefsStore::FindInt(key);
    return value ? "" : std::string("its ") + what + " (" + key + ") cannot be read";
}
}  // namespace

std::string SavedGameProblem(const Progress& progress) {
    std::optional<int> theme;
    std::optional<int> level;
    std::optional<int> mode;
    std::optional<int> score;
    // Past this loop the four optionals hold values, which the dereferences below need.
    for (const std::string& problem : {Unreadable("theme", "RPThemes", theme), Unreadable("level", "RPLevel", level),
                                       Unreadable("mode", "RPMode", mode), Unreadable("score", "RPScore", score)})
        if (!problem.empty()) return problem;
    if (*theme != 0 && *theme != 1) return "its theme " + std::to_string(*theme) + " is none of the game's";
    if (*mode != 0 && *mode != 1) return "its mode " + std::to_string(*mode) + " is none of the game's";
    // The theme had to be checked first because it is the index here.
    const int levels = progress.levelCounts[static_cast<size_t>(*theme)];
    // Levels count from 0: with 30 levels, 29 passes and 30 does not.
    if (*level < 0 || *level >= levels)
        return "its level " + std::to_string(*level) + " is not one of the theme's " + std::to_string(levels);
    if (*score < 0) return "its score " + std::to_string(*score) + " is below 0";
    return "";
}

void DropSavedGame() {
    PrefsStore::SetInt("RPCount", 0);
}
