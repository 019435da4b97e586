#pragma once
// Triangle mesh: vertex arrays, an index list, and sub-meshes (ranges of the index list), one per
// material slot of the renderer that draws it.
//
// Conventions (the renderer relies on them):
// - Front faces are the ones whose corners run counter-clockwise on screen through
//   Camera::ViewMatrix/ProjectionMatrix, so GL's default front face (CCW) and back-face culling work.
//   (Camera space is looked at along +z, so the view matrix flips z; in world terms the corners of a
//   front face run clockwise seen from outside.)
// - uv (0, 0) is the bottom-left of a picture (see Texture).
// - Normals point outwards, unit length.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// A range of `Mesh::indices`, drawn with one material slot.
struct SubMesh {
    int start = 0;
    int count = 0;
};

/// The six faces of a cube, by outward normal.
enum class CubeFace { PosX, NegX, PosY, NegY, PosZ, NegZ };

class Mesh {
public:
    /// Sub-mesh of a Cube drawn with slot 0: the five body faces.
    static constexpr int kBodySubMesh = 0;
    /// Sub-mesh of a Cube drawn with slot 1: the card face.
    static constexpr int kCardFaceSubMesh = 1;

    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;
    /// Empty means one sub-mesh covering every index.
    std::vector<SubMesh> subMeshes;

    int SubMeshCount() const;
    /// Indices of sub-mesh `i`; empty when out of range.
    std::span<const std::uint32_t> SubMeshIndices(int i) const;
    /// Arrays agree in length, indices are in range and come in triples, sub-meshes lie inside the index list.
    bool Valid() const;

    /// Cube of `edge` centred on the origin, 4 vertices per face and each face's uv covering 0..1.
    /// Sub-mesh 0 holds the five body faces, sub-mesh 1 the card face (default -z: the face a camera
    /// looking along +z sees, upright with +y up and +x to the right). So a renderer with two slots
    /// draws "slot 0 body, slot 1 face". A bad edge logs and gives an empty mesh.
    static std::shared_ptr<Mesh> Cube(float edge = 1.0f, CubeFace cardFace = CubeFace::NegZ);
    /// The same cube with the card on several faces (all in sub-mesh 1, in the order given), each
    /// upright to a camera looking at it; the other faces are the body.
    static std::shared_ptr<Mesh> Cube(float edge, std::initializer_list<CubeFace> cardFaces);
    /// Rectangle w x h in the xy plane centred on the origin, facing -z (seen by a camera looking
    /// along +z, upright), uv 0..1. A bad size logs and gives an empty mesh.
    static std::shared_ptr<Mesh> Quad(float w = 1.0f, float h = 1.0f);
    /// UV sphere: `segments` around (at least 3), half as many from pole to pole (at least 2).
    /// u runs once around (0 at +x, a quarter at +z), v from 0 at the bottom pole to 1 at the top.
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24);
};

}  // namespace engine
