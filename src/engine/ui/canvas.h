#pragma once
// Root of a UI tree. Widgets below it are laid out in screen pixels (origin bottom left, z = 0): their
// Transform world positions and scales are pixels. Canvases draw, and take taps, in increasing sort
// order; a canvas below another canvas belongs to the upper one's tree.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/part.h"

namespace engine {

class Canvas : public Part {
public:
    /// The screen size the UI was authored for.
    Vector2 referenceResolution{1080.0f, 1920.0f};
    /// Higher draws later (on top) and is hit first.
    int sortOrder = 0;
    /// How ScaleFactor follows the screen: 0 by width, 1 by height, between blends the two.
    float matchWidthOrHeight = 0.0f;
    bool enabled = true;

    /// Enabled and its object active in the hierarchy.
    bool IsActive() const;
    /// Factor from reference pixels to the current screen's pixels (1 on a 1080 x 1920 screen). The
    /// game applies it to the canvas root's scale when the screen differs.
    float ScaleFactor() const;

    /// Every canvas attached to an object, in no particular order: finding the UI needs no walk
    /// over the whole world (a board has hundreds of cubes).
    static const std::vector<Canvas*>& All();

    void OnAttached() override;
    void OnDetached() override;
};

}  // namespace engine
