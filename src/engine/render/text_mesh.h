#pragma once
// Text drawn in the world, in the object's xy plane facing -z (readable from a camera looking along +z).

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/part.h"
#include "engine/render/font.h"

namespace engine {

class TextMesh : public Part {
public:
    std::string text;
    Vector4 color{1.0f};
    /// Scales the glyphs; see LineHeight.
    float characterSize = 1.0f;
    /// Glyph size in points; 0 (or less) reads as 10.
    int fontSize = 0;
    /// Which point of the text block sits on the object's position.
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 1.0f;
    /// Nullptr: the renderer's default font.
    std::shared_ptr<Font> font;
    bool enabled = true;

    /// Height of one line in world units, before the object's scale: characterSize * fontSize / 10.
    float LineHeight() const { return characterSize * static_cast<float>(fontSize > 0 ? fontSize : 10) / 10.0f; }
};

}  // namespace engine
