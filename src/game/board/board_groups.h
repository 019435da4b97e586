#pragma once
// The board's groups: the group objects "MastObjs/Group0".."Group9", the centre of each group's
// cubes in play, the camera target that the orbit camera circles, and the boxes of a group's
// cubes that the camera frames.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/geometry.h"

namespace engine {
class Node;
}
struct BoardState;
struct CubeTable;
struct GameContext;

class BoardGroups {
public:
    static constexpr int kObjects = 10;  // "MastObjs/Group0" .. "Group9"

    BoardGroups(const CubeTable& cubes, BoardState& state, GameContext& context)
        : cubes_(cubes), state_(state), context_(context) {}

    /// Finds the camera target.
    void FindTarget();
    /// Finds the group objects and puts them at the origin, unturned.
    void FindObjects();
    /// Group object `group`, or nullptr.
    engine::Node* Object(int group) const;

    void ComputeAllCentres();
    /// Centre of the cubes of group g still in play, plus the group's position; (0, 3, 0) plus
    /// the position when none is left.
    void ComputeCentre(int group);
    /// The camera target under the centre of `group`.
    void AimAt(int group);
    /// The camera target 4 units below `point`.
    void AimAtPoint(const engine::Vector3& point);
    /// The first group that still has cards, or -1.
    int FirstWithCards() const;

    /// Appends the box of every cube of `group` in play, world space: where each cube lands
    /// while the fly-in runs, where it stands once the fly-in is over.
    void AppendCubeBoxes(int group, std::vector<engine::Obb>& out) const;

private:
    const CubeTable& cubes_;
    BoardState& state_;
    GameContext& context_;
    engine::NodeRef target_;
};
