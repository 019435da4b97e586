// The OpenGL ES 3 / WebGL 2 renderer: uploads meshes and textures once (again when a texture's
// revision moves on), then draws the lists the frame builder makes: opaque meshes instanced per
// mesh, sub-mesh and texture; transparent meshes far to near; world quads; the UI and labels.
// Each frame only the box that changed (frame_damage.h) is drawn again — into the target when it
// keeps its pixels between frames, else into a framebuffer of the renderer's own that is then
// copied whole to the target: a menu whose decoration turns in one corner costs that corner.
//
// Index:
//   GL helpers: shaders, extensions, mip levels
//   GPU copies and the renderer
//   set-up and release
//   uploads and pruning
//   drawing batches and quads; warm-up
//   the kept frame
//   submitting a frame
//   change detection and reading pixels back
//   entry points

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <unordered_map>

#include "backends/gles3/frame_builder.h"
#include "backends/gles3/frame_damage.h"
#include "backends/gles3/shaders.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"

#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#define GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT 0x84FF
#endif

namespace engine {
namespace {

// Anisotropy asked for where the driver has it: card faces seen at a steep angle stay sharp
// without the blur plain trilinear filtering gives. A software rasteriser pays for every extra
// sample on the CPU (even 2x doubled the frame time under llvmpipe), so it gets plain trilinear filtering.
constexpr float kAnisotropy = 8.0f;
constexpr float kSoftwareAnisotropy = 1.0f;
// Expired meshes and textures are released every this many frames.
constexpr int kPruneFrames = 120;

// Logs `problem` with the driver's info log when `status` of a shader or program is not set.
// `getParameter` and `getInfoLog` are the glGetShader… or glGetProgram… pair.
template <class GetParameter, class GetInfoLog>

// [SECTION] GL helpers: shaders, extensions, mip levels
void LogFailure(GLuint object, GLenum status, GetParameter getParameter, GetInfoLog getInfoLog, const char* problem) {
    GLint ok = 0;
    getParameter(object, status, &ok);
    if (ok != 0) return;
    char log[1024] = {};
    getInfoLog(object, sizeof log, nullptr, log);
    Log::Error("render", std::string(problem) + log);
}

GLuint Compile(GLenum type, const char* source) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    LogFailure(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, "shader does not compile: ");
    return s;
}

GLuint Link(const char* vertex, const char* fragment) {
    const GLuint p = glCreateProgram();
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    LogFailure(p, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, "shader program does not link: ");
    return p;
}

bool HasGlExtension(const char* name) {
    GLint n = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &n);
    for (GLint i = 0; i < n; ++i) {
        const auto* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (e != nullptr && std::strcmp(e, name) == 0) return true;
    }
    return false;
}

// The next mip level: a 2 x 2 box filter (edges of odd sizes clamp). Much cheaper on a software
// rasteriser than glGenerateMipmap, which renders each level.
void HalfSize(const std::uint8_t* src, int w, int h, std::vector<std::uint8_t>& dst, int& dw, int& dh) {
    dw = std::max(1, w / 2);
    dh = std::max(1, h / 2);
    dst.resize(static_cast<size_t>(dw) * static_cast<size_t>(dh) * 4);
    const size_t stride = static_cast<size_t>(w) * 4;
    for (int y = 0; y < dh; ++y) {
        const std::uint8_t* r0 = src + static_cast<size_t>(std::min(2 * y, h - 1)) * stride;
        const std::uint8_t* r1 = src + static_cast<size_t>(std::min(2 * y + 1, h - 1)) * stride;
        std::uint8_t* out = dst.data() + static_cast<size_t>(y) * static_cast<size_t>(dw) * 4;
        // Whole 2 x 2 blocks first (no clamping), then an odd last column.
        const int pairs = w / 2;
        for (int x = 0; x < pairs; ++x, r0 += 8, r1 += 8, out += 4)
            for (size_t c = 0; c < 4; ++c)
                out[c] = static_cast<std::uint8_t>((r0[c] + r0[c + 4] + r1[c] + r1[c + 4] + 2) >> 2);
        if (pairs == 0)
            for (size_t c = 0; c < 4; ++c) out[c] = static_cast<std::uint8_t>((r0[c] + r1[c] + 1) >> 1);
    }
}

