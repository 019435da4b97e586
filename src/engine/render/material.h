#pragma once
// Surface look of a mesh: colour, optional picture, transparency, glow. Shared by pointer between
// renderers; copy it (std::make_shared<Material>(*other)) for a per-object variant.

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"

namespace engine {

class Material {
public:
    Material() = default;
    explicit Material(std::string materialName, const Vector4& tint = Vector4(1.0f))
        : name(std::move(materialName)), color(tint) {}

    std::string name;
    /// Multiplies the texture (components 0..1).
    Vector4 color{1.0f};
    /// Nullptr: plain colour.
    std::shared_ptr<Texture> texture;
    /// The part of `texture` drawn, in uv units (origin bottom left); the whole texture by
    /// default. Lets the card faces share one atlas.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    /// Drawn after opaque geometry, blended by alpha, without depth writes.
    bool transparent = false;
    /// Added to the lit colour; rgb used, alpha ignored.
    Vector4 emission{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace engine
