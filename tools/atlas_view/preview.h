#pragma once
// A rough software drawing of a few card cubes, to judge the art as the player meets it: faces
// at steep angles, the backs as cube bodies, the selection and hint frames. Not the game's
// renderer: flat light, no mipmaps, only what it takes to look at the pictures in place.

#include <memory>

#include "engine/render/texture.h"

/// Draws the preview; the scenes must be registered (the materials come from the resources).
std::shared_ptr<engine::Texture> RenderBoardPreview(int width, int height, bool pyramidBacks);
