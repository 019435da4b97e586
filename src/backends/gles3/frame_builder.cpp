// Builds the flat draw lists of a frame from the running world; the GLES 3 renderer only submits them.
//
// Index:
//   poses and the world walk
//   canvas pass
//   3D pass
//   the frame's hash
//   quad lists
//   the builder

#include "backends/gles3/frame_builder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>
#include <unordered_map>

#include "backends/gles3/hasher.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/gui.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {
namespace {

using Pose = Transform::Pose;

// [SECTION] poses and the world walk
Pose Compose(const Pose& parent, const Transform& local) {
    // Scales the child's offset by the parent first, then rotates it, then moves it. With a parent
    // at x = 1, scale 2 and no rotation, a child at local x = 3 lands at 1 + 2 * 3 = 7.
    return Pose{parent.position + parent.rotation * (parent.scale * local.LocalPosition()),
                parent.rotation * local.LocalRotation(), parent.scale * local.LocalScale()};
}

// Writes the top three rows of the model matrix. glm indexes by column first, so r[0][i] is row i
// of the x axis. Each axis takes its own scale, and w takes the translation, which ViewDepth later
// reads back.
void ModelRows(const Pose& pose, Vector4 rows[3]) {
    const glm::mat3 r = glm::mat3_cast(pose.rotation);
    for (int i = 0; i < 3; ++i)
        rows[i] = Vector4(r[0][i] * pose.scale.x, r[1][i] * pose.scale.y, r[2][i] * pose.scale.z, pose.position[i]);
}

// Must keep the scale, rotate, move order of Compose, or sprite and text corners would drift away
// from meshes under the same node.
Vector3 Apply(const Pose& pose, const Vector3& local) {
    return pose.position + pose.rotation * (pose.scale * local);
}

// A null or zero-sized texture counts as missing: images and meshes then fall back to plain
// colour, while sprites are skipped.
bool UsableTexture(const std::shared_ptr<Texture>& t) {
    return t != nullptr && t->Width() > 0 && t->Height() > 0;
}

// The world walk: what draws in 3D, with world poses, and the top-level canvases.
struct Scene {
    struct Item {
        // The list holding the item tells its real type. The static_casts in WorldBuilder rely on
        // Walk having checked it.
        Part* component;
        Pose pose;
    };
    std::vector<Item> meshes;
    std::vector<Item> sprites;
    std::vector<Item> texts;
    std::vector<ParticleBurst*> particles;
    std::vector<Canvas*> canvases;
};

// Goes depth first and hands each node's world pose down, so an inactive node hides its whole
// subtree and no pose is worked out twice.
void Walk(Node& o, const Pose& parentPose, Scene& scene) {
    if (!o.IsActiveSelf()) return;
    const Pose pose = Compose(parentPose, o.GetTransform());
    for (const auto& c : o.Parts()) {
        Part* comp = c.get();
        // The typeid tests match the exact class, so a class derived from MeshRenderer would not
        // be collected here. ParticleBurst goes through dynamic_cast instead and lets subclasses
        // in.
        const std::type_info& type = typeid(*comp);
        if (type == typeid(MeshRenderer)) {
            auto* r = static_cast<MeshRenderer*>(comp);
            if (r->enabled && r->mesh != nullptr) scene.meshes.push_back({comp, pose});
        } else if (type == typeid(SpriteRenderer)) {
            auto* s = static_cast<SpriteRenderer*>(comp);
            if (s->enabled && s->sprite != nullptr) scene.sprites.push_back({comp, pose});
        } else if (type == typeid(TextMesh)) {
            auto* t = static_cast<TextMesh*>(comp);
            if (t->enabled && !t->text.empty()) scene.texts.push_back({comp, pose});
        } else if (auto* p = dynamic_cast<ParticleBurst*>(comp)) {
            // Quads reads the first particle of each burst listed here, so a live burst must hold
            // at least one.
            if (p->IsAlive()) scene.particles.push_back(p);
        } else if (type == typeid(Canvas)) {
            // Its subtree is UI: drawn by the canvas pass, nothing of it in 3D.
            if (static_cast<Canvas*>(comp)->enabled) scene.canvases.push_back(static_cast<Canvas*>(comp));
            // Leaves for a disabled canvas too, so its children are neither drawn as UI nor
            // mistaken for 3D objects.
            return;
        }
    }
    for (int i = 0; i < o.ChildCount(); ++i) Walk(*o.GetChild(i), pose, scene);
}

// Tries the regular face, then the bold one. When neither loads the result is null, and AddText
// and Text3D then draw nothing for text without a font of its own.
std::shared_ptr<Font> SystemFont() {
    // A program that registered no font (engine tests) gets the system's copy of the game's face.
    for (const char* file :
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"})
        if (auto f = Font::FromFile("DejaVuSans", file); f != nullptr) return f;
    return nullptr;
}

// 3D text is rasterised near the size it shows at, in steps so a moving camera reuses glyphs.
float RasterHeight(float projectedPixels) {
    // Must stay in ascending order, because the first step that is large enough wins: 33 pixels
    // gives 40. Anything above 160 uses 160 and is magnified.
    static constexpr float kSteps[] = {12, 16, 20, 24, 32, 40, 48, 64, 80, 96, 128, 160};
    for (const float s : kSteps)
        if (projectedPixels <= s) return s;
    return kSteps[std::size(kSteps) - 1];
}

// Rects that do not overlap give a zero size, not a negative one: x spans 0..10 and 20..30 give x0
// = 20, x1 = 10 and a width of 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w);
    const float y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// [SECTION] canvas pass

// How a widget's colours are changed by the button it belongs to.
struct Look {
    float shade = 1.0f;  ///< rgb factor (pressed buttons darken)
    float fade = 1.0f;   ///< alpha factor (disabled buttons fade)
    float grey = 0.0f;   ///< 0..1 toward grey (disabled)
    Vector4 Apply(Vector4 c) const {
        // The weights add up to 1, so white and greys keep their brightness when greyed. Pure red
        // has lum 0.3; at grey 0.7 it becomes about (0.51, 0.21, 0.21), before shade is applied.
        const float lum = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        c = Vector4(glm::mix(Vector3(c), Vector3(lum), grey) * shade, c.a * fade);
        return c;
    }
};

class UiBuilder {
public:
    UiBuilder(QuadList& out, GlyphCache& glyphs, const std::shared_ptr<Font>& font)
        : out_(out), glyphs_(glyphs), font_(font) {
        // The pointer is sampled once per builder, so the whole UI of a frame is judged against
        // one position. The Exists test comes first so that Input is not asked without an engine.
        pointerHeld_ = Engine::Exists() && Input::PointerHeld(0);
        if (pointerHeld_) pointer_ = Input::PointerPosition();
    }

    // Each canvas starts with a neutral look and no clip; both then change on the way down the
    // tree.
    void Canvas(Node& root) { Widget(root, Look{}, nullptr); }

    void Label(const GuiLabel& label) {
        const Font* font =
            label.style.font != nullptr && label.style.font->HasData() ? label.style.font.get() : font_.get();
        TextLayout layout;
        layout.pixelHeight = static_cast<float>(label.style.fontSize > 0 ? label.style.fontSize : 14);
        layout.anchor = label.style.alignment;
        // Takes the anchor's number modulo 3 as the horizontal alignment, so anchor 5 gives
        // alignment 2. The two enums must keep their value order for this to hold.
        layout.alignment = static_cast<TextAlignment>(static_cast<int>(label.style.alignment) % 3);
        AddText(font, label.text, layout, Gui::ToScreen(label.rect), label.style.color, nullptr);
    }

private:
    // Draws a node before its children, so children cover their parent. The look is passed by
    // value: a button's change reaches its own subtree but not its siblings.
    void Widget(Node& o, Look look, const Rect* clip) {
        if (!o.IsActiveSelf()) return;
        const RectTransform* rt = o.GetPart<RectTransform>();
        const Rect rect = rt != nullptr ? rt->WorldRect() : Rect{};
        const float scale = std::abs(o.GetTransform().LossyScale().y);

        if (const Button* button = o.GetPart<Button>(); button != nullptr && button->enabled) {
            if (!button->interactable) {
                // Nested disabled buttons do not grey beyond 0.7, since max is used, but their
                // fades multiply: two levels leave 0.6 * 0.6 = 0.36 of the alpha.
                look.grey = std::max(look.grey, 0.7f);
                look.fade *= 0.6f;
            } else if (pointerHeld_ && rt != nullptr && rect.Contains(pointer_)) {
                // The pressed look comes from the held pointer lying inside the rect, not from any
                // state of the button. It sits in the else branch, so a disabled button does not
                // darken.
                look.shade *= 0.72f;
            }
        }
        // The order of these four tests is the stacking order within one node: image at the
        // bottom, then toggle, input field and text. Without a RectTransform none of them draws,
        // though children are still visited.
        if (const Image* image = o.GetPart<Image>(); image != nullptr && image->enabled && rt != nullptr)
            AddImage(*image, rect, look, clip);
        if (const Toggle* toggle = o.GetPart<Toggle>(); toggle != nullptr && toggle->enabled && rt != nullptr)
            AddToggle(*toggle, rect, look, clip);
        if (const InputField* field = o.GetPart<InputField>(); field != nullptr && field->enabled && rt != nullptr)
            AddInputField(*field, rect, look, clip);
        if (const Text* text = o.GetPart<Text>(); text != nullptr && text->enabled && rt != nullptr)
            AddUiText(*text, rect, scale, look, clip);

        Rect inner;
        const Rect* childClip = clip;
        if (const ScrollRect* scroll = o.GetPart<ScrollRect>(); scroll != nullptr && scroll->enabled && rt) {
            // A nested scroll area narrows the clip it inherits. The scroll node's own widgets
            // were drawn above with the outer clip; the new one applies to its children.
            inner = clip != nullptr ? Intersect(*clip, rect) : rect;
            // Points at a local, which is sound because the recursion ends before this call
            // returns and QuadList::Add copies the rect into its run.
            childClip = &inner;
        }
        for (int i = 0; i < o.ChildCount(); ++i) Widget(*o.GetChild(i), look, childClip);
    }

    void Quad(QuadSource source, const std::shared_ptr<Texture>& texture, const Rect& r, const Rect& uv,
              const Vector4& color, float kind, const Rect* clip) {
        // Drops quads that would show nothing, such as an image filled to 0 or a fully faded
        // widget, before they cost vertices or start a new run.
        if (r.w <= 0.0f || r.h <= 0.0f || color.a <= 0.0f) return;
        // The corners run round the rect from (x, y), in the same order as the uvs in
        // QuadList::Add; the two must change together.
        const Vector3 corners[4] = {
            {r.x, r.y, 0.0f}, {r.x + r.w, r.y, 0.0f}, {r.x + r.w, r.y + r.h, 0.0f}, {r.x, r.y + r.h, 0.0f}};
        out_.Add(source, texture, corners, uv, color, kind, clip);
    }

    void AddImage(const Image& image, Rect r, const Look& look, const Rect* clip) {
        const bool textured = image.sprite != nullptr && UsableTexture(image.sprite->texture);
        Rect uv = textured ? image.sprite->UvRect() : Rect{0.0f, 0.0f, 1.0f, 1.0f};
        if (image.type == ImageType::Filled) {
            // Rect and uv shrink by the same factor, so the picture is cropped and not squeezed.
            // At fill 0.25 a 200 wide image is drawn 50 wide and shows the first quarter of its
            // sprite.
            const float f = image.ClampedFill();
            // Radial fills are drawn as vertical ones: only the amount shows, not the sweep.
            if (image.fillMethod == FillMethod::Horizontal) {
                r.w *= f;
                uv.w *= f;
            } else {
                r.h *= f;
                uv.h *= f;
            }
        }
        Quad(textured ? QuadSource::Texture : QuadSource::White, textured ? image.sprite->texture : nullptr, r, uv,
             look.Apply(image.color), 0.0f, clip);
    }

    // A check box at the left end of the toggle: a light square, filled when on.
    void AddToggle(const Toggle& toggle, const Rect& r, Look look, const Rect* clip) {
        if (!toggle.interactable) {
            look.grey = std::max(look.grey, 0.7f);
            look.fade *= 0.6f;
        }
        // For a toggle 200 wide and 40 high the side is 28, with a margin of 6 on the left, above
        // and below. The mark is then inset by 6.16 and is 15.68 wide.
        const float side = std::min(r.h, r.w) * 0.7f;
        const Rect box{r.x + (r.h - side) * 0.5f, r.y + (r.h - side) * 0.5f, side, side};
        Quad(QuadSource::White, nullptr, box, {0, 0, 1, 1}, look.Apply({0.95f, 0.95f, 0.95f, 1.0f}), 0.0f, clip);
        if (toggle.isOn) {
            const float inset = side * 0.22f;
            const Rect mark{box.x + inset, box.y + inset, side - 2 * inset, side - 2 * inset};
            Quad(QuadSource::White, nullptr, mark, {0, 0, 1, 1}, look.Apply({0.15f, 0.6f, 0.25f, 1.0f}), 0.0f, clip);
        }
    }

    void AddInputField(const InputField& field, const Rect& r, const Look& look, const Rect* clip) {
        const bool empty = field.text.empty();
        Rect box;
        const TextLayout layout = field.LayoutIn(r, box);
        // An empty field draws whatever ShownText returns in a paler, partly transparent colour,
        // to set it apart from typed text.
        const Vector4 color = empty ? Vector4(0.45f, 0.45f, 0.5f, 0.8f) : Vector4(0.1f, 0.1f, 0.12f, 1.0f);
        const size_t before = out_.vertices.size();
        AddText(font_.get(), field.ShownText(), layout, box, look.Apply(color), clip);
        if (field.isFocused) {
            // The caret after the text (or at the start of an empty field).
            float x = box.x;
            if (!empty && out_.vertices.size() > before) x = out_.vertices.back().position.x + 2.0f;
            // The caret covers the middle 56 % of the field's height, with 22 % left on either
            // side. It is 2 wide until the field is taller than 50, where 4 % of the height takes
            // over.
            Quad(QuadSource::White, nullptr, {x, r.y + r.h * 0.22f, std::max(2.0f, r.h * 0.04f), r.h * 0.56f},
                 {0, 0, 1, 1}, look.Apply({0.1f, 0.1f, 0.12f, 1.0f}), 0.0f, clip);
        }
    }

    void AddUiText(const Text& text, const Rect& r, float scale, const Look& look, const Rect* clip) {
        if (text.text.empty()) return;
        const TextLayout layout = text.LayoutIn(r, scale);
        const Font* font = text.font != nullptr && text.font->HasData() ? text.font.get() : font_.get();
        AddText(font, text.text, layout, r, look.Apply(text.color), clip);
    }

    void AddText(const Font* font, std::string_view s, const TextLayout& layout, const Rect& box, const Vector4& color,
                 const Rect* clip) {
        // This test is what lets callers pass font_.get() unchecked when no default font was
        // found.
        if (font == nullptr || s.empty() || color.a <= 0.0f) return;
        // quads_ is scratch space kept between calls to save allocations, so it has to be emptied
        // before each layout.
        quads_.clear();
        glyphs_.Layout(*font, s, layout, box, quads_);
        for (const GlyphQuad& q : quads_) Quad(QuadSource::Glyphs, nullptr, q.box, q.uv, color, 1.0f, clip);
    }

    QuadList& out_;
    GlyphCache& glyphs_;
    // A reference to the caller's pointer, not a share in the font: the builder must not outlive
    // it. Build passes defaultFont_ and drops the builder before returning.
    const std::shared_ptr<Font>& font_;
    std::vector<GlyphQuad> quads_;
    bool pointerHeld_ = false;
    Vector2 pointer_{0.0f};
};

// [SECTION] 3D pass

struct BatchKey {
    // The key leaves out the material, because colour, uv rect and emission travel with each
    // instance. Renderers with different materials can therefore share a batch if mesh, submesh
    // and texture agree.
    const Mesh* mesh;
    int subMesh;
    const Texture* texture;
    bool operator==(const BatchKey&) const = default;
};
struct BatchKeyHash {
    size_t operator()(const BatchKey& k) const {
        // A collision merely costs time, since operator== has the last word on whether two keys
        // are the same.
        return std::hash<const void*>()(k.mesh) ^ (std::hash<const void*>()(k.texture) * 31) ^
               static_cast<size_t>(k.subMesh) * 1000003u;
    }
};

// A world-space quad source waiting to be sorted far to near.
struct WorldItem {
    int order;
    float depth;
    // Tells Quads which type to cast `what` back to, so the numbers must match between the place
    // that fills the list and the place that draws it.
    int kind;  // 0 sprite, 1 text, 2 particles
    const void* what;
    Pose pose;
};

class WorldBuilder {
public:
    WorldBuilder(CameraPass& pass, const Camera& camera, GlyphCache& glyphs, const std::shared_ptr<Font>& font)
        : pass_(pass), camera_(camera), glyphs_(glyphs), font_(font) {
        const Transform& t = camera.GetTransform();
        eye_ = t.Position();
        forward_ = t.Forward();
        right_ = t.Right();
        up_ = t.Up();
        // At distance 1 the view is 2 * tan(fov / 2) units high. With a 90 degree field of view
        // and 720 pixels that is 720 / 2 = 360 pixels per unit; Text3D divides this by depth.
        pixelsPerUnitAtOne_ = camera.PixelRect().h / (2.0f * std::tan(camera.fieldOfView * 0.5f * Scalar::kDegToRad));
    }

    // Turns each submesh into one instance. Opaque ones are gathered into shared batches, while
    // transparent ones stay apart so they can be sorted across meshes.
    void Meshes(const std::vector<Scene::Item>& items) {
        std::unordered_map<BatchKey, size_t, BatchKeyHash> index;
        struct Far {
            float depth;
            MeshBatch batch;
        };
        std::vector<Far> transparent;
        for (const Scene::Item& item : items) {
            const auto* r = static_cast<const MeshRenderer*>(item.component);
            const int subs = r->mesh->SubMeshCount();
            // One instance is reused for all submeshes: the rows stay, while colour, uv rect and
            // emission are set again on each pass.
            MeshInstance inst{};
            ModelRows(item.pose, inst.rows);
            for (int s = 0; s < subs; ++s) {
                const std::shared_ptr<Material> m = r->MaterialForSubMesh(s);
                // A submesh without a material is left out; the renderer's other submeshes still
                // draw.
                if (m == nullptr) continue;
                const bool textured = UsableTexture(m->texture);
                inst.color = m->color;
                inst.uvRect = textured ? Vector4(m->uvRect.x, m->uvRect.y, m->uvRect.w, m->uvRect.h)
                                       : Vector4(0.0f, 0.0f, 1.0f, 1.0f);
                inst.emission = Vector4(Vector3(m->emission), 0.0f);
                // A material colour with alpha below 1 counts as transparent even when its flag is
                // not set.
                if (m->transparent || m->color.a < 1.0f) {
                    MeshBatch b{r->mesh, s, textured ? m->texture : nullptr, {inst}};
                    // Depth is measured at the object's origin, so large or interlocking
                    // transparent meshes are ordered by that one point.
                    transparent.push_back({glm::dot(item.pose.position - eye_, forward_), std::move(b)});
                    continue;
                }
                const BatchKey key{r->mesh.get(), s, textured ? m->texture.get() : nullptr};
                // Stores an index and not a pointer, because pass_.opaque moves its storage as it
                // grows. With three batches present a new key gets 3, which the push_back on the
                // next line makes valid.
                auto [it, added] = index.try_emplace(key, pass_.opaque.size());
                if (added) pass_.opaque.push_back(MeshBatch{r->mesh, s, textured ? m->texture : nullptr, {}});
                pass_.opaque[it->second].instances.push_back(inst);
            }
        }
        // Near to far within each batch: the depth test then rejects hidden fragments before they
        // are shaded, which is most of the cost on a software rasteriser.
        for (MeshBatch& b : pass_.opaque)
            std::sort(b.instances.begin(), b.instances.end(),
                      [this](const MeshInstance& x, const MeshInstance& y) { return ViewDepth(x) < ViewDepth(y); });
        // Far ones come first so that nearer ones blend over them. The stable sort keeps walk
        // order at equal depth, so ties do not swap from frame to frame.
        std::stable_sort(transparent.begin(), transparent.end(),
                         [](const Far& a, const Far& b) { return a.depth > b.depth; });
        for (Far& f : transparent) pass_.transparent.push_back(std::move(f.batch));
    }

    // Puts sprites, text and particles in one list, because they blend over each other and must be
    // ordered together.
    void Quads(const Scene& scene) {
        std::vector<WorldItem> items;
        for (const Scene::Item& s : scene.sprites)
            items.push_back({static_cast<const SpriteRenderer*>(s.component)->sortingOrder, Depth(s.pose.position), 0,
                             s.component, s.pose});
        for (const Scene::Item& t : scene.texts) items.push_back({0, Depth(t.pose.position), 1, t.component, t.pose});
        // A burst is sorted as a whole by its first particle. Its pose is left at the default
        // because Particles works from the particles' own positions.
        for (const ParticleBurst* p : scene.particles)
            items.push_back({0, Depth(p->Particles().front().position), 2, p, Pose{}});
        std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
            // The sorting order beats depth: (order 0, depth 5), (order 0, depth 9) and (order 1,
            // depth 20) are drawn as 9, 5, 20. Text and particles count as order 0.
            return a.order != b.order ? a.order < b.order : a.depth > b.depth;
        });
        for (const WorldItem& item : items) {
            if (item.kind == 0) Sprite(*static_cast<const SpriteRenderer*>(item.what), item.pose);
            if (item.kind == 1) Text3D(*static_cast<const TextMesh*>(item.what), item.pose);
            if (item.kind == 2) Particles(*static_cast<const ParticleBurst*>(item.what));
        }
    }

private:
    // Distance along the view direction, not straight to the eye; it is negative behind the
    // camera.
    float Depth(const Vector3& p) const { return glm::dot(p - eye_, forward_); }
    float ViewDepth(const MeshInstance& i) const { return Depth(Vector3(i.rows[0].w, i.rows[1].w, i.rows[2].w)); }

