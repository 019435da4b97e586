/*
 * Builds cube, quad and sphere geometry in code and answers questions about a mesh's index ranges.
 * Each builder returns a new mesh; a size that fails GoodSize is logged and leaves it with a name
 * but no vertices, so callers get a non-null pointer either way. The cube is assembled from a face
 * table through AddFace, body faces first, because its two sub-meshes must each be one contiguous
 * run of indices. Triangles in all three shapes wind clockwise about the outward normal in world
 * terms, which back-face culling depends on.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {
// The finite test turns away NaN and infinity, which would otherwise spread into every vertex.
bool GoodSize(float v) {
    return std::isfinite(v) && v > 0.0f;
}

struct FaceFrame {
    CubeFace face;
    Vector3 normal;
    Vector3 up;  // "up" of the face's picture, seen from outside
};

// The picture's up on each face, seen from outside: sides read with +y up; the top reads upright once
// the cube turns -90 degrees about x (top towards a camera looking along +z), the bottom once it turns +90.
constexpr std::array<FaceFrame, 6> kFaces = {{
    {CubeFace::PosX, {1, 0, 0}, {0, 1, 0}},
    {CubeFace::NegX, {-1, 0, 0}, {0, 1, 0}},
    {CubeFace::PosY, {0, 1, 0}, {0, 0, 1}},
    {CubeFace::NegY, {0, -1, 0}, {0, 0, -1}},
    {CubeFace::PosZ, {0, 0, 1}, {0, 1, 0}},
    {CubeFace::NegZ, {0, 0, -1}, {0, 1, 0}},
}};

// Appends one square face. Right as seen from outside is cross(normal, up) (the camera's right is
// cross(up, forward) and forward = -normal); corners go bottom-left, bottom-right, top-right, top-left,
// which reads counter-clockwise on screen.
void AddFace(Mesh& mesh, const FaceFrame& f, float half) {
    // For the -z face, cross((0,0,-1), (0,1,0)) gives (1,0,0), so the picture's right is +x.
    // Swapping the operands would mirror the picture and reverse the winding.
    const Vector3 right = glm::cross(f.normal, f.up);
    const Vector3 c = f.normal * half;
    // Taken before the pushes, so the indices point at this face's own four vertices: the second
    // face has base 4 and gets 4,5,6, 4,6,7. Faces share no vertices, since normals and uvs differ
    // at the cube's edges.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    const Vector3 corners[4] = {c - right * half - f.up * half, c + right * half - f.up * half,
                                c + right * half + f.up * half, c - right * half + f.up * half};
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        mesh.positions.push_back(corners[i]);
        mesh.normals.push_back(f.normal);
        mesh.uvs.push_back(uv[i]);
    }
    for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}
}  // namespace

// Without a sub-mesh list, a mesh with indices counts as one sub-mesh and a mesh without indices
// as none.
int Mesh::SubMeshCount() const {
    return subMeshes.empty() ? (indices.empty() ? 0 : 1) : static_cast<int>(subMeshes.size());
}

// The span views `indices` without copying, so it dangles once that vector reallocates or the mesh
// is destroyed. A range reaching past the index list gives an empty span, not a shortened one.
std::span<const std::uint32_t> Mesh::SubMeshIndices(int i) const {
    if (i < 0 || i >= SubMeshCount()) return {};
    if (subMeshes.empty()) return indices;
    const SubMesh& s = subMeshes[static_cast<size_t>(i)];
    // Signs are tested first because a negative int cast to size_t becomes huge; adding as size_t
    // also avoids int overflow.
    if (s.start < 0 || s.count < 0 || static_cast<size_t>(s.start) + static_cast<size_t>(s.count) > indices.size())
        return {};
    return std::span<const std::uint32_t>(indices).subspan(static_cast<size_t>(s.start), static_cast<size_t>(s.count));
}

// An empty mesh passes. Sub-meshes may overlap or leave indices uncovered, and positions and
// normals are not checked for their values.
bool Mesh::Valid() const {
    if (normals.size() != positions.size() || uvs.size() != positions.size()) return false;
    if (indices.size() % 3 != 0) return false;
    for (const std::uint32_t i : indices)
        if (i >= positions.size()) return false;
    for (const SubMesh& s : subMeshes)
        if (s.start < 0 || s.count < 0 || s.count % 3 != 0 ||
            static_cast<size_t>(s.start) + static_cast<size_t>(s.count) > indices.size())
            return false;
    return true;
}

std::shared_ptr<Mesh> Mesh::Cube(float edge, CubeFace cardFace) {
    // The braces select the initializer_list overload; a plain `cardFace` would make this function
    // call itself without end.
    return Cube(edge, {cardFace});
}

std::shared_ptr<Mesh> Mesh::Cube(float edge, std::initializer_list<CubeFace> cardFaces) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Cube";
    if (!GoodSize(edge)) {
        Log::Warning("render", "Mesh::Cube: edge must be positive, got " + std::to_string(edge));
        return mesh;
    }
    const float half = edge * 0.5f;
    const auto isCard = [cardFaces](CubeFace face) {
        return std::find(cardFaces.begin(), cardFaces.end(), face) != cardFaces.end();
    };
    for (const FaceFrame& f : kFaces)
        if (!isCard(f.face)) AddFace(*mesh, f, half);
    // Marks where the body ends and the cards begin. With one card face the body has 5 * 6 = 30
    // indices, giving sub-meshes {0, 30} and {30, 6}.
    const int bodyCount = static_cast<int>(mesh->indices.size());
    // The outer loop follows the caller's list, so that order becomes the index order; a face
    // listed twice is appended twice.
    for (const CubeFace card : cardFaces)
        for (const FaceFrame& f : kFaces)
            if (f.face == card) AddFace(*mesh, f, half);
    mesh->subMeshes = {SubMesh{0, bodyCount}, SubMesh{bodyCount, static_cast<int>(mesh->indices.size()) - bodyCount}};
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Quad(float w, float h) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Quad";
    if (!GoodSize(w) || !GoodSize(h)) {
        Log::Warning("render", "Mesh::Quad: size must be positive");
        return mesh;
    }
    const float hw = w * 0.5f;
    const float hh = h * 0.5f;
    mesh->positions = {{-hw, -hh, 0}, {hw, -hh, 0}, {hw, hh, 0}, {-hw, hh, 0}};
    // The corner order matches AddFace's for the -z face, so the quad and a cube's default card
    // face wind and read alike.
    mesh->normals.assign(4, Vector3(0, 0, -1));
    mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Sphere";
    if (!GoodSize(radius)) {
        Log::Warning("render", "Mesh::Sphere: radius must be positive, got " + std::to_string(radius));
        return mesh;
    }
    if (segments < 3) {
        Log::Warning("render", "Mesh::Sphere: " + std::to_string(segments) + " segments raised to 3");
        segments = 3;
    }
    const int around = segments;
    // The floor of 2 matters for 3 segments, where 3 / 2 = 1 would leave only the two poles and no
    // row between them.
    const int rings = std::max(2, segments / 2);
    // Row 0 is the top pole; the seam column is doubled so u can run 0..1.
    for (int i = 0; i <= rings; ++i) {
        const float theta = Scalar::kPi * static_cast<float>(i) / static_cast<float>(rings);
        for (int j = 0; j <= around; ++j) {
            const float phi = 2.0f * Scalar::kPi * static_cast<float>(j) / static_cast<float>(around);
            const Vector3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            mesh->positions.push_back(n * radius);
            mesh->normals.push_back(n);
            mesh->uvs.emplace_back(static_cast<float>(j) / static_cast<float>(around),
                                   1.0f - static_cast<float>(i) / static_cast<float>(rings));
        }
    }
    // Rows are around + 1 long because of the doubled seam column: with 24 segments, at(1, 0) is
    // 25.
    const auto at = [around](int i, int j) { return static_cast<std::uint32_t>(i * (around + 1) + j); };
    const auto addTriangle = [&mesh](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        // Front faces run clockwise about the outward normal in world terms (see the header).
        const Vector3& pa = mesh->positions[a];
        // The sum of the corners points outwards only because the sphere is centred on the origin.
        // A positive dot product means counter-clockwise about that direction, so two corners are
        // swapped.
        const Vector3 outward = pa + mesh->positions[b] + mesh->positions[c];
        if (glm::dot(glm::cross(mesh->positions[b] - pa, mesh->positions[c] - pa), outward) > 0.0f) std::swap(b, c);
        mesh->indices.insert(mesh->indices.end(), {a, b, c});
    };
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < around; ++j) {
            // The pole rows would give zero-area triangles; leave those out.
            if (i != rings - 1) addTriangle(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            // Each cell splits into two triangles; in the top row this one would have two corners
            // on the pole, as the other would in the bottom row. With 24 segments and 12 rings, 2
            // * 24 * 11 = 528 triangles remain.
            if (i != 0) addTriangle(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    }
    return mesh;
}

}  // namespace engine
