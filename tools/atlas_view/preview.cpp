/*
 * Projects a stepped group of textured cubes through a camera and rasterises them on the CPU into
 * a texture. RenderBoardPreview paints a background, places the cubes and hands each mesh to
 * DrawMesh, which picks a material per submesh, shades each triangle by its normal and passes it
 * to DrawTriangle. That fills the pixels that pass the depth test, with colours from Sample. All
 * draws share one colour and depth buffer, so their order matters: the card cubes come first, the
 * frames around them last.
 */
#include "preview.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/resources.h"
#include "game/rules/cell_name.h"

using namespace engine;

namespace {

// Both arrays hold w * h entries, row by row with row 0 at the top. Depth is z after the
// perspective divide, smaller being nearer.
struct Frame {
    int w, h;
    std::vector<Vector4> color;
    std::vector<float> depth;
};

Vector4 Sample(const Material& m, Vector2 uv) {
    if (m.texture == nullptr) return m.color;
    const Texture& t = *m.texture;
    // Bilinear lookup inside the material's part of the texture. The half subtracted puts whole
    // numbers at texel centres: in a 1024-wide texture, a rect from 0 with width 0.125 and uv.x
    // 0.5 gives 63.5, an even mix of texels 63 and 64.
    const float u = (m.uvRect.x + std::clamp(uv.x, 0.0f, 1.0f) * m.uvRect.w) * static_cast<float>(t.Width()) - 0.5f;
    const float v = (m.uvRect.y + std::clamp(uv.y, 0.0f, 1.0f) * m.uvRect.h) * static_cast<float>(t.Height()) - 0.5f;
    // floor matters at the left and bottom edges, where u can be -0.5: it gives texel -1 and
    // weight 0.5, and px clamps the index. A bare cast would give 0 and a negative weight.
    const int x0 = static_cast<int>(std::floor(u));
    const int y0 = static_cast<int>(std::floor(v));
    const float fx = u - static_cast<float>(x0);
    const float fy = v - static_cast<float>(y0);
    const auto px = [&t](int x, int y) {
        return t.GetPixel(std::clamp(x, 0, t.Width() - 1), std::clamp(y, 0, t.Height() - 1));
    };
    const Vector4 a = glm::mix(px(x0, y0), px(x0 + 1, y0), fx);
    const Vector4 b = glm::mix(px(x0, y0 + 1), px(x0 + 1, y0 + 1), fx);
    return glm::mix(a, b, fy) * m.color;
}

// The position stays undivided because DrawTriangle needs w for the texture coordinates too.
struct Vertex {
    Vector4 clip;
    Vector2 uv;
};

// One triangle: perspective-correct uv, depth test, opaque or alpha-blended.
void DrawTriangle(Frame& f, const Vertex (&v)[3], const Material& m, float light) {
    Vector3 s[3];
    for (int i = 0; i < 3; ++i) {
        const float w = v[i].clip.w;
        // There is no clipping at the near plane: one corner at or behind the eye drops the whole
        // triangle, which also keeps the divisions by w valid.
        if (w <= 0.01f) return;
        s[i] = Vector3((v[i].clip.x / w * 0.5f + 0.5f) * static_cast<float>(f.w),
                       (0.5f - v[i].clip.y / w * 0.5f) * static_cast<float>(f.h), v[i].clip.z / w);
        s[i].x = static_cast<float>(f.w) - s[i].x;  // the game's world is left-handed
    }
    // Twice the signed area. The sign depends on the winding, and since the weights below are
    // divided by it, both windings give positive weights inside.
    const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
    if (std::fabs(area) < 1e-6f) return;
    const int x0 = std::max(0, static_cast<int>(std::min({s[0].x, s[1].x, s[2].x})));
    const int x1 = std::min(f.w - 1, static_cast<int>(std::max({s[0].x, s[1].x, s[2].x})) + 1);
    const int y0 = std::max(0, static_cast<int>(std::min({s[0].y, s[1].y, s[2].y})));
    const int y1 = std::min(f.h - 1, static_cast<int>(std::max({s[0].y, s[1].y, s[2].y})) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            float b[3];
            for (int i = 0; i < 3; ++i) {
                const Vector3& p = s[(i + 1) % 3];
                const Vector3& q = s[(i + 2) % 3];
                // The weight of corner i comes from the edge opposite it: 1 at the corner, 0 on
                // that edge, and the three add up to 1.
                b[i] = ((q.x - p.x) * (py - p.y) - (px - p.x) * (q.y - p.y)) / area;
            }
            if (b[0] < 0.0f || b[1] < 0.0f || b[2] < 0.0f) continue;
            const float z = b[0] * s[0].z + b[1] * s[1].z + b[2] * s[2].z;
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(f.w) + static_cast<size_t>(x);
            if (z >= f.depth[i]) continue;
            // Texture coordinates are not linear on the screen, but uv / w and 1 / w are. Halfway
            // between corners with w 2 and 4 and u 0 and 1, the sums are 0.125 and 0.375, so u is
            // 1/3, not 1/2.
            float iw = 0.0f;
            Vector2 uv(0.0f);
            for (int k = 0; k < 3; ++k) {
                iw += b[k] / v[k].clip.w;
                uv += b[k] * v[k].uv / v[k].clip.w;
            }
            const Vector4 c = Sample(m, uv / iw);
            const Vector3 lit = Vector3(c) * light + Vector3(m.emission) * c.a;
            // Transparent pixels are tested against depth but do not write it, so they must be
            // drawn after the opaque things behind them.
            if (m.transparent) {
                f.color[i] = Vector4(glm::mix(Vector3(f.color[i]), glm::min(lit, Vector3(1.0f)), c.a), 1.0f);
            } else {
                f.color[i] = Vector4(glm::min(lit, Vector3(1.0f)), 1.0f);
                f.depth[i] = z;
            }
        }
}

void DrawMesh(Frame& f, const Mesh& mesh, const Matrix4& model, const Matrix4& viewProj, const Vector3& eye,
              const std::vector<const Material*>& slots, bool cullBack) {
    const Vector3 toLight = glm::normalize(Vector3(-0.4f, 0.8f, -0.6f));
    for (int sub = 0; sub < mesh.SubMeshCount(); ++sub) {
        // Submeshes beyond the last slot reuse that slot, so one material can cover a whole cube.
        // The list must hold at least one entry; a null entry skips its submesh.
        const Material* m = slots[static_cast<size_t>(std::min(sub, static_cast<int>(slots.size()) - 1))];
        if (m == nullptr) continue;
        const auto indices = mesh.SubMeshIndices(sub);
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            Vertex v[3];
            // One normal, from the first corner, serves the whole triangle. Its w of 0 keeps the
            // translation out; using the model matrix directly is right because the models only
            // rotate and move.
            const Vector3 n = glm::normalize(Vector3(model * Vector4(mesh.normals[indices[t]], 0.0f)));
            const Vector3 p = Vector3(model * Vector4(mesh.positions[indices[t]], 1.0f));
            // Culling is for transparent shells: their far sides would otherwise blend into the
            // picture wherever no nearer opaque surface hides them.
            if (cullBack && glm::dot(n, eye - p) <= 0.0f) continue;
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t idx = indices[t + static_cast<size_t>(k)];
                v[k] = {viewProj * model * Vector4(mesh.positions[idx], 1.0f), mesh.uvs[idx]};
            }
            // Brightness runs from 0.6 for faces turned away from the light to 1.05 for one facing
            // it squarely; DrawTriangle caps the result at 1.
            DrawTriangle(f, v, *m, 0.6f + 0.45f * std::max(0.0f, glm::dot(n, toLight)));
        }
    }
}

}  // namespace

