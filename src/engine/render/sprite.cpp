/*
 * Converts a sprite's pixel rectangle to uv and world units.
 */
#include "engine/render/sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture) {
    const Rect whole = texture != nullptr ? Rect{0.0f, 0.0f, static_cast<float>(texture->Width()),
                                                 static_cast<float>(texture->Height())}
                                          : Rect{};
    // The name is read before the next line moves `texture` away.
    std::string name = texture != nullptr ? texture->Name() : std::string();
    return std::make_shared<Sprite>(std::move(texture), whole, std::move(name));
}

Rect Sprite::UvRect() const {
    // Guards the divisions below. In a 256 x 128 texture, the rect (64, 0, 64, 64) becomes (0.25,
    // 0, 0.25, 0.5).
    if (texture == nullptr || texture->Width() <= 0 || texture->Height() <= 0) return {};
    const auto w = static_cast<float>(texture->Width());
    const auto h = static_cast<float>(texture->Height());
    return {rect.x / w, rect.y / h, rect.w / w, rect.h / h};
}

Vector2 Sprite::WorldSize() const {
    // A NaN scale also gives zero.
    if (!(pixelsPerUnit > 0.0f)) return Vector2(0.0f);
    return Vector2(rect.w, rect.h) / pixelsPerUnit;
}

}  // namespace engine
