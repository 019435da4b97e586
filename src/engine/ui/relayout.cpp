/*
 * Compares the screen with the one last arranged for, and runs the callback again when they
 * differ.
 */
#include "engine/ui/relayout.h"

namespace engine {

void Relayout::ArrangeNow() {
    width_ = Screen::width;
    height_ = Screen::height;
    insets_ = Screen::safeArea;
    if (arrange_) arrange_();
}

void Relayout::OnUpdate() {
    if (Screen::width != width_ || Screen::height != height_ || !(Screen::safeArea == insets_)) ArrangeNow();
}

}  // namespace engine
