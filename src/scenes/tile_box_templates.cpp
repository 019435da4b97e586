/*
 * Registers a node template and a face material for each name in MenuDecoration::kBoxTemplates. A
 * template builds its box only when it is invoked with a world, and the boxes share one mesh and
 * one body material, differing only in the face.
 */
#include "scenes/tile_box_templates.h"

#include <memory>
#include <string>

#include "assets/menu_pictures.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "game/menu/menu_decoration.h"

using namespace engine;

namespace {

// A little smaller than the decoration's steps (0.27 x 0.37 x 0.2), so neighbours show a seam.
const Vector3 kBoxSize{0.25f, 0.35f, 0.18f};

// The mesh is built on the first call and shared afterwards, so changing it would alter every box.
// The unit cube is copied before scaling, which leaves the original untouched.
std::shared_ptr<Mesh> BoxMesh() {
    static const std::shared_ptr<Mesh> mesh = [] {
        auto box = std::make_shared<Mesh>(*Mesh::Cube(1.0f));
        box->name = "MjBox";
        for (Vector3& p : box->positions) p *= kBoxSize;
        return box;
    }();
    return mesh;
}

Node* BuildBox(World& world, const std::string& name, const std::shared_ptr<Material>& body,
               const std::shared_ptr<Material>& face) {
    Node* box = world.Create(name);
    auto* r = box->AddPart<MeshRenderer>();
    r->mesh = BoxMesh();
    // Slot 0 takes the shared body and slot 1 the picture face, so the mesh needs its parts in
    // that order.
    r->SetMaterial(0, body);
    r->SetMaterial(1, face);
    return box;
}

}  // namespace

void RegisterTileBoxTemplates() {
    const auto body = std::make_shared<Material>("Mjbox_body", Vector4(0.93f, 0.90f, 0.80f, 1.0f));
    body->emission = Vector4(0.10f, 0.12f, 0.10f, 1.0f);  // a soft jade glow at the edges
    for (const char* name : MenuDecoration::kBoxTemplates) {
        auto face = std::make_shared<Material>(name);
        face->texture = TileFacePicture(name);
        Resources::Add<Material>(std::string("MjBox/Materials/") + name, face);
        // The lambda holds its own copy of the name and shares ownership of both materials, so it
        // stays valid after this function returns.
        Resources::Add<NodeTemplate>(std::string("MjBox/") + name,
                                     std::make_shared<NodeTemplate>([name = std::string(name), body, face](World& w) {
                                         return BuildBox(w, name, body, face);
                                     }));
    }
}