// [SECTION] GPU copies and the renderer
struct GpuMesh {
    std::weak_ptr<Mesh> source;
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    size_t vertexCount = 0;
    size_t indexCount = 0;
};

struct GpuTexture {
    std::weak_ptr<Texture> source;
    GLuint id = 0;
    std::uint32_t revision = 0;
    int width = 0;
    int height = 0;
};

class Gles3Renderer final : public Renderer {
public:
    explicit Gles3Renderer(const RendererOptions& options) : options_(options) {}
    ~Gles3Renderer() override { Release(); }

    void Draw(Engine& engine, int width, int height) override;
    void WarmUp(int width, int height);
    bool Changed(Engine& engine) override;
    std::vector<std::uint8_t> ReadPixels(int width, int height) override;

private:
    void Init();
    void Release();
    const GpuMesh* MeshOf(const std::shared_ptr<Mesh>& mesh);
    GLuint TextureOf(const std::shared_ptr<Texture>& texture);
    void Upload(GpuTexture& gpu, Texture& texture);
    void UploadGlyphs();
    void Prune();
    void DrawBatches(const std::vector<MeshBatch>& batches);
    void DrawQuads(const QuadList& quads, int width, int height);
    bool KeepFrame(int width, int height);
    void ReleaseKeptFrame();
    void Scissor(const PixelBox* box);
    void Submit(const Frame& frame, int width, int height, const PixelBox& redraw);
    void DrawCameraPass(const CameraPass& pass, int width, int height);
    void DrawScreenQuads(const Frame& frame, int width, int height);

    bool ready_ = false;
    GLuint meshProgram_ = 0;
    GLint meshViewProjection_ = -1;
    GLint meshEye_ = -1;
    GLuint quadProgram_ = 0;
    GLint quadViewProjection_ = -1;
    GLuint instanceBuffer_ = 0;
    GLuint quadVao_ = 0;
    GLuint quadBuffer_ = 0;
    GLuint whiteTexture_ = 0;
    GLuint glyphTexture_ = 0;
    int glyphTextureSize_ = 0;
    bool anisotropy_ = false;
    float maxAnisotropy_ = 1.0f;
    float anisotropyLevel_ = 1.0f;

    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Texture*, GpuTexture> textures_;
    std::vector<MeshInstance> instanceScratch_;
    int framesSincePrune_ = 0;

    FrameBuilder builder_;
    Frame frame_;
    bool frameFresh_ = false;  // frame_ was built by Changed() and nothing has ticked since
    std::uint64_t freshClock_ = 0;
    bool drewOnce_ = false;
    std::uint64_t drawnHash_ = 0;

    RendererOptions options_;
    // Where frames are drawn holds the last one, as its footprint says (unless nothing holds it).
    FrameFootprint drawnFootprint_;
    bool holdsFootprint_ = false;
    // The framebuffer of its own that keeps the last frame, where the target does not.
    struct KeptFrame {
        GLuint framebuffer = 0;
        GLuint color = 0;
        GLuint depth = 0;
        int width = 0;
        int height = 0;
        bool failed = false;
    };
    KeptFrame kept_;
    PixelBox whole_;   // the framebuffer being drawn
    PixelBox redraw_;  // the part of it this frame draws again
};

