#pragma once
// The shuffle: the faces of the cubes still in play dealt again, group by group.

class Hints;
class Scoring;
class CubeSelection;
struct CubeTable;

class Shuffler {
public:
    Shuffler(CubeTable& cubes, CubeSelection& selection, Hints& hints, Scoring& scoring);

    /// Cancels selection, hint markers and the streak, deals the faces again and uses up one
    /// shuffle; nothing while taps are locked.
    void Shuffle(int mode);
    /// Deals the faces of the cubes still in play again, group by group: each group keeps its
    /// own faces, so every card still pairs by the mode's rule as before.
    void RedealFaces(int mode);

private:
    CubeTable& cubes_;
    CubeSelection& selection_;
    Hints& hints_;
    Scoring& scoring_;
};
