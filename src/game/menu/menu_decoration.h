#pragma once
// The menu's decoration: builds a small arrangement of the game's card cubes around a target
// point from a tile map, then keeps its own object (the viewer) swinging slowly from side to side
// around it. The viewer's camera widens or narrows its view so that the whole arrangement stays
// inside the camera's viewport however it swings (the scene puts the viewport where no button is).
//
// Tile map: "#" a tile, "@" a tile shifted half a step left, "-" ends a row, "+" ends a layer,
// "z" ends the map; any other character is an empty column. The first row is the upper one.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

class MenuDecoration : public engine::Behaviour {
public:
    static constexpr int kMapColumns = 30;
    static constexpr int kMapRows = 30;
    static constexpr int kMapLayers = 10;
    static constexpr int kMaxBoxes = 500;
    static constexpr int kMaxMapLength = 1000;  // characters of a map read at most

    engine::NodeRef target;
    /// The template every box is made from: the board's card cube, showing a random face.
    std::string cubeTemplate = "BasePoker/Cell";
    /// The back the cubes show: 0 the Matching blue, 1 the Pyramid plum.
    int backStyle = 0;
    /// Room left around the arrangement in the view, as a factor of its size.
    float viewMargin = 1.08f;
    engine::Quaternion boxRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<engine::NodeRef> boxes;
    std::vector<int> mapCells;  // [x, y, z] flattened; 0 empty, '#' or '@'
    float cellStepX = 0.27f;
    float cellStepY = 0.37f;
    float cellStepZ = 0.2f;
    // Extents of the parsed map: columns and rows count from 1, so these are one past the last.
    int columnEnd = 0;
    int rowEnd = 0;
    int layerCount = 0;
    int tileCount = 0;
    float swingOutTime = 0.0f;   // left of the swing one way
    float swingBackTime = 0.0f;  // left of the swing back
    engine::Vector3 targetPosition{0.0f};

    /// When set, BuildLevel reads this map instead of the level table's entry: the tables hold
    /// layouts, not tile maps, so the scene brings its own.
    std::string tileMap;

    // lifecycle
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    /// Parses entry `entry` of the first challenge table (or tileMap), then builds.
    void BuildLevel(int entry);
    /// Parses a tile map into mapCells and the extents.
    void ParseTileMap(std::string_view map);
    void SpawnBoxes();
    /// Sets the camera's field of view so that a sphere around the target holding every box
    /// fits its viewport (the swing turns the arrangement, so only a sphere holds it always).
    void FrameBoxes();
    /// The radius of that sphere, world units; 0 without boxes.
    float BoxesRadius() const;

    float CellX(int column, bool shifted) const;
    float CellY(int row) const;
    float CellZ(int layer) const;

    /// The map cell [x, y, z]; 0 outside the map.
    int CellAt(int x, int y, int z) const;

private:
    void Swing(float degrees);

    float sinceFrame_ = 0.0f;  // since the decoration last asked for a picture
};