    void Sprite(const SpriteRenderer& s, const Pose& pose) {
        const auto& sprite = *s.sprite;
        if (!UsableTexture(sprite.texture)) return;
        // The pivot is a fraction of the size: pivot (0.5, 0.5) with size (2, 1) gives corners
        // from (-1, -0.5) to (1, 0.5).
        const Vector2 lo = -sprite.pivot * s.size;
        const Vector2 hi = lo + s.size;
        const Vector3 corners[4] = {Apply(pose, {lo.x, lo.y, 0.0f}), Apply(pose, {hi.x, lo.y, 0.0f}),
                                    Apply(pose, {hi.x, hi.y, 0.0f}), Apply(pose, {lo.x, hi.y, 0.0f})};
        Rect uv = sprite.UvRect();
        // Mirrors by starting at the far edge with a negative width: x 0.25 with w 0.5 becomes x
        // 0.75 with w -0.5, so the left corners read 0.75 and the right ones 0.25.
        if (s.flipX) uv = {uv.x + uv.w, uv.y, -uv.w, uv.h};
        if (s.flipY) uv = {uv.x, uv.y + uv.h, uv.w, -uv.h};
        pass_.world.Add(QuadSource::Texture, sprite.texture, corners, uv, s.color, 0.0f);
    }

    void Text3D(const TextMesh& t, const Pose& pose) {
        const Font* font = t.font != nullptr && t.font->HasData() ? t.font.get() : font_.get();
        if (font == nullptr) return;
        const float lineWorld = t.LineHeight() * std::abs(pose.scale.y);
        // Clamping to the near plane keeps the division below from meeting zero or a negative
        // depth when the text is at or behind the camera.
        const float depth = std::max(Depth(pose.position), camera_.nearClip);
        const float px = RasterHeight(lineWorld / depth * pixelsPerUnitAtOne_);
        TextLayout layout;
        layout.pixelHeight = px;
        layout.anchor = t.anchor;
        layout.alignment = t.alignment;
        layout.lineSpacing = t.lineSpacing;
        quads_.clear();
        glyphs_.Layout(*font, t.text, layout, Rect{}, quads_);
        // Undoes the raster size, so text keeps its world size whichever step was picked. The
        // node's scale is left out here because Apply adds it.
        const float k = t.LineHeight() / px;  // local units per layout pixel
        for (const GlyphQuad& q : quads_) {
            const Rect& b = q.box;
            const Vector3 corners[4] = {
                Apply(pose, {b.x * k, b.y * k, 0.0f}), Apply(pose, {(b.x + b.w) * k, b.y * k, 0.0f}),
                Apply(pose, {(b.x + b.w) * k, (b.y + b.h) * k, 0.0f}), Apply(pose, {b.x * k, (b.y + b.h) * k, 0.0f})};
            pass_.world.Add(QuadSource::Glyphs, nullptr, corners, q.uv, t.color, 1.0f);
        }
    }

