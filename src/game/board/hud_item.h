#pragma once
// Items the board puts on the HUD: the selection tray's pictures and the bonus frames.

#include <string_view>

#include "engine/core/math.h"
#include "game/fx/tween.h"

namespace engine {
class Node;
}

/// How a HUD picture leaves: `rise` units up in its holder at `speed` a second, for `seconds`
/// after `delay`, fading as it goes.
struct HudRise {
    float rise = 0.0f;
    float speed = 0.0f;
    float seconds = 0.0f;
    float delay = 0.0f;
};

/// A template built under a HUD holder at a local place and scale; nullptr when the template
/// or the holder is missing (logged), since an item outside its holder would never be cleared.
engine::Node* CreateHudItem(std::string_view path, engine::Node* parent, const engine::Vector3& localPos,
                            const engine::Vector3& localScale);
/// Puts the picture at `path` on the item's image; a missing picture leaves the template's.
void SetHudPicture(engine::Node& item, std::string_view path);
/// Where the card faces' small pictures live: this + the face's name.
inline constexpr std::string_view kFacePicturePath = "Sprites/Cells/Poker/";
/// Puts the rise on the item's picture, starting in `state` (kWaiting holds it still until it is
/// raised, kRestart starts it afresh next frame).
Tween* AddHudPictureRise(engine::Node& item, const HudRise& rise, Tween::State state);
/// How far a hidden template has moved since `place` was taken from it; `place` moves with it.
/// Zero when the template is missing or still.
engine::Vector3 FollowTemplate(const engine::Node* hudTemplate, engine::Vector3& place);
/// Moves an item on show by `delta` in its holder, its rise (if any) along with it.
void MoveHudItem(engine::Node& item, const engine::Vector3& delta, Tween* rise);
