#pragma once
// The menu's decoration: builds a small arrangement of tile boxes around a target point from a
// tile map, then keeps its own object (the viewer) swinging slowly from side to side around it.
//
// Tile map: "#" a tile, "@" a tile shifted half a step left, "-" ends a row, "+" ends a layer,
// "z" ends the map; any other character is an empty column. The first row is the upper one.

#include <array>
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

    /// Box templates, loaded as "MjBox/" + name.
    static const std::array<const char*, 34> kBoxTemplates;

    engine::NodeRef target;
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

    float CellX(int column, bool shifted) const;
    float CellY(int row) const;
    float CellZ(int layer) const;

    /// The map cell [x, y, z]; 0 outside the map.
    int CellAt(int x, int y, int z) const;

private:
    void Swing(float degrees);

    float sinceFrame_ = 0.0f;  // since the decoration last asked for a picture
};