    // Round dots facing the camera.
    void Particles(const ParticleBurst& burst) {
        for (const ParticleBurst::Particle& p : burst.Particles()) {
            const float h = p.size * 0.5f;
            // Written this way round so that a NaN size is skipped along with zero and negative
            // ones.
            if (!(h > 0.0f)) continue;
            const Vector3 r = right_ * h;
            const Vector3 u = up_ * h;
            const Vector3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
            // Kind 2 keeps its full 0..1 uvs in QuadList::Add, unlike kind 0, whose uvs are
            // collapsed to one texel.
            pass_.world.Add(QuadSource::White, nullptr, corners, {0, 0, 1, 1}, p.color, 2.0f);
        }
    }

    CameraPass& pass_;
    const Camera& camera_;
    GlyphCache& glyphs_;
    const std::shared_ptr<Font>& font_;
    std::vector<GlyphQuad> quads_;
    Vector3 eye_, forward_, right_, up_;
    float pixelsPerUnitAtOne_ = 1.0f;
};

// [SECTION] the frame's hash
void HashQuads(Hasher& h, const QuadList& q) {
    h.Vector(q.vertices);
    for (const QuadRun& r : q.runs) {
        // The source takes the low 8 bits and the count the bits above. firstVertex needs no
        // hashing, as it is the sum of the counts of the runs before it.
        h.Word(static_cast<std::uint64_t>(r.source) | (static_cast<std::uint64_t>(r.vertexCount) << 8));
        h.Pointer(r.texture.get());
        // The revision makes a texture whose contents changed count as different although its
        // pointer is the same.
        if (r.texture != nullptr) h.Word(r.texture->Revision());
        if (r.clip) h.Bytes(&r.clipRect, sizeof r.clipRect);
    }
}