// [SECTION] set-up and release
void Gles3Renderer::Init() {
    ready_ = true;
    meshProgram_ = Link(shaders::kMeshVertex, shaders::kMeshFragment);
    meshViewProjection_ = glGetUniformLocation(meshProgram_, "uViewProjection");
    meshEye_ = glGetUniformLocation(meshProgram_, "uEye");
    glUseProgram(meshProgram_);
    glUniform1i(glGetUniformLocation(meshProgram_, "uTexture"), 0);
    quadProgram_ = Link(shaders::kQuadVertex, shaders::kQuadFragment);
    quadViewProjection_ = glGetUniformLocation(quadProgram_, "uViewProjection");
    glUseProgram(quadProgram_);
    glUniform1i(glGetUniformLocation(quadProgram_, "uTexture"), 0);

    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadBuffer_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, kind)));
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    options_.samples = std::clamp(options_.samples, 0, maxSamples);

    anisotropy_ = HasGlExtension("GL_EXT_texture_filter_anisotropic");
    if (anisotropy_) glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy_);
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string rendererName = name != nullptr ? name : "";
    const bool software = rendererName.find("llvmpipe") != std::string::npos ||
                          rendererName.find("softpipe") != std::string::npos ||
                          rendererName.find("SwiftShader") != std::string::npos;
    anisotropyLevel_ = std::min(software ? kSoftwareAnisotropy : kAnisotropy, maxAnisotropy_);
}

void Gles3Renderer::Release() {
    if (!ready_) return;
    for (auto& [key, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
    meshes_.clear();
    textures_.clear();
    glDeleteProgram(meshProgram_);
    glDeleteProgram(quadProgram_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &quadBuffer_);
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteTextures(1, &whiteTexture_);
    glDeleteTextures(1, &glyphTexture_);
    glyphTexture_ = 0;
    glyphTextureSize_ = 0;
    ReleaseKeptFrame();
    ready_ = false;
}

// [SECTION] uploads and pruning
const GpuMesh* Gles3Renderer::MeshOf(const std::shared_ptr<Mesh>& mesh) {
    auto it = meshes_.find(mesh.get());
    // A recycled address or a mesh whose arrays changed size: build it again.
    if (it != meshes_.end() && (it->second.source.lock() != mesh || it->second.vertexCount != mesh->positions.size() ||
                                it->second.indexCount != mesh->indices.size())) {
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vertices);
        glDeleteBuffers(1, &it->second.indices);
        meshes_.erase(it);
        it = meshes_.end();
    }
    if (it != meshes_.end()) return &it->second;
    if (!mesh->Valid() || mesh->positions.empty()) return nullptr;

    GpuMesh gpu;
    gpu.source = mesh;
    gpu.vertexCount = mesh->positions.size();
    gpu.indexCount = mesh->indices.size();
    std::vector<float> interleaved;
    interleaved.reserve(gpu.vertexCount * 8);
    for (size_t i = 0; i < gpu.vertexCount; ++i) {
        const Vector3 p = mesh->positions[i];
        const Vector3 n = i < mesh->normals.size() ? mesh->normals[i] : Vector3(0.0f, 1.0f, 0.0f);
        const Vector2 uv = i < mesh->uvs.size() ? mesh->uvs[i] : Vector2(0.0f);
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertices);
    glGenBuffers(1, &gpu.indices);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    constexpr GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu.indexCount * sizeof(std::uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    for (GLuint a = 3; a <= 8; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return &meshes_.emplace(mesh.get(), gpu).first->second;
}

void Gles3Renderer::Upload(GpuTexture& gpu, Texture& texture) {
    // Pictures larger than the screen can show are halved on the CPU first: a 2048-wide card
    // atlas on a 540 x 960 screen shows its faces at 100 pixels at most, and the upload (and the
    // memory a software rasteriser keeps) shrinks by four.
    const int cap = std::max(std::max(Screen::width, Screen::height), 1024);
    std::vector<std::uint8_t> a;
    std::vector<std::uint8_t> b;
    const std::uint8_t* src = texture.Pixels().data();
    int w = texture.Width();
    int h = texture.Height();
    bool inA = false;
    while (w > cap || h > cap) {
        int dw = 0;
        int dh = 0;
        std::vector<std::uint8_t>& out = inA ? b : a;
        HalfSize(src, w, h, out, dw, dh);
        src = out.data();
        w = dw;
        h = dh;
        inA = !inA;
    }
    // A picture its owner can paint again goes as soon as its halved copy stands: the card atlas
    // (14 MB) and the GPU copy never take memory at the same time.
    const std::uint32_t revision = texture.Revision();
    if (src != texture.Pixels().data()) texture.DropPixels();
    int levels = 1;
    while ((std::max(w, h) >> levels) > 0) ++levels;
    if (gpu.id == 0 || gpu.width != w || gpu.height != h) {
        if (gpu.id != 0) glDeleteTextures(1, &gpu.id);
        glGenTextures(1, &gpu.id);
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, w, h);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (anisotropy_ && anisotropyLevel_ > 1.0f)
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropyLevel_);
        gpu.width = w;
        gpu.height = h;
    } else {
        glBindTexture(GL_TEXTURE_2D, gpu.id);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, src);
    for (int level = 1; level < levels; ++level) {
        int dw = 0;
        int dh = 0;
        std::vector<std::uint8_t>& out = inA ? b : a;
        HalfSize(src, w, h, out, dw, dh);
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, dw, dh, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        src = out.data();
        w = dw;
        h = dh;
        inA = !inA;
    }
    gpu.revision = revision;
}

GLuint Gles3Renderer::TextureOf(const std::shared_ptr<Texture>& texture) {
    if (texture == nullptr) return whiteTexture_;
    GpuTexture& gpu = textures_[texture.get()];
    if (gpu.id != 0 && gpu.source.lock() != texture) {  // a recycled address
        glDeleteTextures(1, &gpu.id);
        gpu = GpuTexture{};
    }
    if (gpu.id == 0 || gpu.revision != texture->Revision()) {
        gpu.source = texture;
        Upload(gpu, *texture);
        // A picture its owner can paint again lives on here only (the card atlas: 14 MB).
        texture->DropPixels();
    }
    return gpu.id;
}

void Gles3Renderer::UploadGlyphs() {
    auto [first, last] = builder_.Glyphs().TakeDirtyRows();
    const int size = builder_.Glyphs().Size();
    if (glyphTexture_ == 0 || glyphTextureSize_ != size) {  // the first frame, or the atlas grew
        if (glyphTexture_ != 0) glDeleteTextures(1, &glyphTexture_);
        glGenTextures(1, &glyphTexture_);
        glBindTexture(GL_TEXTURE_2D, glyphTexture_);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_R8, size, size);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glyphTextureSize_ = size;
        first = 0;
        last = size;
    }
    if (first >= last) return;
    glBindTexture(GL_TEXTURE_2D, glyphTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, size, last - first, GL_RED, GL_UNSIGNED_BYTE,
                    builder_.Glyphs().Pixels().data() + static_cast<size_t>(first) * static_cast<size_t>(size));
}

