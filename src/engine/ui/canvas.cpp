/*
 * Keeps a process-wide list of attached canvases and works out the UI scale. The list holds plain
 * pointers it does not own, so each attach needs its matching detach before the canvas goes away.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/screen.h"
#include "engine/scene/node.h"

namespace engine {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

const std::vector<Canvas*>& Canvas::All() {
    return Registry();
}

void Canvas::OnAttached() {
    Registry().push_back(this);
}

void Canvas::OnDetached() {
    std::erase(Registry(), this);
}

bool Canvas::IsActive() const {
    return enabled && Owner().IsActiveInTree();
}

float Canvas::ScaleFactor() const {
    if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f) || Screen::width <= 0 || Screen::height <= 0)
        return 1.0f;
    // Blend in log space so halving one side and doubling the other cancels out.
    const float byWidth = std::log2(static_cast<float>(Screen::width) / referenceResolution.x);
    const float byHeight = std::log2(static_cast<float>(Screen::height) / referenceResolution.y);
    // With a 1080 x 1920 reference, a 2160 x 960 screen gives logs of 1 and -1; a match of 0.5
    // blends them to 0, a factor of 1.
    return std::exp2(Scalar::Lerp(byWidth, byHeight, matchWidthOrHeight));
}

}  // namespace engine
