#include "backends/gles3/frame_damage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "backends/gles3/hasher.h"

namespace engine {
namespace {

// Rounding, filtering and multisampling may touch a pixel past a shape's exact edge.
constexpr int kEdgePad = 2;

// What a camera's view is drawn into, in framebuffer pixels (as the renderer sets its viewport).
PixelBox ViewportBox(const Rect& viewport, int width, int height) {
    const auto x = static_cast<int>(std::lround(viewport.x * static_cast<float>(width)));
    const auto y = static_cast<int>(std::lround(viewport.y * static_cast<float>(height)));
    const auto w = static_cast<int>(std::lround(viewport.w * static_cast<float>(width)));
    const auto h = static_cast<int>(std::lround(viewport.h * static_cast<float>(height)));
    return {x, y, x + w, y + h};
}

// The box a set of world points can cover once projected into `viewport`: all of it when a point
// lies behind the eye (its projection would fold over).
class Projector {
public:
    Projector(const Matrix4& viewProjection, const PixelBox& viewport) : vp_(viewProjection), viewport_(viewport) {}

    void Add(const Vector3& world) {
        const Vector4 clip = vp_ * Vector4(world, 1.0f);
        if (clip.w <= 1e-5f) {
            behind_ = true;
            return;
        }
        const float x = clip.x / clip.w;
        const float y = clip.y / clip.w;
        minX_ = std::min(minX_, x);
        maxX_ = std::max(maxX_, x);
        minY_ = std::min(minY_, y);
        maxY_ = std::max(maxY_, y);
    }

    PixelBox Box() const {
        if (behind_) return viewport_;
        if (minX_ > maxX_) return {};
        const auto w = static_cast<float>(viewport_.x1 - viewport_.x0);
        const auto h = static_cast<float>(viewport_.y1 - viewport_.y0);
        // Far outside the view a float can leave int's range: clamp in floats first.
        const auto pixel = [](float origin, float size, float ndc, float extra) {
            const float p = origin + (std::clamp(ndc, -2.0f, 2.0f) * 0.5f + 0.5f) * size + extra;
            return static_cast<int>(std::floor(p));
        };
        const PixelBox box{pixel(static_cast<float>(viewport_.x0), w, minX_, -kEdgePad),
                           pixel(static_cast<float>(viewport_.y0), h, minY_, -kEdgePad),
                           pixel(static_cast<float>(viewport_.x0), w, maxX_, kEdgePad) + 1,
                           pixel(static_cast<float>(viewport_.y0), h, maxY_, kEdgePad) + 1};
        return box.Intersection(viewport_);
    }

private:
    Matrix4 vp_;
    PixelBox viewport_;
    bool behind_ = false;
    float minX_ = std::numeric_limits<float>::max();
    float maxX_ = std::numeric_limits<float>::lowest();
    float minY_ = std::numeric_limits<float>::max();
    float maxY_ = std::numeric_limits<float>::lowest();
};

void HashTexture(Hasher& h, const std::shared_ptr<Texture>& texture) {
    h.Pointer(texture.get());
    if (texture != nullptr) h.Word(texture->Revision());
}

// One thing per mesh instance. Opaque instances are depth-tested, so their order does not
// matter; transparent ones blend far to near, so their place in the list is part of them.
void AddBatches(const std::vector<MeshBatch>& batches, std::uint64_t list, bool ordered, const Matrix4& viewProjection,
                const PixelBox& viewport, FrameFootprint& out) {
    std::uint64_t index = 0;
    for (const MeshBatch& b : batches) {
        Vector3 lo(std::numeric_limits<float>::max());
        Vector3 hi(std::numeric_limits<float>::lowest());
        for (const Vector3& p : b.mesh->positions) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        for (const MeshInstance& instance : b.instances) {
            Hasher h;
            h.Word(list);
            h.Word(ordered ? index : 0);
            ++index;
            h.Pointer(b.mesh.get());
            h.Word(static_cast<std::uint64_t>(b.subMesh));
            HashTexture(h, b.texture);
            h.Bytes(&instance, sizeof instance);
            Projector projector(viewProjection, viewport);
            if (lo.x <= hi.x) {
                for (int corner = 0; corner < 8; ++corner) {
                    const Vector4 local((corner & 1) != 0 ? hi.x : lo.x, (corner & 2) != 0 ? hi.y : lo.y,
                                        (corner & 4) != 0 ? hi.z : lo.z, 1.0f);
                    projector.Add(Vector3(glm::dot(instance.rows[0], local), glm::dot(instance.rows[1], local),
                                          glm::dot(instance.rows[2], local)));
                }
            }
            out.things.emplace_back(h.h, projector.Box());
        }
    }
}

// One thing per quad, its place in the list part of it (quads blend in order). `toBox` maps the
// quad's six vertices to the box they cover.
template <class ToBox>
void AddQuads(const QuadList& quads, std::uint64_t list, ToBox toBox, FrameFootprint& out) {
    std::uint64_t index = 0;
    for (const QuadRun& run : quads.runs) {
        Hasher runHash;
        runHash.Word(list);
        runHash.Word(static_cast<std::uint64_t>(run.source));
        HashTexture(runHash, run.texture);
        if (run.clip) runHash.Bytes(&run.clipRect, sizeof run.clipRect);
        for (int v = run.firstVertex; v + 6 <= run.firstVertex + run.vertexCount; v += 6) {
            Hasher h = runHash;
            h.Word(index++);
            h.Bytes(&quads.vertices[static_cast<size_t>(v)], 6 * sizeof(QuadVertex));
            out.things.emplace_back(h.h, toBox(&quads.vertices[static_cast<size_t>(v)], run));
        }
    }
}

}  // namespace

void PixelBox::Join(const PixelBox& other) {
    if (other.Empty()) return;
    if (Empty()) {
        *this = other;
        return;
    }
    x0 = std::min(x0, other.x0);
    y0 = std::min(y0, other.y0);
    x1 = std::max(x1, other.x1);
    y1 = std::max(y1, other.y1);
}

PixelBox PixelBox::Intersection(const PixelBox& other) const {
    const PixelBox box{std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1), std::min(y1, other.y1)};
    return box.Empty() ? PixelBox{} : box;
}

