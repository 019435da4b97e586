/*
 * Scales event points to pixels and splits a press and release of one frame across two, by parking
 * the release in heldRelease_.
 */
#include "engine/input/input_translation.h"

#include "engine/input/input.h"

namespace engine {

void InputTranslation::SetSizes(double eventWidth, double eventHeight, int pixelWidth, int pixelHeight) {
    scaleX_ = eventWidth > 0.0 ? pixelWidth / eventWidth : 1.0;
    scaleY_ = eventHeight > 0.0 ? pixelHeight / eventHeight : 1.0;
    pixelHeight_ = pixelHeight;
    CountEvent();
}

Vector2 InputTranslation::ToPixels(double x, double y) const {
    // With 400x300 event units on 800x600 pixels, (100, 50) becomes (200, 600 - 100 = 500).
    return {static_cast<float>(x * scaleX_), static_cast<float>(pixelHeight_ - y * scaleY_)};
}

void InputTranslation::PressAt(const Vector2& p) {
    // Release before press: the other order would leave pointerHeld false.
    if (heldRelease_) HandOverHeldRelease();
    input_.PointerDown(p);
}

void InputTranslation::ReleaseAt(const Vector2& p) {
    if (input_.Next().pointerDown)
        heldRelease_ = p;  // pressed this very frame: release on the next one
    else
        input_.PointerUp(p);
}

void InputTranslation::HandOverHeldRelease() {
    if (!heldRelease_) return;
    input_.PointerUp(*heldRelease_);
    heldRelease_.reset();
    ++events_;
}

}  // namespace engine