void HashBatches(Hasher& h, const std::vector<MeshBatch>& batches) {
    for (const MeshBatch& b : batches) {
        h.Pointer(b.mesh.get());
        h.Word(static_cast<std::uint64_t>(b.subMesh));
        h.Pointer(b.texture.get());
        if (b.texture != nullptr) h.Word(b.texture->Revision());
        // Instances are hashed in their sorted order, so the same objects drawn in another order
        // give another hash.
        h.Vector(b.instances);
    }
}

}  // namespace

// [SECTION] quad lists
void QuadList::Add(QuadSource source, const std::shared_ptr<Texture>& texture, const Vector3 corners[4], const Rect& uv,
                   const Vector4& color, float kind, const Rect* clip) {
    // Plain quads read the solid texel the glyph atlas keeps at (0, 0) as coverage, so they share
    // runs (and draw calls) with text and particles. At uv (0, 0) a linear filter clamped to the
    // edge reads that texel alone, whatever the atlas's size.
    Rect texUv = uv;
    if (source == QuadSource::White) {
        source = QuadSource::Glyphs;
        // Kind 2 is turned to the glyph source as well but skips this step, since its uvs must
        // still vary across the quad.
        if (kind == 0.0f) {
            texUv = Rect{0.0f, 0.0f, 0.0f, 0.0f};
            kind = 1.0f;
        }
    }
    const std::shared_ptr<Texture> none;
    // A texture passed with any other source is dropped here, so it cannot split a run for
    // nothing.
    const std::shared_ptr<Texture>& tex = source == QuadSource::Texture ? texture : none;
    // Compares with the last run alone. Joining an earlier one would change the drawing order, and
    // with it what covers what.
    const bool joins = !runs.empty() && runs.back().source == source && runs.back().texture == tex &&
                       runs.back().clip == (clip != nullptr) && (clip == nullptr || runs.back().clipRect == *clip);
    if (!joins) {
        QuadRun run;
        run.source = source;
        run.texture = tex;
        run.firstVertex = static_cast<int>(vertices.size());
        run.clip = clip != nullptr;
        if (clip != nullptr) run.clipRect = *clip;
        runs.push_back(run);
    }
    const Vector2 uvs[4] = {{texUv.x, texUv.y},
                            {texUv.x + texUv.w, texUv.y},
                            {texUv.x + texUv.w, texUv.y + texUv.h},
                            {texUv.x, texUv.y + texUv.h}};
    // Two triangles sharing the diagonal from corner 0 to corner 2. Each Add appends exactly these
    // six vertices, so a run is one unbroken stretch from firstVertex.
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (const int i : kOrder) vertices.push_back(QuadVertex{corners[i], uvs[i], color, kind});
    runs.back().vertexCount += 6;
}

