#pragma once
// UI picture: a sprite (or a plain colour) filling the widget's RectTransform.

#include <memory>

#include "engine/core/math.h"
#include "engine/core/part.h"
#include "engine/render/sprite.h"

namespace engine {

enum class ImageType { Simple, Filled };
/// How a Filled image is cut: from the left, from the bottom, or clockwise from the top.
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Part {
public:
    /// Nullptr: a plain rectangle of `color`.
    std::shared_ptr<Sprite> sprite;
    Vector4 color{1.0f};
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Shown part of a Filled image, 0..1 (read clamped).
    float fillAmount = 1.0f;
    /// Takes taps (so they do not reach what lies below, the 3D board included).
    bool raycastTarget = true;
    bool enabled = true;

    float ClampedFill() const { return Scalar::Clamp01(fillAmount); }
};

}  // namespace engine
