#pragma once
// The deal: a board built from a challenge level, an adventure header (a level string per group)
// or the developer's layout file. It counts each group's cards, deals them faces in pairs by the
// mode's rule, makes the cubes and gives each a fly-in path.

#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace engine {
class Node;
}
class BoardGroups;
class PathFollower;
struct BoardState;
struct CubeTable;
struct GameContext;
struct OverlapReports;

class Dealer {
public:
    static constexpr int kPathCapacity = 1840;

    Dealer(CubeTable& cubes, BoardGroups& groups, BoardState& state, GameContext& context, OverlapReports& overlaps);

    /// Finds the holder of the fly-in paths.
    void FindPathHolder();
    /// Challenge level `level` as group 0 at (100, 0, 100).
    void DealChallenge(int level, int mode);
    /// Groups of adventure level `level` (-1: the header file).
    int AdventureGroupCount(int level);
    /// Adventure level `level` (-1: the header file), each group a whole level string at its own
    /// place; the caller has found the groups.
    void DealAdventure(int level, int mode);
    /// The layout file, group by group up to the group count.
    void DealLayoutFile(int mode);

    /// The cards a deal of challenge level `level` makes (what a saved game of it can hold).
    static int ChallengeCardCount(int level);
    /// The cards a deal of adventure level `level` (-1: the header file) makes, all groups.
    static int AdventureCardCount(int level);

    /// Faces for `count` cards: a face and its partner, pass after pass over a shuffled deck,
    /// then shuffled.
    void DealFaces(int count, int mode);
    const std::vector<int>& DealtFaces() const { return dealt_; }
    /// Delay between the starts of two fly-ins of the last group dealt.
    float PathStepTime() const { return pathStep_; }
    const PathFollower* Path(int cube) const;

private:
    /// Counts a group's cards (up to capacity), reports an odd count and deals its faces.
    void DealGroup(int group, int cards, int mode);
    /// Cards that still fit the cube table, logging once when a level holds more.
    int CapToCapacity(int count);
    void CreateCards(int group, const std::vector<std::string>& records, int mode);
    void CreateCard(int group, int r, const std::string& record, int mode);
    void AddPath(int group, engine::Node& cube, int index, int r);
    /// The cleaned header string of an adventure level (−1: the header file) split at "*".
    static std::vector<std::string> AdventureHeaderPieces(int level);
    std::vector<std::string> LayoutFileRecords(int group) const;

    CubeTable& cubes_;
    BoardGroups& groups_;
    BoardState& state_;
    GameContext& context_;
    OverlapReports& overlaps_;
    std::vector<int> dealt_;
    std::vector<engine::Ref<PathFollower>> paths_;
    engine::NodeRef pathHolder_;
    float pathStep_ = 0.0f;
    bool capacityWarned_ = false;
};