void Gles3Renderer::Prune() {
    if (++framesSincePrune_ < kPruneFrames) return;
    framesSincePrune_ = 0;
    std::erase_if(meshes_, [](auto& entry) {
        if (!entry.second.source.expired()) return false;
        glDeleteVertexArrays(1, &entry.second.vao);
        glDeleteBuffers(1, &entry.second.vertices);
        glDeleteBuffers(1, &entry.second.indices);
        return true;
    });
    std::erase_if(textures_, [](auto& entry) {
        if (!entry.second.source.expired()) return false;
        glDeleteTextures(1, &entry.second.id);
        return true;
    });
}

// [SECTION] drawing batches and quads; warm-up
void Gles3Renderer::DrawBatches(const std::vector<MeshBatch>& batches) {
    if (batches.empty()) return;
    instanceScratch_.clear();
    for (const MeshBatch& b : batches)
        instanceScratch_.insert(instanceScratch_.end(), b.instances.begin(), b.instances.end());
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceScratch_.size() * sizeof(MeshInstance)),
                 instanceScratch_.data(), GL_STREAM_DRAW);
    size_t first = 0;
    for (const MeshBatch& b : batches) {
        const size_t count = b.instances.size();
        const GpuMesh* gpu = MeshOf(b.mesh);
        const std::span<const std::uint32_t> range = b.mesh->SubMeshIndices(b.subMesh);
        if (gpu != nullptr && !range.empty() && count > 0) {
            glBindVertexArray(gpu->vao);
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
            constexpr auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
            const size_t base = first * sizeof(MeshInstance);
            for (GLuint a = 0; a < 6; ++a)
                glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<void*>(base + a * sizeof(Vector4)));
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, TextureOf(b.texture));
            const size_t offset = static_cast<size_t>(range.data() - b.mesh->indices.data()) * sizeof(std::uint32_t);
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.size()), GL_UNSIGNED_INT,
                                    reinterpret_cast<void*>(offset), static_cast<GLsizei>(count));
        }
        first += count;
    }
    glBindVertexArray(0);
}