// [SECTION] the builder
FrameBuilder::FrameBuilder() = default;

void FrameBuilder::PickDefaultFont() {
    // The registered font wins, whenever it appears (the renderer may be made before the game
    // registers its resources).
    if (auto f = Resources::Load<Font>(kDefaultFontPath); f != nullptr && f->HasData()) {
        // Replaces a system font taken earlier. The flag set next stops Build from looking again.
        defaultFont_ = std::move(f);
        fontRegistered_ = true;
    } else if (defaultFont_ == nullptr) {
        // The lookup of the registered font repeats each build until it succeeds, while this
        // fallback is tried again only as long as there is no font at all.
        defaultFont_ = SystemFont();
    }
}

void FrameBuilder::Build(Engine& engine, Frame& frame) {
    // The frame is reused between calls, so both lists that get appended to must be emptied first.
    frame.cameras.clear();
    frame.ui.Clear();
    frame.screenWidth = Screen::width;
    frame.screenHeight = Screen::height;
    // Done before any text is laid out, because quads built later in this call hold uv rects into
    // the glyph atlas.
    glyphs_.TrimIfFull();
    if (!fontRegistered_) PickDefaultFont();

    Scene scene;
    // The identity pose, so root nodes keep their local values. The quaternion takes w first.
    const Pose root{Vector3(0.0f), Quaternion(1.0f, 0.0f, 0.0f, 0.0f), Vector3(1.0f)};
    for (const auto& r : engine.GetWorld().Roots()) Walk(*r, root, scene);
    // Live particles move by themselves, so the frame is marked as animating even if nothing else
    // changes.
    frame.animating = !scene.particles.empty();

    // The world is walked once and its lists serve each camera; sorting and text raster size
    // depend on the view and are redone per pass.
    for (const Camera* camera : Camera::AllActive()) {
        CameraPass& pass = frame.cameras.emplace_back();
        pass.viewport = camera->viewport;
        pass.clear = camera->clearFlags;
        pass.clearColor = camera->clearColor;
        // The view matrix applies first, then the projection, so the order of the factors matters.
        pass.viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
        pass.eye = camera->GetTransform().Position();
        WorldBuilder world(pass, *camera, glyphs_, defaultFont_);
        world.Meshes(scene.meshes);
        world.Quads(scene);
    }

    // Lower sort orders are drawn first and end up underneath; equal ones keep the order of the
    // walk.
    std::stable_sort(scene.canvases.begin(), scene.canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    UiBuilder ui(frame.ui, glyphs_, defaultFont_);
    for (Canvas* c : scene.canvases)
        if (c->IsActive()) ui.Canvas(c->Owner());
    // Labels come after the canvases and so lie on top of them.
    for (const GuiLabel& label : Gui::Labels()) ui.Label(label);

    Hasher h;
    // Width fills the upper 32 bits and height the lower. The cast of the height to 32 bits keeps
    // a negative value from spilling into the width.
    h.Word(static_cast<std::uint64_t>(frame.screenWidth) << 32 | static_cast<std::uint32_t>(frame.screenHeight));
    for (const CameraPass& pass : frame.cameras) {
        h.Bytes(&pass.viewport, sizeof pass.viewport);
        h.Word(static_cast<std::uint64_t>(pass.clear));
        h.Bytes(&pass.clearColor, sizeof pass.clearColor);
        h.Bytes(&pass.viewProjection, sizeof pass.viewProjection);
        HashBatches(h, pass.opaque);
        HashBatches(h, pass.transparent);
        HashQuads(h, pass.world);
    }
    // Hashed after the labels were added, so a change in any of them alters the hash too.
    HashQuads(h, frame.ui);
    frame.hash = h.h;
    // Letters that found no room in the glyph atlas show once it has grown, next frame.
    if (glyphs_.Overflowed()) frame.animating = true;
}

}  // namespace engine
