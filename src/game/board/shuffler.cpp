#include "game/board/shuffler.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/scene/node.h"
#include "game/board/board_groups.h"
#include "game/board/board_state.h"
#include "game/board/cube_selection.h"
#include "game/board/cube_table.h"
#include "game/board/hints.h"
#include "game/board/scoring.h"
#include "game/board/undo_history.h"
#include "game/context/game_context.h"
#include "game/fx/tween_presets.h"
#include "game/rules/cell_name.h"

using namespace engine;

namespace {
constexpr float kLockSeconds = 1.2f;
// The turns of a group start one after another over this long, so the faces turn in a wave that
// is over well inside the lock.
constexpr float kTurnWaveSeconds = 0.3f;

}  // namespace

// The name and the table change at once (taps, hints and the saved game read them); only the
// picture waits for the turn.
void TurnCubeToFace(Node& cube, int faceIndex, int mode, float delay) {
    Node* body = cube.FindChild("pk_body");
    if (body == nullptr) {
        PaintCard(cube, faceIndex, mode);
        return;
    }
    AddFlip(*body, delay, [cube = NodeRef(&cube), faceIndex, mode] {
        if (Node* c = cube.Get()) PaintCard(*c, faceIndex, mode);
    });
}

Shuffler::Shuffler(CubeTable& cubes, BoardGroups& groups, CubeSelection& selection, Hints& hints, Scoring& scoring,
                   UndoHistory& undo, BoardState& state, GameContext& context)
    : cubes_(cubes),
      groups_(groups),
      selection_(selection),
      hints_(hints),
      scoring_(scoring),
      undo_(undo),
      state_(state),
      context_(context) {}

void Shuffler::Shuffle(int mode) {
    if (selection_.Locked()) return;
    undo_.RecordShuffle(context_.play.shufflesLeft > 0);
    selection_.Lock(kLockSeconds);
    // The selection goes with its chip in the tray: its card is somewhere else now.
    selection_.Drop();
    hints_.RemoveMarkers();
    scoring_.BreakStreak();

    RedealFaces(mode);
    // The hint that was showing marked faces that have moved: let the player ask again.
    if (state_.hintTimeLeft > 0.0f) state_.hintTimeLeft = 0.001f;
    if (context_.play.shufflesLeft > 0) context_.play.shufflesLeft -= 1;
    context_.play.sounds.Request(Sound::Reshuffle);
}

void Shuffler::RedealFaces(int mode) {
    for (int g = 0; g < context_.play.groupCount; ++g) {
        Node* group = groups_.Object(g);
        if (group == nullptr) continue;
        std::vector<std::pair<Node*, int>> cubes;  // cube and its cell index
        std::vector<int> faces;
        for (int c = 0; c < group->ChildCount(); ++c) {
            Node* cube = group->GetChild(c);
            if (!IsCubeInPlay(cube->Name())) continue;
            const auto cell = ParseCellName(cube->Name());
            if (!cell || FaceIndexOfCode(cell->faceCode) < 0) continue;
            cubes.emplace_back(cube, cell->index);
            faces.push_back(cell->faceCode);
        }
        // Fisher-Yates over the group's own faces: the same cards, in other places.
        for (size_t i = faces.size(); i > 1; --i)
            std::swap(faces[i - 1], faces[static_cast<size_t>(Random::Range(0, static_cast<int>(i)))]);
        for (size_t k = 0; k < cubes.size(); ++k) {
            auto [cube, index] = cubes[k];
            const int faceIndex = FaceIndexOfCode(faces[k]);
            const std::string name = MakeCellName(index, faces[k]);
            if (name == cube->Name()) continue;  // dealt its own face again: nothing to turn
            cube->SetName(name);
            if (index >= 0 && index < cubes_.Room()) cubes_.faces[static_cast<size_t>(index)] = faceIndex;
            const float delay = kTurnWaveSeconds * static_cast<float>(k) / static_cast<float>(cubes.size());
            TurnCubeToFace(*cube, faceIndex, mode, delay);
        }
    }
}