void Gles3Renderer::DrawQuads(const QuadList& quads, int width, int height) {
    if (quads.vertices.empty()) return;
    glUseProgram(quadProgram_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.vertices.size() * sizeof(QuadVertex)),
                 quads.vertices.data(), GL_STREAM_DRAW);
    const float sx = Screen::width > 0 ? static_cast<float>(width) / static_cast<float>(Screen::width) : 1.0f;
    const float sy = Screen::height > 0 ? static_cast<float>(height) / static_cast<float>(Screen::height) : 1.0f;
    glActiveTexture(GL_TEXTURE0);
    for (const QuadRun& run : quads.runs) {
        if (run.clip) {
            const auto x = static_cast<int>(std::floor(run.clipRect.x * sx));
            const auto y = static_cast<int>(std::floor(run.clipRect.y * sy));
            const PixelBox clip{x, y, x + static_cast<int>(std::ceil(run.clipRect.w * sx)),
                                y + static_cast<int>(std::ceil(run.clipRect.h * sy))};
            Scissor(&clip);
        } else {
            Scissor(nullptr);
        }
        glBindTexture(GL_TEXTURE_2D, run.source == QuadSource::Texture ? TextureOf(run.texture) : glyphTexture_);
        glDrawArrays(GL_TRIANGLES, run.firstVertex, run.vertexCount);
    }
    Scissor(nullptr);
    glBindVertexArray(0);
}

void Gles3Renderer::Draw(Engine& engine, int width, int height) {
    if (!ready_) Init();
    if (!frameFresh_ || freshClock_ != Transform::Clock()) builder_.Build(engine, frame_);
    frameFresh_ = false;
    const PixelBox whole{0, 0, width, height};
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    const bool intoTarget = options_.targetKeepsPixels;
    if (intoTarget || KeepFrame(width, height)) {
        FrameFootprint footprint = FootprintOf(frame_, width, height, builder_.Glyphs().Epoch());
        const PixelBox redraw = holdsFootprint_ ? Damage(drawnFootprint_, footprint) : whole;
        if (!intoTarget) glBindFramebuffer(GL_FRAMEBUFFER, kept_.framebuffer);
        if (!redraw.Empty()) Submit(frame_, width, height, redraw);
        drawnFootprint_ = std::move(footprint);
        holdsFootprint_ = true;
        glDisable(GL_SCISSOR_TEST);
        if (!intoTarget) {
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target));
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        }
    } else {
        Submit(frame_, width, height, whole);
    }
    drewOnce_ = true;
    drawnHash_ = frame_.hash;
    Prune();
}

