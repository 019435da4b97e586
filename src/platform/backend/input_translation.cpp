#include "platform/backend/input_translation.h"

#include "platform/input/input.h"

namespace engine {

void InputTranslation::PressAt(const Vector2& p) {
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