std::shared_ptr<Texture> RenderBoardPreview(int width, int height, bool pyramidBacks) {
    Frame f{width, height, std::vector<Vector4>(static_cast<size_t>(width) * static_cast<size_t>(height)),
            std::vector<float>(static_cast<size_t>(width) * static_cast<size_t>(height), 1e9f)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            f.color[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                glm::mix(Vector4(0.19f, 0.3f, 0.47f, 1.0f), Vector4(0.08f, 0.12f, 0.22f, 1.0f),
                         static_cast<float>(y) / static_cast<float>(height));

    const Vector3 eye(1.0f, 1.7f, -2.9f);
    const Matrix4 view = glm::lookAt(eye, Vector3(0.0f, 0.3f, 0.3f), Vector3(0.0f, 1.0f, 0.0f));
    const Matrix4 proj = glm::perspective(glm::radians(34.0f), static_cast<float>(width) / height, 0.1f, 50.0f);
    const Matrix4 viewProj = proj * view;

    const auto cube = Mesh::Cube(0.34f);
    // The frames are larger than the card cube so that their faces lie in front of it. At equal
    // size the depth test, which rejects equal values, could drop them.
    const auto mask = Mesh::Cube(0.34f * 1.12f);
    const auto hint = Mesh::Cube(0.34f * 1.18f);
    const auto back = Resources::Load<Material>(pyramidBacks ? "CellMaterials/PokerBack/pk_back2"
                                                             : "CellMaterials/PokerBack/pk_back0");
    // Three rows of cubes, stepped back and up, the faces turned a little this way and that.
    struct Placed {
        Vector3 at;
        float yaw;
        int face;
    };
    std::vector<Placed> cubes;
    const int faces[] = {0, 14, 29, 45, 9, 23, 38, 51, 12, 26, 30, 43, 6, 19, 36, 49};
    int n = 0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 5 - row; ++col) {
            // Centres each row on x = 0: five cubes from -0.72 to 0.72, then four from -0.54 to
            // 0.54, so each row sits over the gaps of the one below.
            const float x = (static_cast<float>(col) - (4.0f - row) * 0.5f) * 0.36f;
            cubes.push_back(
                {Vector3(x, 0.36f * row, 0.36f * row), (col % 2 == 0 ? 14.0f : -10.0f) * (row + 1), faces[n++ % 16]});
        }
    std::vector<Matrix4> models;
    for (const Placed& c : cubes) {
        const Matrix4 model =
            glm::translate(Matrix4(1.0f), c.at) * glm::mat4_cast(QuaternionFromEuler({0.0f, c.yaw, 0.0f}));
        models.push_back(model);
        const auto face = Resources::Load<Material>("CellMaterials/Poker/" + FaceName(c.face));
        DrawMesh(f, *cube, model, viewProj, eye, {back.get(), face.get()}, false);
    }
    const auto maskMaterial = Resources::Load<Material>("CellMaterials/Mask/pk__mask");
    const auto hintMaterial = Resources::Load<Material>("CellMaterials/Mask/pk__hint");
    // The indices follow the order of placing: 1 is the second cube of the front row, 6 and 8 are
    // the second and last of the middle row. Changing the row lengths moves these frames to other
    // cubes.
    DrawMesh(f, *mask, models[1], viewProj, eye, {maskMaterial.get()}, true);
    DrawMesh(f, *hint, models[6], viewProj, eye, {hintMaterial.get()}, true);
    DrawMesh(f, *hint, models[8], viewProj, eye, {hintMaterial.get()}, true);

    auto out = std::make_shared<Texture>("Preview", width, height);
    std::vector<std::uint8_t> bytes(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows are reversed here because the frame starts at the top and a texture at the
            // bottom: for a height of 720, texture row 0 reads frame row 719.
            const Vector4 c =
                f.color[static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            for (int k = 0; k < 4; ++k)
                bytes[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4u +
                      static_cast<size_t>(k)] = static_cast<std::uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    out->SetPixels(std::move(bytes));
    return out;
}
