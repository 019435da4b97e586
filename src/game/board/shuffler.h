#pragma once
// The shuffle: the faces of the cubes still in play dealt again, group by group.

class BoardGroups;
class CubeSelection;
class Hints;
class Scoring;
struct BoardState;
struct CubeTable;
struct GameContext;

class Shuffler {
public:
    Shuffler(CubeTable& cubes, BoardGroups& groups, CubeSelection& selection, Hints& hints, Scoring& scoring,
             BoardState& state, GameContext& context);

    /// Drops the selection (its chip in the tray too), the hint markers and the streak, deals
    /// the faces again and uses up one shuffle; nothing while taps are locked.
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
    BoardState& state_;
    GameContext& context_;
};
