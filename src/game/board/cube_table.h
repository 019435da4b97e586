#pragma once
// The cubes of one board by cube index: the scene object, its face, its group, where it lands
// and its fly-in. The deal and the saved game fill the table; every other part of the board
// reads it and paints cubes through it.

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Node;
}

struct CubeTable {
    static constexpr int kCapacity = 1000;

    std::vector<engine::NodeRef> objects;
    std::vector<int> faces;               ///< face index 0..51
    std::vector<int> groups;              ///< group 0..9
    std::vector<engine::Vector3> places;  ///< where the cube lands, board space
    std::vector<engine::Vector3> angles;  ///< its angles, board space
    std::vector<float> flyTimes;          ///< fly-in time left; at most 0 once landed
    int count = 0;                        ///< cubes made
    float flyInLeft = 0.0f;               ///< until every fly-in is over

    /// Room for kCapacity cubes, none made.
    void Allocate();
    /// Cubes the table has room for (0 before Allocate).
    int Room() const { return static_cast<int>(objects.size()); }
    engine::Node* Cube(int index) const;
    /// Face index of cube `index`, or -1 beyond the table.
    int Face(int index) const { return index >= 0 && index < Room() ? faces[static_cast<size_t>(index)] : -1; }
    /// The cube of a cell name: its index is in the name, so the table finds it without a walk
    /// through the scene; any other object of that name is looked up the long way.
    engine::Node* Find(std::string_view name) const;

    /// Every cube of `group` among the first `limit`, with its face.
    template <class Fn>
    void ForEachOfGroup(int group, int limit, Fn&& fn) const {
        const int n = std::min(limit, Room());
        for (int i = 0; i < n; ++i) {
            const auto ui = static_cast<size_t>(i);
            if (groups[ui] != group) continue;
            if (engine::Node* cube = objects[ui].Get()) fn(cube, faces[ui]);
        }
    }

    /// The face material on the cubes of `group` among the first `limit`.
    void PaintGroupFaces(int group, int limit) const;
    /// Face and back (PaintCard) on the cubes of `group` among the first `limit`.
    void PaintGroupCards(int group, int limit, int mode) const;

    /// Puts the first `cards` cubes at their places and gives each 3 to 4 seconds of fly-in.
    void StartFlyIn(int cards);
    /// Moves the first `cards` cubes on towards their places; true in the step the whole
    /// fly-in ends.
    bool UpdateFlyIn(float dt, int cards);
};

/// The cube's face material on every part but its back.
void PaintFace(engine::Node& cube, int faceIndex);
/// The face and the mode's back (Pyramid has its own) on every part but "pk_back".
void PaintCard(engine::Node& cube, int faceIndex, int mode);
