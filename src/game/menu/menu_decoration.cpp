#include "game/menu/menu_decoration.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/frame_clock.h"
#include "engine/core/random.h"
#include "engine/core/redraw.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "game/board/cube_table.h"
#include "game/levels/level_catalogue.h"
#include "game/rules/cell_name.h"

using namespace engine;

namespace {
constexpr char kTile = '#';
constexpr char kShiftedTile = '@';
const Vector3 kSwingAxis{0.0f, 0.0f, 1.0f};  // world forward
constexpr float kSwingDegreesPerSecond = 7.0f;
constexpr float kSwingSeconds = 10.0f;
// Half the space diagonal of a card cube, less than this.
constexpr float kBoxReach = 0.3f;
// The swing is slow (7 degrees a second): 30 pictures a second show it smoothly at half the cost
// of drawing every display frame, on the menu that is open the longest.
constexpr float kFrameSeconds = 1.0f / 30.0f;

size_t Index(int x, int y, int z) {
    return static_cast<size_t>((z * MenuDecoration::kMapRows + y) * MenuDecoration::kMapColumns + x);
}
}  // namespace

// ---- lifecycle ----

void MenuDecoration::OnCreate() {
    boxes.clear();
    boxes.reserve(kMaxBoxes);
    mapCells.assign(static_cast<size_t>(kMapColumns * kMapRows * kMapLayers), 0);
    Node* t = target.Get();
    targetPosition = t != nullptr ? t->GetTransform().Position() : Vector3(0.0f);
    Transform& viewer = Owner().GetTransform();
    viewer.SetPosition(targetPosition + Vector3(0.0f, -3.5f, -3.5f));
    viewer.LookAt(targetPosition);
}

void MenuDecoration::OnStart() {
    BuildLevel(1);
    Swing(-45.0f);
    swingOutTime = kSwingSeconds;
}

// 70 degrees one way in 10 s, then 70 back; in the frame one swing ends the other begins.
void MenuDecoration::OnUpdate() {
    // The time since the last picture swings at once, when the next picture is due: between
    // pictures the view holds still, so nothing else is drawn.
    sinceFrame_ += FrameClock::frameTime;
    if (sinceFrame_ + 0.002f < kFrameSeconds) {  // 2 ms: the jitter of a display frame
        Redraw::WakeIn(kFrameSeconds - sinceFrame_);
        return;
    }
    const float dt = sinceFrame_;
    sinceFrame_ = 0.0f;
    if (dt > 0.0f) Redraw::Animate();
    if (swingOutTime > 0.0f) {
        swingOutTime -= dt;
        if (swingOutTime <= 0.0f) swingBackTime = kSwingSeconds;
        Swing(kSwingDegreesPerSecond * dt);
    }
    if (swingBackTime > 0.0f) {
        swingBackTime -= dt;
        if (swingBackTime <= 0.0f) swingOutTime = kSwingSeconds;
        Swing(-kSwingDegreesPerSecond * dt);
    }
    FrameBoxes();
}

void MenuDecoration::Swing(float degrees) {
    Owner().GetTransform().RotateAround(targetPosition, kSwingAxis, degrees);
}

// ---- map ----

int MenuDecoration::CellAt(int x, int y, int z) const {
    if (x < 0 || x >= kMapColumns || y < 0 || y >= kMapRows || z < 0 || z >= kMapLayers) return 0;
    if (mapCells.empty()) return 0;
    return mapCells[Index(x, y, z)];
}

void MenuDecoration::BuildLevel(int entry) {
    if (!tileMap.empty()) {
        ParseTileMap(tileMap);
    } else {
        const auto table = LevelCatalogue::Embedded().ChallengeTable(0);
        ParseTileMap(entry >= 0 && entry < static_cast<int>(table.size())
                         ? std::string_view(table[static_cast<size_t>(entry)])
                         : "");
    }
    SpawnBoxes();
}

