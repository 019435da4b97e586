#pragma once
// Cubes of one layout in hundredths of a world unit and tenths of a degree, plus the
// helpers the shape builders share to set them up.
#include <cstdint>
#include <vector>

#include "fixed_math.h"

namespace levelgen {

/// Half the edge of a card cube, in hundredths.
inline constexpr int64_t kHalfEdge = 17;

struct Cube {
    int64_t x = 0, y = 0, z = 0;  // hundredths
    int rx = 0, ry = 0, rz = 0;   // tenths of a degree, 0..3599
};

struct Vec3 {
    int64_t x = 0, y = 0, z = 0;
};

/// Rotation matrix in Q30, m[row][col]; columns are the rotated local axes.
struct Mat3 {
    int64_t m[3][3] = {};
};

/// R = Ry(y) * Rx(x) * Rz(z) from Euler angles in tenths of a degree.
Mat3 EulerMatrix(int rx, int ry, int rz);
Mat3 Multiply(const Mat3& a, const Mat3& b);
/// Inverse of EulerMatrix, rounded to tenths.
void MatrixToEuler(const Mat3& r, int& rx, int& ry, int& rz);
/// Q30 matrix whose local x runs along dir and whose local y leans toward up.
Mat3 FrameAlong(Vec3 dir, Vec3 up);
Vec3 Apply(const Mat3& r, Vec3 v);

/// Rotation fields of a cube whose face (local z) points along azimuth/elevation; the
/// azimuth is measured in the ground plane from +x toward +z.
void FacingAngles(Turn azimuth, Turn elevation, int& rx, int& ry, int& rz);

class Sculpture {
public:
    std::vector<Cube> cubes;

    int Count() const { return static_cast<int>(cubes.size()); }
    void Add(int64_t x, int64_t y, int64_t z, int rx = 0, int ry = 0, int rz = 0);
    /// A cube facing outward along azimuth and elevation (rings, domes, spheres).
    void AddFacing(int64_t x, int64_t y, int64_t z, Turn azimuth, Turn elevation = 0);
    /// A cube in the vertical plane whose in-plane axis is (cos yaw, 0, -sin yaw), turned by roll
    /// within that plane; the wheels of the first level are built this way.
    void AddInPlane(int64_t x, int64_t y, int64_t z, Turn yaw, Turn roll);
    /// A cube with the rotation matrix r.
    void AddOriented(int64_t x, int64_t y, int64_t z, const Mat3& r);
    /// Appends part turned by the Euler angles (tenths) about the origin, then moved by t.
    void Append(const Sculpture& part, int rx, int ry, int rz, Vec3 t);
    void Append(const Sculpture& part, Vec3 t) { Append(part, 0, 0, 0, t); }
    /// Cubes evenly spaced on the segment a..b (both ends included), turned along it.
    void AddLine(Vec3 a, Vec3 b, int count, bool withEnds = true);
};

/// Point of a sampled curve, in ten-thousandths, and the direction of travel there.
struct CurvePoint {
    Vec3 p;
    Vec3 tangent;
};

/// count points evenly spaced by arc length along a polyline (ten-thousandths). A closed polyline
/// wraps around; an open one includes both ends. The arc spacing is returned in hundredths.
std::vector<CurvePoint> Resample(const std::vector<Vec3>& poly, bool closed, int count, int64_t* spacing = nullptr);
/// A polyline walked by arc length (ten-thousandths).
class PolylinePath {
public:
    PolylinePath(const std::vector<Vec3>& points, bool closed);
    int64_t Total() const { return starts_.back(); }
    /// Point at arc length s (clamped) and the direction of the segment holding it.
    CurvePoint At(int64_t s) const;

private:
    std::vector<Vec3> points_;
    std::vector<int64_t> starts_;
};

/// Arc length of a polyline, in its own units.
int64_t PolylineLength(const std::vector<Vec3>& poly, bool closed);

/// Largest number of cubes that fit on a circle of radius r (hundredths) with chords >= pitch.
int RingCount(int64_t r, int64_t pitch, Turn elevation = 0);
/// Radius of a circle whose count chords have the length pitch.
int64_t RingRadius(int count, int64_t pitch);

}  // namespace levelgen
