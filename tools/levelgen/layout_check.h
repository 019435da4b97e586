#pragma once
// Fits a sculpture into the box of the level tables and proves it is playable as drawn.
#include <cstdint>
#include <string>
#include <vector>

#include "sculpture.h"

namespace levelgen {

/// Extent of the table records, hundredths.
inline constexpr int64_t kMinX = 9625, kMaxX = 10737;
inline constexpr int64_t kMinY = 0, kMaxY = 715;
inline constexpr int64_t kMinZ = 9639, kMaxZ = 10503;
/// Every cube needs a neighbour this close (hundredths), so nothing floats apart.
inline constexpr int64_t kMaxNeighbourGap = 58;

/// True when the two cubes overlap once each is grown by margin (ten-thousandths) on every face.
bool CubesIntersect(const Cube& a, const Cube& b, int64_t margin);

/// Moves the cubes into the table box (centred on 100, 0, 100 where they fit, standing on y = 0)
/// and checks fit, spacing and intersections. On failure returns false and says why.
bool FitAndCheck(Sculpture& s, std::string* why = nullptr);

/// True when a cube of a comes closer to a cube of b than the builders allow.
bool AnyIntersection(const std::vector<Cube>& a, const std::vector<Cube>& b);

/// True when no two cubes of the layout intersect (record coordinates as they stand).
bool NoIntersections(const Sculpture& s, std::string* why = nullptr);

}  // namespace levelgen
