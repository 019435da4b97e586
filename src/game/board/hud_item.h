#pragma once
// Items the board puts on the HUD: the selection tray's pictures and the bonus frames.

#include <string_view>

#include "engine/core/math.h"

namespace engine {
class Node;
}

/// A template built under a HUD holder at a local place and scale; nullptr when the template
/// or the holder is missing (logged), since an item outside its holder would never be cleared.
engine::Node* CreateHudItem(std::string_view path, engine::Node* parent, const engine::Vector3& localPos,
                            const engine::Vector3& localScale);
/// Puts the picture at `path` on the item's image; a missing picture leaves the template's.
void SetHudPicture(engine::Node& item, std::string_view path);