FrameFootprint FootprintOf(const Frame& frame, int width, int height, std::uint64_t glyphEpoch) {
    FrameFootprint out;
    out.width = width;
    out.height = height;
    Hasher whole;
    whole.Word(static_cast<std::uint64_t>(frame.screenWidth) << 32 | static_cast<std::uint32_t>(frame.screenHeight));
    whole.Word(glyphEpoch);

    // A camera's view is part of everything it draws: when it turns, what it drew moves where it
    // was and where it is, and no more (a small view in a corner costs that corner). A view
    // cleared to a colour covers its viewport.
    std::uint64_t list = 0;
    for (const CameraPass& pass : frame.cameras) {
        Hasher view;
        view.Word(++list);
        view.Bytes(&pass.viewport, sizeof pass.viewport);
        view.Word(static_cast<std::uint64_t>(pass.clear));
        view.Bytes(&pass.clearColor, sizeof pass.clearColor);
        view.Bytes(&pass.viewProjection, sizeof pass.viewProjection);
        view.Bytes(&pass.eye, sizeof pass.eye);
        const PixelBox viewport = ViewportBox(pass.viewport, width, height).Intersection({0, 0, width, height});
        out.things.emplace_back(view.h, pass.clear == CameraClear::SolidColor ? viewport : PixelBox{});
        AddBatches(pass.opaque, view.h + 1, false, pass.viewProjection, viewport, out);
        AddBatches(pass.transparent, view.h + 2, true, pass.viewProjection, viewport, out);
        AddQuads(
            pass.world, view.h + 3,
            [&](const QuadVertex* v, const QuadRun&) {
                Projector projector(pass.viewProjection, viewport);
                for (int i = 0; i < 6; ++i) projector.Add(v[i].position);
                return projector.Box();
            },
            out);
    }

    // Screen quads are in screen units, scaled to the framebuffer as the renderer does.
    const float sx = frame.screenWidth > 0 ? static_cast<float>(width) / static_cast<float>(frame.screenWidth) : 1.0f;
    const float sy =
        frame.screenHeight > 0 ? static_cast<float>(height) / static_cast<float>(frame.screenHeight) : 1.0f;
    const PixelBox all{0, 0, width, height};
    AddQuads(
        frame.ui, ~std::uint64_t{0},
        [&](const QuadVertex* v, const QuadRun& run) {
            float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
            for (int i = 1; i < 6; ++i) {
                x0 = std::min(x0, v[i].position.x);
                x1 = std::max(x1, v[i].position.x);
                y0 = std::min(y0, v[i].position.y);
                y1 = std::max(y1, v[i].position.y);
            }
            const auto pixel = [](float p, float scale, int extra) {
                return static_cast<int>(std::floor(std::clamp(p * scale, -1e6f, 1e6f))) + extra;
            };
            PixelBox box{pixel(x0, sx, -kEdgePad), pixel(y0, sy, -kEdgePad), pixel(x1, sx, kEdgePad) + 1,
                         pixel(y1, sy, kEdgePad) + 1};
            if (run.clip) {
                const int cx = pixel(run.clipRect.x, sx, 0);
                const int cy = pixel(run.clipRect.y, sy, 0);
                box = box.Intersection({cx, cy, cx + static_cast<int>(std::ceil(run.clipRect.w * sx)),
                                        cy + static_cast<int>(std::ceil(run.clipRect.h * sy))});
            }
            return box.Intersection(all);
        },
        out);

    out.whole = whole.h;
    std::sort(out.things.begin(), out.things.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

PixelBox Damage(const FrameFootprint& before, const FrameFootprint& after) {
    const PixelBox all{0, 0, after.width, after.height};
    if (before.width != after.width || before.height != after.height || before.whole != after.whole) return all;
    // Both lists are sorted by hash: walk them side by side; what only one has is damage.
    PixelBox damage;
    auto a = before.things.begin();
    auto b = after.things.begin();
    while (a != before.things.end() || b != after.things.end()) {
        if (b == after.things.end() || (a != before.things.end() && a->first < b->first)) {
            damage.Join(a++->second);
        } else if (a == before.things.end() || b->first < a->first) {
            damage.Join(b++->second);
        } else {
            ++a;
            ++b;
        }
    }
    return damage.Intersection(all);
}

}  // namespace engine
