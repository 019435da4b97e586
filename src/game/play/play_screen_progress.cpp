// Writing and clearing the saved game. Per group g, "RP" + g holds the records of the cubes
// still in play ("0,113,09940,00350,10000,0000,1800,0000*" each: face code, position relative
// to the group plus (100, 0, 100), angles in board space) and "RM" + g the group's own place.
// "RPUndo" holds the undo history (undo_history.cpp has its form) and "RPDeal" the state the
// deal was dealt from, which Restart deals from again.

#include <string>

#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "engine/store/prefs_store.h"
#include "game/board/board.h"
#include "game/play/play_screen.h"
#include "game/rules/cell_name.h"
#include "game/rules/layout_records.h"

using namespace engine;

namespace {
constexpr int kSavedGroups = 10;  // every group object, used or not
const Vector3 kCubeOffset{100.0f, 0.0f, 100.0f};

Node* GroupObject(const BoardState& board, int g) {
    if (g < 0 || g >= static_cast<int>(board.groupObjects.size())) return nullptr;
    return board.groupObjects[static_cast<size_t>(g)].Get();
}

// The records of a group's cubes still in play, in child order; `cubes` counts them.
std::string GroupRecords(const Node* group, int& cubes) {
    std::string text;
    if (group == nullptr) return text;
    for (int c = 0; c < group->ChildCount(); ++c) {
        const Node* child = group->GetChild(c);
        const std::string& name = child->Name();
        // Removed cubes are renamed at once, even while they still shrink.
        if (!IsCubeInPlay(name)) continue;
        const Transform& t = child->GetTransform();
        text += "0," + name.substr(8, 3) + "," + PositionFields(t.LocalPosition() + kCubeOffset) +
                AngleFields(t.EulerAngles()) + "*";
        ++cubes;
    }
    return text;
}
}  // namespace

void PlayScreen::SaveGame() {
    if (context_.play.authoring) return;  // an authoring session has no game to keep, and must not wipe the player's
    SaveGroupPositions();
    int cubes = 0;
    for (int g = 0; g < kSavedGroups; ++g)
        PrefsStore::SetString("RP" + std::to_string(g), GroupRecords(GroupObject(BoardNow(), g), cubes));
    PrefsStore::SetInt("RPHint", context_.play.hintsLeft);
    PrefsStore::SetInt("RPShuffle", context_.play.shufflesLeft);
    PrefsStore::SetInt("RPAmount", BoardNow().cardsAtStart);
    PrefsStore::SetInt("RPLevel", selectedLevel);
    PrefsStore::SetInt("RPThemes", selectedTheme);
    PrefsStore::SetInt("RPMode", selectedMode);
    PrefsStore::SetFloat("RPRunTime", runTime);
    PrefsStore::SetInt("RPScore", shownScore);  // points still pending on the board are not included
    PrefsStore::SetInt("RPCount", cubes);
    const Board* board = Board::Of(boardHolder.Get());
    PrefsStore::SetString("RPUndo", board != nullptr ? board->History().Text(cubes) : std::string());
    const auto& seed = context_.play.dealSeed;
    PrefsStore::SetString("RPDeal", seed ? Random::StateText(*seed) : std::string());
    ownsSavedGame = true;
}

void PlayScreen::SaveGroupPositions() {
    for (int g = 0; g < context_.play.groupCount && g < kSavedGroups; ++g) {
        const Node* group = GroupObject(BoardNow(), g);
        // A missing group writes an empty record, which the reader leaves alone.
        const std::string record = group != nullptr ? PositionFields(group->GetTransform().LocalPosition()) +
                                                          AngleFields(group->GetTransform().LocalEulerAngles())
                                                    : std::string();
        PrefsStore::SetString("RM" + std::to_string(g), record);
    }
}

void PlayScreen::ClearSavedGame() {
    if (context_.play.authoring) return;  // the player's saved game outlives an authoring session
    ownsSavedGame = false;
    PrefsStore::SetInt("RPCount", 0);
    PrefsStore::SetString("RPUndo", "");
}
