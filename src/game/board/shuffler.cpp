#include "game/board/shuffler.h"

#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "game/board/board_groups.h"
#include "game/board/cube_selection.h"
#include "game/board/cube_table.h"
#include "game/board/hints.h"
#include "game/board/scoring.h"
#include "game/context/board_state.h"
#include "game/context/play_state.h"
#include "game/context/selection_state.h"
#include "game/rules/cell_name.h"

using namespace engine;

namespace {
constexpr float kLockSeconds = 1.2f;
}  // namespace

Shuffler::Shuffler(CubeTable& cubes, CubeSelection& selection, Hints& hints, Scoring& scoring)
    : cubes_(cubes), selection_(selection), hints_(hints), scoring_(scoring) {}

void Shuffler::Shuffle(int mode) {
    if (selection_.Locked()) return;
    selection_.Lock(kLockSeconds);
    selection_.Cancel();
    hints_.RemoveMarkers();
    scoring_.BreakStreak();

    RedealFaces(mode);
    // The hint that was showing marked faces that have moved: let the player ask again.
    if (BoardState::ShowHintTime > 0.0f) BoardState::ShowHintTime = 0.001f;
    if (MainMenuState::ShuffleCount > 0) MainMenuState::ShuffleCount -= 1;
    PlayScreenState::Sounds->Request(Sound::Reshuffle);
}

void Shuffler::RedealFaces(int mode) {
    for (int g = 0; g < BoardState::DefGroupMax; ++g) {
        Node* group = BoardGroups::Object(g);
        if (group == nullptr) continue;
        std::vector<std::pair<Node*, int>> cubes;  // cube and its cell index
        std::vector<int> faces;
        for (int c = 0; c < group->ChildCount(); ++c) {
            Node* cube = group->GetChild(c);
            if (!IsCubeInPlay(cube->Name())) continue;
            const auto cell = ParseCellName(cube->Name());
            if (!cell || FaceIndexOfCode(cell->fillValue) < 0) continue;
            cubes.emplace_back(cube, cell->index);
            faces.push_back(cell->fillValue);
        }
        // Fisher-Yates over the group's own faces: the same cards, in other places.
        for (size_t i = faces.size(); i > 1; --i)
            std::swap(faces[i - 1], faces[static_cast<size_t>(Random::Range(0, static_cast<int>(i)))]);
        for (size_t k = 0; k < cubes.size(); ++k) {
            auto [cube, index] = cubes[k];
            const int faceIndex = FaceIndexOfCode(faces[k]);
            cube->SetName(MakeCellName(index, faces[k]));
            if (index >= 0 && index < cubes_.Room()) cubes_.faces[static_cast<size_t>(index)] = faceIndex;
            PaintCard(*cube, faceIndex, mode);
        }
    }
}
