#pragma once
// Undo: every removal (a pair, or a card the mode removes alone) and every shuffle of a board,
// newest last, with what it changed, so that it can be taken back one at a time to the start
// of the level. A removal's cubes come back where they stood, with their faces, and the score,
// the streak, the bonus row and the card counts are what they were; a shuffle's faces go back
// and the shuffle is given back. Hints are not part of it: a used hint stays used.
//
// The history goes with the saved game as text ("RPUndo", written by the play scene), so a
// continued game can still be undone. Cubes are named by their group and their place among
// the group's cubes in play, not by table index: a continued game numbers its cubes afresh.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/board/bonus_frames.h"
#include "game/board/scoring.h"

namespace engine {
class Node;
}
class BoardGroups;
class CubeSelection;
class Hints;
struct BoardState;
struct CubeTable;
struct GameContext;
struct OverlapReports;

class UndoHistory {
public:
    /// A cube a removal took off, as it stood.
    struct TakenCube {
        int group = 0;
        int order = 0;                        ///< its place among the group's cubes in play before the removal
        int code = 0;                         ///< face code
        engine::Vector3 localPosition{0.0f};  ///< in its group
        engine::Vector3 angles{0.0f};         ///< board space
        int index = -1;                       ///< its table index; -1 when read from text
        engine::NodeRef cube;                 ///< the removed cube while it still shrinks
    };
    /// The faces of one group's cubes in play before a shuffle, in child order.
    struct GroupFaces {
        int group = 0;
        std::vector<int> codes;
    };
    struct Step {
        enum class Kind { Removal, Shuffle };
        Kind kind = Kind::Removal;
        Scoring::StreakState streak;    ///< before the step
        BonusFrames::Row row;           ///< before a removal
        int points = 0;                 ///< what a removal earned, combo and bonus row included
        bool shuffleUsed = false;       ///< the shuffle used one up (an undo gives it back)
        int pendingBefore = 0;          ///< pending points before the removal, while it is recorded
        std::vector<TakenCube> cubes;   ///< a removal's cubes
        std::vector<GroupFaces> faces;  ///< a shuffle's faces
    };

    UndoHistory(CubeTable& cubes, BoardGroups& groups, Scoring& scoring, BonusFrames& bonus, BoardState& state,
                GameContext& context, OverlapReports& overlaps);

    // recording
    /// A removal about to happen: the score, streak and bonus row as they stand.
    Step BeginRemoval() const;
    /// Adds a cube that the removal takes, before it leaves play.
    void AddCube(Step& step, const engine::Node& cube) const;
    /// The removal is done: what it earned is known and the step is kept.
    void EndRemoval(Step step);
    /// A shuffle about to deal the faces again: the faces and the streak as they stand, and
    /// whether it uses up one of the level's shuffles.
    void RecordShuffle(bool usesOne);

    // taking back
    bool CanUndo() const { return !steps_.empty(); }
    int Size() const { return static_cast<int>(steps_.size()); }
    /// Takes back the newest step on the board in `mode`; false when there is none or it no
    /// longer fits the board (then the history is dropped, with one log line).
    bool Undo(CubeSelection& selection, Hints& hints, int mode);
    void Clear() { steps_.clear(); }

    // saved game
    /// The history as text for the saved game; `cardsInPlay` is written with it so that a
    /// history that belongs to another board is never loaded.
    std::string Text(int cardsInPlay) const;
    /// Reads Text's text for a board of `cardsInPlay` cards; any damage drops the whole
    /// history (with one log line) and leaves nothing to undo. An empty text is no history.
    void Load(std::string_view text, int cardsInPlay);

private:
    bool UndoRemoval(Step& step, CubeSelection& selection, int mode);
    bool UndoShuffle(const Step& step, CubeSelection& selection, int mode);
    /// Makes a taken cube again at its place among its group's cubes in play.
    bool MakeCube(const TakenCube& taken, int mode);
    /// A table index for a cube coming back: its own when free, else the first free one.
    std::optional<int> FreeIndex(int preferred) const;
    /// The group's cubes in play, in child order.
    std::vector<engine::Node*> CubesInPlay(int group) const;
    void Drop(const std::string& why);

    CubeTable& cubes_;
    BoardGroups& groups_;
    Scoring& scoring_;
    BonusFrames& bonus_;
    BoardState& state_;
    GameContext& context_;
    OverlapReports& overlaps_;
    std::vector<Step> steps_;
};
