#pragma once
// Draws a sprite in the world as a quad in the object's xy plane, facing -z like Mesh::Quad.

#include <memory>

#include "engine/core/math.h"
#include "engine/core/part.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Part {
public:
    std::shared_ptr<Sprite> sprite;
    /// Multiplies the sprite's pixels.
    Vector4 color{1.0f};
    /// World units, before the object's scale; the sprite's pivot sits on the object's position.
    Vector2 size{1.0f};
    bool flipX = false;
    bool flipY = false;
    /// Higher draws later (on top) among transparent things.
    int sortingOrder = 0;
    bool enabled = true;

    /// Sets `size` to the sprite's own world size (nothing without a sprite).
    void SetNativeSize() {
        if (sprite != nullptr) size = sprite->WorldSize();
    }
};

}  // namespace engine
