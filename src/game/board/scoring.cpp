/*
 * Turns removals into pending points and keeps the streak that adds combo points. Update runs the
 * clock, OnRemoval compares it with the three-second limit and sets it back to 0, and from a
 * streak_ of 3 on it also picks a bonus and spawns its badge. SaveStreak and RestoreStreak let an
 * undo put count and clock back together.
 */
#include "game/board/scoring.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/context/game_context.h"
#include "game/rules/saturating_add.h"

using namespace engine;

namespace {
constexpr int kPointsPerRemoval = 10;
// Extra points of the 4th, 5th, … scoring of a streak; the last entry is never reached.
constexpr std::array<int, 8> kComboBonus{100, 100, 100, 200, 200, 500, 500, 500};
}  // namespace

void Scoring::FindHud() {
    holder_ = Find("Panel/MenuPanel/Canvas/ComboObjects");
}

void Scoring::OnRemoval() {
    context_.play.sounds.RequestInstead(Sound::Paired, kOneRemovalSounds);
    context_.play.pendingPoints = SaturatingAdd(context_.play.pendingPoints, kPointsPerRemoval);
    if (sinceRemoval_ < kStreakSeconds) streak_ += 1;
    sinceRemoval_ = 0.0f;
    // A streak_ of 3 gives k 0 and 100 points, 6 gives k 3 and 200; from 9 on the index is held at
    // 6 and the bonus stays 500.
    const int k = streak_ - 3;
    if (k < 0) return;
    context_.play.sounds.RequestInstead(Sound::Combo, kOneRemovalSounds);
    const int bonus = kComboBonus[static_cast<size_t>(std::min(k, 6))];
    context_.play.pendingPoints = SaturatingAdd(context_.play.pendingPoints, bonus);
    ShowCombo(bonus);
}

void Scoring::BreakStreak() {
    streak_ = 0;
    sinceRemoval_ = 0.0f;
}

void Scoring::RestoreStreak(const StreakState& streak) {
    streak_ = std::max(0, streak.removals);
    sinceRemoval_ = std::max(0.0f, streak.sinceRemoval);
}

void Scoring::Update(float dt) {
    // Counting stops far beyond the limit; OnRemoval or BreakStreak sets it going again from 0.
    if (sinceRemoval_ >= 1000.0f) return;
    sinceRemoval_ += dt;
    if (sinceRemoval_ > kStreakSeconds) streak_ = 0;
}

void Scoring::ShowCombo(int points) {
    const std::string path = "Main/Inc" + std::to_string(points);
    const auto prefab = Resources::Load<NodeTemplate>(path);
    Node* holder = holder_.Get();
    if (prefab == nullptr || holder == nullptr) {
        Log::Warning("board", prefab == nullptr ? "missing template " + path : "no HUD holder for " + path);
        return;
    }
    Node* o = Spawn(*prefab);
    if (o == nullptr) return;
    o->SetParent(holder, false);
    // The badge starts low in the holder and rises to its top while it fades.
    const auto* area = holder->GetPart<RectTransform>();
    auto* badge = o->GetPart<RectTransform>();
    if (area != nullptr && badge != nullptr) {
        // A holder 100 wide and 60 high leaves 40 units of height, so the badge is 80 by 40 and
        // has 20 left to rise.
        const float width = std::min(area->size.x, 2.0f * std::max(0.0f, area->size.y - kBadgeRise));
        badge->size = Vector2(width, width * 0.5f);
    }
    o->GetTransform().SetLocalPosition({0.0f, -kBadgeRise * 0.5f, 0.0f});
    o->GetTransform().SetLocalScale(Vector3(1.0f));
}
