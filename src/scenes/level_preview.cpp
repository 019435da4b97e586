#include "scenes/level_preview.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/frame_clock.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "game/levels/level_tables.h"
#include "game/rules/layout_records.h"
#include "scenes/board_templates.h"

using namespace engine;

namespace {

const Vector3 kLayoutCentre{100.0f, 0.0f, 100.0f};
constexpr float kPitch = 28.0f;  // degrees the camera looks down on the miniature

void AddRecords(std::string_view levelString, const Vector3& offset, std::vector<Vector3>& out) {
    for (const auto& piece : SplitFields(CleanLevelString(levelString), '*')) {
        if (!IsCardRecord(piece)) continue;
        out.push_back(ReadPosition(SplitFields(piece, ','), 2) - kLayoutCentre + offset);
    }
}

}  // namespace

std::vector<Vector3> LevelPreview::LayoutOf(int theme, int level) {
    std::vector<Vector3> out;
    if (level < 0) return out;
    if (theme == 0) {
        AddRecords(ChallengeLevelString(level), Vector3(0.0f), out);
        return out;
    }
    // An adventure level: each header record places one layout as a group.
    for (const auto& record : SplitFields(CleanHeaderString(AdventureHeaderString(level)), '*')) {
        const auto fields = SplitFields(record, ',');
        if (fields.size() < 10) continue;
        const TableReference ref = LookUpTableReference(fields[9]);
        if (ref.stop) break;
        AddRecords(ref.levelString, ReadPosition(fields, 2) - kLayoutCentre, out);
    }
    return out;
}

void LevelPreview::ClearLevel() {
    if (Node* m = model_.Get()) Destroy(m);
    model_ = {};
    shown_ = -1;
    locked_ = false;
    if (Text* t = caption.Get()) t->text.clear();
}

void LevelPreview::ShowLevel(int level, bool locked) {
    ClearLevel();
    const std::vector<Vector3> places = LayoutOf(context_.selection.theme, level);
    if (places.empty()) return;
    shown_ = level;
    locked_ = locked;
    if (Text* t = caption.Get()) t->text = "Level " + std::to_string(level + 1) + (locked ? " (locked)" : "");

    Vector3 low = places.front();
    Vector3 high = places.front();
    for (const Vector3& p : places) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const Vector3 centre = (low + high) * 0.5f;
    Node* model = CreateNode("Preview" + std::to_string(level));
    model->GetTransform().SetPosition(anchor);
    static const auto mesh = Mesh::Cube(kCellEdge);
    const auto material =
        Resources::Load<Material>(locked ? "CellMaterials/PokerBack/pk_frame" : "CellMaterials/PokerBack/pk_back0");
    for (const Vector3& p : places) {
        Node* cube = CreateNode("Cube", model);
        cube->GetTransform().SetLocalPosition(p - centre);
        auto* r = cube->AddPart<MeshRenderer>();
        r->mesh = mesh;
        r->SetMaterial(0, material);
    }
    model_ = model;
    radius_ = std::max(1.0f, glm::length(high - low) * 0.5f + kCellEdge);
    FrameModel();
}

// The camera backs off until the whole miniature fits its view, whichever way it turns.
void LevelPreview::FrameModel() {
    float halfFov = 30.0f;
    float aspect = 1.0f;
    if (const auto* cam = Owner().GetPart<Camera>()) {
        halfFov = cam->fieldOfView * 0.5f;
        aspect = std::max(0.1f, cam->Aspect());
    }
    framedAspect_ = aspect;
    const float fitTan = std::tan(glm::radians(halfFov)) * std::min(1.0f, aspect);
    const float distance = radius_ / std::max(0.05f, fitTan) * 1.1f;
    const float pitch = glm::radians(kPitch);
    Transform& t = Owner().GetTransform();
    t.SetPosition(anchor + Vector3(0.0f, std::sin(pitch) * distance, -std::cos(pitch) * distance));
    t.SetEulerAngles({kPitch, 0.0f, 0.0f});
}

void LevelPreview::OnUpdate() {
    Node* m = model_.Get();
    if (m == nullptr) return;
    // The layout gave the view another shape (the screen turned): frame the miniature again.
    if (const auto* cam = Owner().GetPart<Camera>(); cam != nullptr && std::fabs(cam->Aspect() - framedAspect_) > 1e-3f)
        FrameModel();
    turn_ = std::fmod(turn_ + spin * FrameClock::frameTime + 360.0f, 360.0f);
    m->GetTransform().SetLocalEulerAngles({0.0f, turn_, 0.0f});
}
