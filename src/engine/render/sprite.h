#pragma once
// A region of a texture drawn as a flat picture (UI images, 2D sprites).

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"

namespace engine {

class Sprite {
public:
    Sprite() = default;
    /// `pixelRect` is in texture pixels, origin bottom left.
    Sprite(std::shared_ptr<Texture> tex, const Rect& pixelRect, std::string spriteName = {},
           const Vector2& spritePivot = Vector2(0.5f), float unitPixels = 100.0f)
        : name(std::move(spriteName)),
          texture(std::move(tex)),
          rect(pixelRect),
          pivot(spritePivot),
          pixelsPerUnit(unitPixels) {}

    /// A sprite covering the whole texture (empty rect for a null texture), named after it.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture);

    std::string name;
    std::shared_ptr<Texture> texture;
    /// Texture pixels, origin bottom left.
    Rect rect;
    /// 0..1 within the rect; (0.5, 0.5) is the centre.
    Vector2 pivot{0.5f};
    /// Texture pixels per world unit.
    float pixelsPerUnit = 100.0f;

    /// `rect` in uv units (0..1 of the texture); all zero without a texture.
    Rect UvRect() const;
    /// Size in world units at `pixelsPerUnit` (zero when it is not positive).
    Vector2 WorldSize() const;
};

}  // namespace engine