// One of everything a game frame draws (a textured and a plain mesh, opaque and transparent;
// pictures, glyphs and dots in the world and on the screen), drawn once off to the side, so a
// software rasteriser compiles its shader variants before the first real frame needs them.
void Gles3Renderer::WarmUp(int width, int height) {
    if (!ready_) Init();
    static const auto cube = Mesh::Cube(1.0f);
    const auto picture = Texture::Solid("warm-up", 8, 8, Vector4(1.0f));
    Frame f;
    f.screenWidth = width;
    f.screenHeight = height;
    CameraPass& pass = f.cameras.emplace_back();
    pass.viewport = Rect{0.0f, 0.0f, 1.0f, 1.0f};
    pass.viewProjection = Matrix4(0.0f);  // everything collapses to nothing visible
    MeshInstance inst{};
    inst.rows[0] = Vector4(1, 0, 0, 0);
    inst.rows[1] = Vector4(0, 1, 0, 0);
    inst.rows[2] = Vector4(0, 0, 1, 0);
    inst.color = Vector4(1.0f);
    inst.uvRect = Vector4(0, 0, 1, 1);
    pass.opaque.push_back(MeshBatch{cube, 0, picture, {inst}});
    pass.opaque.push_back(MeshBatch{cube, 1, nullptr, {inst}});
    pass.transparent.push_back(MeshBatch{cube, 0, picture, {inst}});
    const Vector3 corners[4] = {Vector3(0.0f), Vector3(0.0f), Vector3(0.0f), Vector3(0.0f)};
    for (QuadList* q : {&pass.world, &f.ui}) {
        q->Add(QuadSource::Texture, picture, corners, {0, 0, 1, 1}, Vector4(1.0f), 0.0f);
        q->Add(QuadSource::Glyphs, nullptr, corners, {0, 0, 1, 1}, Vector4(1.0f), 1.0f);
    }
    Submit(f, width, height, PixelBox{0, 0, width, height});
    holdsFootprint_ = false;  // it cleared the target
    std::uint8_t pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);  // waits for the compiles
}

// [SECTION] the kept frame
// Makes (or remakes, at a new size) the framebuffer that keeps the last frame; false where the
// driver cannot, and the renderer then draws every frame whole into the target.
bool Gles3Renderer::KeepFrame(int width, int height) {
    if (kept_.failed || width <= 0 || height <= 0) return false;
    if (kept_.framebuffer != 0 && kept_.width == width && kept_.height == height) return true;
    ReleaseKeptFrame();
    holdsFootprint_ = false;
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    glGenFramebuffers(1, &kept_.framebuffer);
    glGenRenderbuffers(1, &kept_.color);
    glGenRenderbuffers(1, &kept_.depth);
    glBindFramebuffer(GL_FRAMEBUFFER, kept_.framebuffer);
    const auto storage = [&](GLuint buffer, GLenum format, GLenum attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        if (options_.samples > 0)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, options_.samples, format, width, height);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    };
    // No alpha: a multisampled copy needs the target's format, and a window or an opaque canvas
    // has none.
    storage(kept_.color, GL_RGB8, GL_COLOR_ATTACHMENT0);
    storage(kept_.depth, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    if (!complete) {
        Log::Warning("render", "no framebuffer of its own: every frame is drawn whole");
        ReleaseKeptFrame();
        kept_.failed = true;
        return false;
    }
    kept_.width = width;
    kept_.height = height;
    return true;
}

void Gles3Renderer::ReleaseKeptFrame() {
    if (kept_.framebuffer != 0) glDeleteFramebuffers(1, &kept_.framebuffer);
    if (kept_.color != 0) glDeleteRenderbuffers(1, &kept_.color);
    if (kept_.depth != 0) glDeleteRenderbuffers(1, &kept_.depth);
    const bool failed = kept_.failed;
    kept_ = KeptFrame{};
    kept_.failed = failed;
}

// Limits drawing to `box` (nullptr: no limit of its own) within the part drawn again.
void Gles3Renderer::Scissor(const PixelBox* box) {
    if (box == nullptr && redraw_ == whole_) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const PixelBox s = box != nullptr ? box->Intersection(redraw_) : redraw_;
    glEnable(GL_SCISSOR_TEST);
    glScissor(s.x0, s.y0, s.x1 - s.x0, s.y1 - s.y0);
}

// [SECTION] submitting a frame
void Gles3Renderer::Submit(const Frame& frame, int width, int height, const PixelBox& redraw) {
    whole_ = PixelBox{0, 0, width, height};
    redraw_ = redraw.Intersection(whole_);
    UploadGlyphs();
    // Every texture before the first draw call: a picture dropped after its upload (the card
    // atlas) is gone before the driver compiles the frame's shaders, so the two do not add up
    // at the peak of the first frame.
    for (const CameraPass& pass : frame.cameras) {
        for (const auto* batches : {&pass.opaque, &pass.transparent})
            for (const MeshBatch& b : *batches) TextureOf(b.texture);
        for (const QuadRun& run : pass.world.runs)
            if (run.source == QuadSource::Texture) TextureOf(run.texture);
    }
    for (const QuadRun& run : frame.ui.runs)
        if (run.source == QuadSource::Texture) TextureOf(run.texture);

    glViewport(0, 0, width, height);
    Scissor(nullptr);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (frame.cameras.empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const CameraPass& pass : frame.cameras) DrawCameraPass(pass, width, height);
    DrawScreenQuads(frame, width, height);
}

