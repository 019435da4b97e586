#pragma once
// The tweens the board and the HUD attach, with the values their pictures were made with.

#include <functional>

#include "engine/core/math.h"
#include "game/fx/tween.h"

namespace engine {
class Node;
}

/// Rise-and-fade of a UI picture or text: 200 units up at 80 a second (world) for 2 s after
/// 0.75 s, fading by a factor each frame, removed the frame its time is over. A picture always
/// begins fully visible and fades slowly; a text keeps its own colour and fades faster.
Tween* AddWidgetRiseAndFade(engine::Node& object, Tween::Widget widget);

/// The combo badge, a UI picture: after 0.3 s drifts `rise` units up (local) over 3 s and fades
/// by a factor each frame; then gone.
Tween* AddBadgeRiseAndFade(engine::Node& object, float rise);

/// A refusal: the object swings along `reach` (world) three times in 0.36 s, dying away, and ends
/// where it stood. A shake still running on the object is finished first, so two never fight
/// over its place.
Tween* AddShake(engine::Node& object, const engine::Vector3& reach);

/// A card turning over: after `delay`, half a turn about the object's own x in 0.4 s, a quarter
/// smaller at the half, `atHalf` run as it stands edge-on. A flip still running on the object is finished first (its
/// own half-way call included).
Tween* AddFlip(engine::Node& object, float delay, std::function<void()> atHalf);