void MenuDecoration::ParseTileMap(std::string_view map) {
    if (mapCells.empty()) mapCells.assign(static_cast<size_t>(kMapColumns * kMapRows * kMapLayers), 0);
    std::fill(mapCells.begin(), mapCells.end(), 0);
    int x = 1;
    int y = 1;
    int z = 0;
    int count = 0;
    int lastX = 0;
    int lastY = 0;
    const size_t n = std::min(map.size(), static_cast<size_t>(kMaxMapLength));
    for (size_t i = 0; i < n; ++i) {
        const char c = map[i];
        if (c == kTile || c == kShiftedTile) {
            // Marks beyond the map are counted but not kept: such maps are outside what the
            // decoration takes, and must not write past it.
            if (x < kMapColumns && y < kMapRows && z < kMapLayers) mapCells[Index(x, y, z)] = c;
            count += 1;
            x += 1;
        } else if (c == '-') {
            lastX = x - 1;
            y += 1;
            x = 1;
        } else if (c == '+') {
            lastY = y;
            y = 1;
            z += 1;
            x = 1;
        } else if (c == 'z') {
            layerCount = z;
            tileCount = count;
            columnEnd = lastX + 1;
            rowEnd = lastY + 1;
            return;
        } else {
            x += 1;
        }
    }
    layerCount = 0;
    tileCount = count;
    columnEnd = lastX + 1;
    rowEnd = lastY + 1;
}

// ---- boxes ----

float MenuDecoration::CellX(int column, bool shifted) const {
    const float h = columnEnd % 2 != 0 ? 0.5f : 1.0f;
    float x = cellStepX * (h + static_cast<float>(column - columnEnd / 2 - 1));
    if (shifted) x -= cellStepX * 0.5f;
    return x;
}

float MenuDecoration::CellY(int row) const {
    return cellStepY * (static_cast<float>(row - 1 - rowEnd / 2) + 0.7f);
}

float MenuDecoration::CellZ(int layer) const {
    return cellStepZ * static_cast<float>(1 - layer);
}

void MenuDecoration::SpawnBoxes() {
    if (layerCount <= 0) return;
    const auto prefab = Resources::Load<NodeTemplate>(cubeTemplate);
    const int built = std::min(tileCount, kMaxBoxes);
    for (int z = 0; z < layerCount; ++z) {
        for (int i = 1; i < rowEnd; ++i) {
            for (int x = 1; x < columnEnd; ++x) {
                const int cell = CellAt(x, rowEnd - i, z);
                if (cell != kTile && cell != kShiftedTile) continue;
                const int face = Random::Range(0, kFaceCount);
                const Vector3 offset(CellX(x, cell == kShiftedTile), CellY(i), CellZ(z));
                Node* box = prefab != nullptr ? Spawn(*prefab, targetPosition + offset) : nullptr;
                if (box != nullptr) {
                    box->GetTransform().SetRotation(boxRotation);
                    PaintCard(*box, face, backStyle);
                }
                boxes.emplace_back(box);
                if (static_cast<int>(boxes.size()) >= built) return;
            }
        }
    }
}

// ---- view ----

float MenuDecoration::BoxesRadius() const {
    float radius = 0.0f;
    for (const NodeRef& ref : boxes)
        if (const Node* box = ref.Get())
            radius = std::max(radius, Distance(box->GetTransform().Position(), targetPosition) + kBoxReach);
    return radius;
}

void MenuDecoration::FrameBoxes() {
    auto* camera = Owner().GetPart<Camera>();
    const float radius = BoxesRadius() * viewMargin;
    if (camera == nullptr || radius <= 0.0f) return;
    const float distance = Distance(Owner().GetTransform().Position(), targetPosition);
    if (distance <= radius) return;
    // The sphere seen from the viewer fills a cone of this half angle; the narrower side of the
    // viewport has to hold it.
    const float tanHalf = std::tan(std::asin(radius / distance));
    const float tanVertical = tanHalf / std::min(1.0f, std::max(0.05f, camera->Aspect()));
    camera->fieldOfView = std::min(170.0f, 2.0f * std::atan(tanVertical) * Scalar::kRadToDeg);
}