// One camera's view: its viewport cleared as the camera asks, then the opaque meshes, the
// transparent ones and the world's quads.
void Gles3Renderer::DrawCameraPass(const CameraPass& pass, int width, int height) {
    const auto x = static_cast<GLint>(std::lround(pass.viewport.x * static_cast<float>(width)));
    const auto y = static_cast<GLint>(std::lround(pass.viewport.y * static_cast<float>(height)));
    const auto w = static_cast<GLsizei>(std::lround(pass.viewport.w * static_cast<float>(width)));
    const auto h = static_cast<GLsizei>(std::lround(pass.viewport.h * static_cast<float>(height)));
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    const PixelBox view{x, y, x + w, y + h};
    Scissor(&view);
    glDepthMask(GL_TRUE);
    if (pass.clear == CameraClear::SolidColor) {
        glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clear == CameraClear::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    Scissor(nullptr);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glUseProgram(meshProgram_);
    glUniformMatrix4fv(meshViewProjection_, 1, GL_FALSE, &pass.viewProjection[0][0]);
    glUniform3f(meshEye_, pass.eye.x, pass.eye.y, pass.eye.z);
    DrawBatches(pass.opaque);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawBatches(pass.transparent);

    glDisable(GL_CULL_FACE);
    glUseProgram(quadProgram_);
    glUniformMatrix4fv(quadViewProjection_, 1, GL_FALSE, &pass.viewProjection[0][0]);
    DrawQuads(pass.world, width, height);
}

// The canvases and labels, in screen pixels over the whole framebuffer.
void Gles3Renderer::DrawScreenQuads(const Frame& frame, int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(quadProgram_);
    const float sw = static_cast<float>(std::max(1, frame.screenWidth));
    const float sh = static_cast<float>(std::max(1, frame.screenHeight));
    const Matrix4 ortho = glm::ortho(0.0f, sw, 0.0f, sh, -1.0f, 1.0f);
    glUniformMatrix4fv(quadViewProjection_, 1, GL_FALSE, &ortho[0][0]);
    DrawQuads(frame.ui, width, height);
    glDepthMask(GL_TRUE);
}

// [SECTION] change detection and reading pixels back
bool Gles3Renderer::Changed(Engine& engine) {
    builder_.Build(engine, frame_);
    frameFresh_ = true;
    freshClock_ = Transform::Clock();
    return !drewOnce_ || frame_.animating || frame_.hash != drawnHash_;
}

std::vector<std::uint8_t> Gles3Renderer::ReadPixels(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<size_t>(std::max(0, width)) *
                                     static_cast<size_t>(std::max(0, height)) * 4);
    if (pixels.empty()) return pixels;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The kept frame when it can be read (a multisampled one cannot): it holds the last frame
    // whatever the target did since.
    GLint target = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &target);
    const bool kept = kept_.framebuffer != 0 && holdsFootprint_ && options_.samples == 0 && kept_.width == width &&
                      kept_.height == height;
    if (kept) glBindFramebuffer(GL_READ_FRAMEBUFFER, kept_.framebuffer);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (kept) glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(target));
    // GL reads the bottom row first; pictures run top row first.
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - y) * row));
    return pixels;
}

}  // namespace

// [SECTION] entry points
std::unique_ptr<Renderer> CreateGles3Renderer(const RendererOptions& options) {
    return std::make_unique<Gles3Renderer>(options);
}

void WarmUpGles3Renderer(Renderer& renderer, int width, int height) {
    if (auto* gles = dynamic_cast<Gles3Renderer*>(&renderer)) gles->WarmUp(width, height);
}

}  // namespace engine
