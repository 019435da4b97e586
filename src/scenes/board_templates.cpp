#include "scenes/board_templates.h"

#include <memory>

#include "assets/board_pictures.h"
#include "assets/palette.h"
#include "engine/paths/bezier_path.h"
#include "engine/paths/path_creator.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "game/board/overlap_probe.h"

using namespace engine;

namespace {

std::shared_ptr<Material> AddMaterial(const std::string& path, const std::string& name, const Vector4& color) {
    auto m = std::make_shared<Material>(name, color);
    Resources::Add<Material>(path, m);
    return m;
}

// A transparent material over a white-and-alpha picture, so `color` tints it.
std::shared_ptr<Material> AddGlowMaterial(const std::string& path, const std::string& name,
                                          const std::shared_ptr<Texture>& picture, const Vector4& color,
                                          const Vector4& glow) {
    auto m = AddMaterial(path, name, color);
    m->texture = picture;
    m->transparent = true;
    m->emission = glow;
    return m;
}

void RegisterMaterials() {
    // The backs are the body of every cube: Matching in deep blue, Pyramid in deep plum.
    static const auto back0 = Picture::PaintLater(
        "pk_back0", 256, 256, [] { return PaintCardBack(Rgba::Hex(0x173a6e), Rgba::Hex(0x2f6db0), 256); });
    static const auto back2 = Picture::PaintLater(
        "pk_back2", 256, 256, [] { return PaintCardBack(Rgba::Hex(0x55173c), Rgba::Hex(0x93336a), 256); });
    static const auto glowFrame = Picture::PaintLater("GlowFrame", 128, 128, [] { return PaintGlowFrame(128); });
    AddMaterial("CellMaterials/PokerBack/pk_back0", "pk_back0", Vector4(1.0f))->texture = back0;
    AddMaterial("CellMaterials/PokerBack/pk_back2", "pk_back2", Vector4(1.0f))->texture = back2;
    AddMaterial("CellMaterials/PokerBack/pk_frame", "pk_frame", palette::kBezel.ToVector());
    // The selection: a warm gold frame that glows; an overlap error: the same frame in red.
    AddGlowMaterial("CellMaterials/Mask/pk__mask", "pk__mask", glowFrame, {1.0f, 0.86f, 0.30f, 1.0f},
                    {0.55f, 0.42f, 0.08f, 1.0f});
    AddGlowMaterial("CellMaterials/Mask/pk__MaskError", "pk__MaskError", glowFrame, {1.0f, 0.22f, 0.18f, 1.0f},
                    {0.6f, 0.06f, 0.04f, 1.0f});
    auto wave = AddMaterial("Playing/MyShockwave", "MyShockwave", {1.0f, 0.93f, 0.7f, 0.8f});
    wave->transparent = true;
}

// The card cube: a body part that carries the collider taps hit, the two material slots (body,
// card face) and a trigger that probes for cubes placed inside one another, and a dark frame
// part "pk_back" that is never recoloured.
Node* BuildCell(World& world) {
    // The card on the four sides about y: the level layouts turn each cube's local +z to the
    // outside of its shape, but a wall or ring seen from its other side or edge-on would
    // otherwise show nothing but backs. Top and bottom keep the back.
    static const auto cubeMesh =
        Mesh::Cube(kCellEdge, {CubeFace::PosZ, CubeFace::NegZ, CubeFace::PosX, CubeFace::NegX});
    static const auto frameMesh = Mesh::Cube(kCellEdge * 0.96f);
    Node* cell = world.Create("Cell");
    cell->AddPart<Rigidbody>();

    Node* body = world.Create("pk_body", cell);
    auto* bodyRenderer = body->AddPart<MeshRenderer>();
    bodyRenderer->mesh = cubeMesh;
    bodyRenderer->materials.resize(2);
    body->AddPart<BoxCollider>()->size = Vector3(kCellEdge);
    // Smaller than the cube, so neighbours that touch do not count as overlapping.
    auto* trigger = body->AddPart<BoxCollider>();
    trigger->size = Vector3(kCellEdge * 0.8f);
    trigger->isTrigger = true;
    body->AddPart<OverlapProbe>();

    Node* back = world.Create("pk_back", cell);
    auto* backRenderer = back->AddPart<MeshRenderer>();
    backRenderer->mesh = frameMesh;
    backRenderer->SetMaterial(0, Resources::Load<Material>("CellMaterials/PokerBack/pk_frame"));
    // It lies wholly inside the body, so drawing it would only cost: a third of the board's
    // vertices on a software rasteriser.
    backRenderer->enabled = false;
    return cell;
}

Node* BuildMask(World& world, const char* materialPath) {
    static const auto maskMesh = Mesh::Cube(kCellEdge * 1.12f);
    Node* mask = world.Create("pk__mask");
    auto* r = mask->AddPart<MeshRenderer>();
    r->mesh = maskMesh;
    r->SetMaterial(0, Resources::Load<Material>(materialPath));
    return mask;
}

// A quick ring of warm sparks where a pair leaves the board.
Node* BuildShockwave(World& world) {
    Node* wave = world.Create("MyShockwave");
    auto* burst = wave->AddPart<ParticleBurst>();
    burst->count = 28;
    burst->lifetime = 0.45f;
    burst->speed = 1.8f;
    burst->speedVariation = 0.25f;
    burst->startColor = Vector4(1.0f, 0.95f, 0.75f, 1.0f);
    burst->endColor = Vector4(1.0f, 0.72f, 0.25f, 0.0f);
    burst->startSize = 0.09f;
    burst->endSize = 0.02f;
    burst->playOnStart = true;
    return wave;
}

// The fly-in path, in the local frame of the cube's final place and turn: from above and
// behind, curving down onto the place. About 4.3 units: at 3 units a second the last cube of a
// group (0.5 + 3 s of delay) lands before the board opens for play.
const BezierPath& FlyInPath() {
    static const BezierPath path = [] {
        const Vector3 points[] = {{0.0f, 3.0f, -2.4f}, {0.4f, 2.0f, -1.2f}, {0.2f, 0.8f, -0.3f}, {0.0f, 0.0f, 0.0f}};
        return BezierPath::ThroughPoints(points);
    }();
    return path;
}

Node* BuildPathStart(World& world) {
    Node* path = world.Create("PathStart");
    path->AddPart<PathCreator>()->SetPath(FlyInPath());
    return path;
}

}  // namespace

void RegisterBoardTemplates() {
    RegisterMaterials();
    Resources::Add<NodeTemplate>("BasePoker/Cell", std::make_shared<NodeTemplate>(BuildCell));
    Resources::Add<NodeTemplate>("BasePokerOrg/pk__mask", std::make_shared<NodeTemplate>([](World& w) {
                                     return BuildMask(w, "CellMaterials/Mask/pk__mask");
                                 }));
    Resources::Add<NodeTemplate>("BasePokerOrg/pk__MaskError", std::make_shared<NodeTemplate>([](World& w) {
                                     return BuildMask(w, "CellMaterials/Mask/pk__MaskError");
                                 }));
    Resources::Add<NodeTemplate>("Playing/MyShockwave", std::make_shared<NodeTemplate>(BuildShockwave));
    Resources::Add<NodeTemplate>("Paths/PathStart", std::make_shared<NodeTemplate>(BuildPathStart));
}
