#pragma once
// The CPU half of the renderer: walks the world once per frame and turns what is visible into flat
// draw lists (mesh instances grouped by mesh, sub-mesh and texture; transparent meshes; quads of
// sprites, 3D text, particles, UI and labels), plus a hash of all of it for Changed(). No GL here.

#include <cstdint>
#include <memory>
#include <vector>

#include "backends/gles3/glyph_cache.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

class Engine;

/// One mesh instance as the mesh shader takes it.
struct MeshInstance {
    Vector4 rows[3];  ///< model matrix, rows 0..2 (row 3 is 0 0 0 1)
    Vector4 color;
    Vector4 uvRect;
    Vector4 emission;
};

/// Instances of one sub-mesh with one texture (nullptr: plain white).
struct MeshBatch {
    std::shared_ptr<Mesh> mesh;
    int subMesh = 0;
    std::shared_ptr<Texture> texture;
    std::vector<MeshInstance> instances;
};

struct QuadVertex {
    Vector3 position;
    Vector2 uv;
    Vector4 color;
    float kind;  ///< 0 picture, 1 glyph coverage, 2 soft dot
};

/// Which texture a run of quads samples.
enum class QuadSource { White, Texture, Glyphs };

/// Consecutive quads drawn with one texture and one clip rectangle.
struct QuadRun {
    QuadSource source = QuadSource::White;
    std::shared_ptr<Texture> texture;
    int firstVertex = 0;
    int vertexCount = 0;
    bool clip = false;
    Rect clipRect;  ///< screen pixels
};

/// Quads with their draw runs.
struct QuadList {
    std::vector<QuadVertex> vertices;  ///< six per quad (two triangles)
    std::vector<QuadRun> runs;

    void Clear() {
        vertices.clear();
        runs.clear();
    }
    /// Adds a quad given its four corners (bottom left, bottom right, top right, top left).
    void Add(QuadSource source, const std::shared_ptr<Texture>& texture, const Vector3 corners[4], const Rect& uv,
             const Vector4& color, float kind, const Rect* clip = nullptr);
};

/// What one camera draws.
struct CameraPass {
    Rect viewport;  ///< 0..1 of the framebuffer
    CameraClear clear = CameraClear::SolidColor;
    Vector4 clearColor{0.0f};
    Matrix4 viewProjection{1.0f};
    Vector3 eye{0.0f};
    std::vector<MeshBatch> opaque;
    std::vector<MeshBatch> transparent;  ///< one instance each, far to near
    QuadList world;                      ///< sprites, 3D text, particles: far to near
};

struct Frame {
    std::vector<CameraPass> cameras;
    QuadList ui;  ///< canvases then labels, screen pixels
    int screenWidth = 0;
    int screenHeight = 0;
    bool animating = false;  ///< particles alive: the next frame differs for sure
    std::uint64_t hash = 0;
};

class FrameBuilder {
public:
    FrameBuilder();
    /// Fills `frame` from the engine's world for a screen of Screen::width x Screen::height.
    void Build(Engine& engine, Frame& frame);
    GlyphCache& Glyphs() { return glyphs_; }
    /// The font drawn when a text names none.
    const std::shared_ptr<Font>& DefaultFont() const { return defaultFont_; }

private:
    void PickDefaultFont();

    GlyphCache glyphs_;
    std::shared_ptr<Font> defaultFont_;
    bool fontRegistered_ = false;
};

}  // namespace engine
