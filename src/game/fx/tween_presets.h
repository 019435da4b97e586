#pragma once
// The tweens the board and the HUD attach, with the values their pictures were made with.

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
