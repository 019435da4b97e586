#pragma once
// Pictures of the menu scenes, drawn procedurally: rounded panels, the lock, the grid's title
// ribbons, the tile-box faces of the menu decoration, and the Chinese title and help pictures
// (drawn at build time from a CJK font into small generated images).

#include <memory>
#include <string_view>

#include "engine/core/math.h"

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

/// A white rounded rectangle of `size` with corner `radius` (reference pixels), drawn at half
/// resolution and shared by every panel of that size; tint it with the image colour.
std::shared_ptr<engine::Sprite> RoundedPicture(const engine::Vector2& size, float radius);

/// Face picture of box template `name` ("Mjbox_w1" … "Mjbox_bb").
std::shared_ptr<engine::Texture> TileFacePicture(std::string_view name);

/// Registers "Sprites/Menu/lock", "Sprites/Level/lv_dec_challenge", "Sprites/Level/lv_dec_adventure",
/// and, when the build drew them, "Sprites/Menu/title_zh" and "Sprites/Menu/help_zh".
void RegisterMenuPictures();
