#pragma once
// The shuffle: the faces of the cubes still in play dealt again, group by group.

namespace engine {
class Node;
}
class BoardGroups;
class CubeSelection;
class Hints;
class Scoring;
class UndoHistory;
struct BoardState;
struct CubeTable;
struct GameContext;

class Shuffler {
public:
    Shuffler(CubeTable& cubes, BoardGroups& groups, CubeSelection& selection, Hints& hints, Scoring& scoring,
             UndoHistory& undo, BoardState& state, GameContext& context);

    /// Drops the selection (its chip in the tray too), the hint markers and the streak, deals
    /// the faces again and uses up one shuffle; nothing while taps are locked. The undo history
    /// keeps the faces as they were.
    void Shuffle(int mode);
    /// Deals the faces of the cubes still in play again, group by group: each group keeps its
    /// own faces, so every card still pairs by the mode's rule as before. A cube given another
    /// face turns over and shows it from the middle of its turn.
    void RedealFaces(int mode);

private:
    CubeTable& cubes_;
    BoardGroups& groups_;
    CubeSelection& selection_;
    Hints& hints_;
    Scoring& scoring_;
    UndoHistory& undo_;
    BoardState& state_;
    GameContext& context_;
};

/// The cube turns over and shows `faceIndex` from the middle of its turn, which starts after
/// `delay` seconds; the name and the table are the caller's to change, at once.
void TurnCubeToFace(engine::Node& cube, int faceIndex, int mode, float delay);
