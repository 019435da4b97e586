/*
 * Keeps the cubes in parallel vectors under one index, flies them to their places and paints them.
 * Allocate has to run first: Room follows the size of objects, and the loops here trust it as the
 * bound for the other vectors too. StartFlyIn sets the timers that UpdateFlyIn then counts down,
 * step by step. The group painters pass each live cube and its stored face to PaintFace or
 * PaintCard.
 */
#include "game/board/cube_table.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/random.h"
#include "engine/core/redraw.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "game/rules/cell_name.h"

using namespace engine;

namespace {
constexpr float kFlyInSpeed = 12.5f;

// Every renderer of the cube's parts but "pk_back".
template <class Fn>
void ForEachFaceRenderer(Node& cube, Fn&& fn) {
    for (int c = 0; c < cube.ChildCount(); ++c) {
        Node* part = cube.GetChild(c);
        if (part->Name() == "pk_back") continue;
        for (MeshRenderer* r : part->FindParts<MeshRenderer>()) fn(*r);
    }
}

std::shared_ptr<Material> FaceMaterial(int faceIndex) {
    return Resources::Load<Material>("CellMaterials/Poker/" + FaceName(faceIndex));
}
}  // namespace

void CubeTable::Allocate() {
    const auto n = static_cast<size_t>(kCapacity);
    objects.assign(n, NodeRef{});
    faces.assign(n, 0);
    groups.assign(n, 0);
    places.assign(n, Vector3(0.0f));
    angles.assign(n, Vector3(0.0f));
    flyTimes.assign(n, 0.0f);
    count = 0;
}

Node* CubeTable::Cube(int index) const {
    if (index < 0 || index >= Room()) return nullptr;
    return objects[static_cast<size_t>(index)].Get();
}

Node* CubeTable::Find(std::string_view name) const {
    // The index in the name is just a shortcut: the cube there must still bear the whole name, or
    // the search by name decides.
    if (const auto cell = ParseCellName(name))
        if (Node* cube = Cube(cell->index); cube != nullptr && cube->Name() == name) return cube;
    return FindByName(name);
}

void CubeTable::PaintGroupFaces(int group, int limit) const {
    ForEachOfGroup(group, limit, [](Node* cube, int k) { PaintFace(*cube, k); });
}

void CubeTable::PaintGroupCards(int group, int limit, int mode) const {
    ForEachOfGroup(group, limit, [mode](Node* cube, int k) { PaintCard(*cube, k, mode); });
}

void CubeTable::StartFlyIn(int cards) {
    flyInLeft = 0.0f;
    const int n = std::min(cards, Room());
    for (int i = 0; i < n; ++i) {
        const auto ui = static_cast<size_t>(i);
        if (Node* cube = objects[ui].Get()) cube->GetTransform().SetPosition(places[ui]);
        flyTimes[ui] = Random::Range(3.0f, 4.0f);
        flyInLeft = std::max(flyInLeft, flyTimes[ui]);
    }
    // Two seconds more than the longest timer, so a deal with cards takes 5 to 6 seconds in all.
    flyInLeft += 2.0f;
}

bool CubeTable::UpdateFlyIn(float dt, int cards) {
    bool ended = false;
    if (flyInLeft > 0.0f) {
        flyInLeft -= dt;
        // True in one step alone, since later calls find flyInLeft at or below zero and skip this
        // block.
        ended = flyInLeft <= 0.0f;
        Redraw::Animate();
    }
    const int n = std::min(cards, Room());
    for (int i = 0; i < n; ++i) {
        const auto ui = static_cast<size_t>(i);
        if (flyTimes[ui] <= 0.0f) continue;
        flyTimes[ui] -= dt;
        Node* cube = objects[ui].Get();
        if (cube == nullptr) continue;
        Transform& t = cube->GetTransform();
        const Vector3 next = MoveTowards(t.Position(), places[ui], kFlyInSpeed * dt);
        if (next == places[ui]) flyTimes[ui] = -1.0f;
        // A cube whose time runs out jumps the rest of the way. At 12.5 units a second, 3 seconds
        // cover at most 37.5 units.
        t.SetPosition(flyTimes[ui] <= 0.0f ? places[ui] : next);
    }
    return ended;
}

void PaintFace(Node& cube, int faceIndex) {
    // A face index out of range leaves the cube's materials as they were.
    if (faceIndex < 0 || faceIndex >= kFaceCount) return;
    const auto face = FaceMaterial(faceIndex);
    ForEachFaceRenderer(cube, [&](MeshRenderer& r) { r.SetMaterial(1, face); });
}

void PaintCard(Node& cube, int faceIndex, int mode) {
    if (faceIndex < 0 || faceIndex >= kFaceCount) return;
    // Mode 1 loads pk_back2, every other mode pk_back0.
    const auto back =
        Resources::Load<Material>(std::string("CellMaterials/PokerBack/pk_back") + (mode == 1 ? "2" : "0"));
    const auto face = FaceMaterial(faceIndex);
    ForEachFaceRenderer(cube, [&](MeshRenderer& r) {
        r.SetMaterial(0, back);
        r.SetMaterial(1, face);
    });
}
