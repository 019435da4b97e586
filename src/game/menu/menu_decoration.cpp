#include "game/menu/menu_decoration.h"

#include <algorithm>
#include <string>

#include "engine/core/frame_clock.h"
#include "engine/core/random.h"
#include "engine/core/redraw.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "game/levels/level_catalogue.h"

using namespace engine;

namespace {
constexpr char kTile = '#';
constexpr char kShiftedTile = '@';
const Vector3 kSwingAxis{0.0f, 0.0f, 1.0f};  // world forward
constexpr float kSwingDegreesPerSecond = 7.0f;
constexpr float kSwingSeconds = 10.0f;
// The swing is slow (7 degrees a second): 30 pictures a second show it smoothly at half the cost
// of drawing every display frame, on the menu that is open the longest.
constexpr float kFrameSeconds = 1.0f / 30.0f;

size_t Index(int x, int y, int z) {
    return static_cast<size_t>((z * MenuDecoration::kMapRows + y) * MenuDecoration::kMapColumns + x);
}
}  // namespace

const std::array<const char*, 34> MenuDecoration::kBoxTemplates = {
    "Mjbox_w1", "Mjbox_w2", "Mjbox_w3", "Mjbox_w4", "Mjbox_w5", "Mjbox_w6", "Mjbox_w7", "Mjbox_w8", "Mjbox_w9",
    "Mjbox_c1", "Mjbox_c2", "Mjbox_c3", "Mjbox_c4", "Mjbox_c5", "Mjbox_c6", "Mjbox_c7", "Mjbox_c8", "Mjbox_c9",
    "Mjbox_t1", "Mjbox_t2", "Mjbox_t3", "Mjbox_t4", "Mjbox_t5", "Mjbox_t6", "Mjbox_t7", "Mjbox_t8", "Mjbox_t9",
    "Mjbox_ee", "Mjbox_ss", "Mjbox_ww", "Mjbox_nn", "Mjbox_cc", "Mjbox_ff", "Mjbox_bb",
};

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
    const int built = std::min(tileCount, kMaxBoxes);
    for (int z = 0; z < layerCount; ++z) {
        for (int i = 1; i < rowEnd; ++i) {
            for (int x = 1; x < columnEnd; ++x) {
                const int cell = CellAt(x, rowEnd - i, z);
                if (cell != kTile && cell != kShiftedTile) continue;
                const int pick = Random::Range(0, static_cast<int>(kBoxTemplates.size()));
                const Vector3 offset(CellX(x, cell == kShiftedTile), CellY(i), CellZ(z));
                const auto prefab =
                    Resources::Load<NodeTemplate>(std::string("MjBox/") + kBoxTemplates[static_cast<size_t>(pick)]);
                Node* box = prefab != nullptr ? Spawn(*prefab, targetPosition + offset) : nullptr;
                if (box != nullptr) box->GetTransform().SetRotation(boxRotation);
                boxes.emplace_back(box);
                if (static_cast<int>(boxes.size()) >= built) return;
            }
        }
    }
}
