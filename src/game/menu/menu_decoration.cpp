#include "game/menu/menu_decoration.h"

#include <algorithm>
#include <string>

#include "engine/core/frame_clock.h"
#include "engine/core/random.h"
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

size_t Index(int x, int y, int z) {
    return static_cast<size_t>((z * MenuDecoration::kMapY + y) * MenuDecoration::kMapX + x);
}
}  // namespace

const std::array<const char*, 34> MenuDecoration::TabDefName = {
    "Mjbox_w1", "Mjbox_w2", "Mjbox_w3", "Mjbox_w4", "Mjbox_w5", "Mjbox_w6", "Mjbox_w7", "Mjbox_w8", "Mjbox_w9",
    "Mjbox_c1", "Mjbox_c2", "Mjbox_c3", "Mjbox_c4", "Mjbox_c5", "Mjbox_c6", "Mjbox_c7", "Mjbox_c8", "Mjbox_c9",
    "Mjbox_t1", "Mjbox_t2", "Mjbox_t3", "Mjbox_t4", "Mjbox_t5", "Mjbox_t6", "Mjbox_t7", "Mjbox_t8", "Mjbox_t9",
    "Mjbox_ee", "Mjbox_ss", "Mjbox_ww", "Mjbox_nn", "Mjbox_cc", "Mjbox_ff", "Mjbox_bb",
};

// ---- lifecycle ----

void MenuDecoration::OnCreate() {
    childCubeObj.clear();
    childCubeObj.reserve(kBoxMax);
    childCubeObjLoc.assign(static_cast<size_t>(kMapX * kMapY * kMapZ), 0);
    Node* t = target.Get();
    TarPos = t != nullptr ? t->GetTransform().Position() : Vector3(0.0f);
    Transform& viewer = Owner().GetTransform();
    viewer.SetPosition(TarPos + Vector3(0.0f, -3.5f, -3.5f));
    viewer.LookAt(TarPos);
}

void MenuDecoration::OnStart() {
    CreateLevel(1);
    Swing(-45.0f);
    CamRotRTime = kSwingSeconds;
}

// 70 degrees one way in 10 s, then 70 back; in the frame one swing ends the other begins.
void MenuDecoration::OnUpdate() {
    const float dt = FrameClock::frameTime;
    if (CamRotRTime > 0.0f) {
        CamRotRTime -= dt;
        if (CamRotRTime <= 0.0f) CamRotLTime = kSwingSeconds;
        Swing(kSwingDegreesPerSecond * dt);
    }
    if (CamRotLTime > 0.0f) {
        CamRotLTime -= dt;
        if (CamRotLTime <= 0.0f) CamRotRTime = kSwingSeconds;
        Swing(-kSwingDegreesPerSecond * dt);
    }
}

void MenuDecoration::Swing(float degrees) {
    Owner().GetTransform().RotateAround(TarPos, kSwingAxis, degrees);
}

// ---- map ----

int MenuDecoration::Loc(int x, int y, int z) const {
    if (x < 0 || x >= kMapX || y < 0 || y >= kMapY || z < 0 || z >= kMapZ) return 0;
    if (childCubeObjLoc.empty()) return 0;
    return childCubeObjLoc[Index(x, y, z)];
}

void MenuDecoration::CreateLevel(int val) {
    if (!TileMap.empty()) {
        CopyLevelBuffer(TileMap);
    } else {
        const auto table = LevelCatalogue::Embedded().ChallengeTable(0);
        CopyLevelBuffer(
            val >= 0 && val < static_cast<int>(table.size()) ? std::string_view(table[static_cast<size_t>(val)]) : "");
    }
    CreateCube();
}

void MenuDecoration::CopyLevelBuffer(std::string_view map) {
    if (childCubeObjLoc.empty()) childCubeObjLoc.assign(static_cast<size_t>(kMapX * kMapY * kMapZ), 0);
    std::fill(childCubeObjLoc.begin(), childCubeObjLoc.end(), 0);
    int x = 1;
    int y = 1;
    int z = 0;
    int count = 0;
    int lastX = 0;
    int lastY = 0;
    const size_t n = std::min(map.size(), static_cast<size_t>(kParseMax));
    for (size_t i = 0; i < n; ++i) {
        const char c = map[i];
        if (c == kTile || c == kShiftedTile) {
            // Marks beyond the map are counted but not kept: such maps are outside what the
            // decoration takes, and must not write past it.
            if (x < kMapX && y < kMapY && z < kMapZ) childCubeObjLoc[Index(x, y, z)] = c;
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
            DefMaxZ = z;
            CardDefAmount = count;
            DefMaxX = lastX + 1;
            DefMaxY = lastY + 1;
            return;
        } else {
            x += 1;
        }
    }
    DefMaxZ = 0;
    CardDefAmount = count;
    DefMaxX = lastX + 1;
    DefMaxY = lastY + 1;
}

// ---- boxes ----

float MenuDecoration::CellX(int rex, int /*rez*/, int check) const {
    const float h = DefMaxX % 2 != 0 ? 0.5f : 1.0f;
    float x = cellStepX * (h + static_cast<float>(rex - DefMaxX / 2 - 1));
    if (check != 0) x -= cellStepX * 0.5f;
    return x;
}

float MenuDecoration::CellY(int rey) const {
    return cellStepY * (static_cast<float>(rey - 1 - DefMaxY / 2) + 0.7f);
}

float MenuDecoration::CellZ(int rez) const {
    return cellStepZ * static_cast<float>(1 - rez);
}

void MenuDecoration::CreateCube() {
    if (DefMaxZ <= 0) return;
    const int built = std::min(CardDefAmount, kBoxMax);
    for (int z = 0; z < DefMaxZ; ++z) {
        for (int i = 1; i < DefMaxY; ++i) {
            for (int x = 1; x < DefMaxX; ++x) {
                const int cell = Loc(x, DefMaxY - i, z);
                if (cell != kTile && cell != kShiftedTile) continue;
                const int pick = Random::Range(0, static_cast<int>(TabDefName.size()));
                const Vector3 offset(CellX(x, z, cell == kShiftedTile ? 1 : 0), CellY(i), CellZ(z));
                const auto prefab =
                    Resources::Load<NodeTemplate>(std::string("MjBox/") + TabDefName[static_cast<size_t>(pick)]);
                Node* box = prefab != nullptr ? Spawn(*prefab, TarPos + offset) : nullptr;
                if (box != nullptr) box->GetTransform().SetRotation(quatAng);
                childCubeObj.emplace_back(box);
                if (static_cast<int>(childCubeObj.size()) >= built) return;
            }
        }
    }
}
