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
    static constexpr int kMapX = 30;
    static constexpr int kMapY = 30;
    static constexpr int kMapZ = 10;
    static constexpr int kBoxMax = 500;
    static constexpr int kParseMax = 1000;  // characters of a map read at most

    /// Box templates, loaded as "MjBox/" + name.
    static const std::array<const char*, 34> TabDefName;

    engine::NodeRef target;
    engine::Quaternion quatAng{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<engine::NodeRef> childCubeObj;
    std::vector<int> childCubeObjLoc;  // [x, y, z] flattened; 0 empty, '#' or '@'
    float cellStepX = 0.27f;
    float cellStepY = 0.37f;
    float cellStepZ = 0.2f;
    int DefMaxX = 0;
    int DefMaxY = 0;
    int DefMaxZ = 0;
    int CardDefAmount = 0;
    float CamRotRTime = 0.0f;
    float CamRotLTime = 0.0f;
    engine::Vector3 TarPos{0.0f};

    /// When set, CreateLevel reads this map instead of the level table's entry: the tables hold
    /// layouts, not tile maps, so the scene brings its own.
    std::string TileMap;

    // lifecycle
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    /// Parses entry `val` of the first challenge table (or TileMap), then builds.
    void CreateLevel(int val);
    /// Parses a tile map into childCubeObjLoc and the extents.
    void CopyLevelBuffer(std::string_view map);
    void CreateCube();

    float CellX(int rex, int rez, int check) const;
    float CellY(int rey) const;
    float CellZ(int rez) const;

    /// The map cell [x, y, z]; 0 outside the map.
    int Loc(int x, int y, int z) const;

private:
    void Swing(float degrees);
};
