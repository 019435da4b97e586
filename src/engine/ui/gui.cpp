/*
 * Collects labels in one shared list that lasts until BeginFrame empties it.
 */
#include "engine/ui/gui.h"

namespace engine {
namespace {
std::vector<GuiLabel>& Frame() {
    static std::vector<GuiLabel> labels;
    return labels;
}
}  // namespace

void Gui::BeginFrame() {
    Frame().clear();
}

void Gui::Label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    Frame().push_back(GuiLabel{rect, std::string(text), style});
}

const std::vector<GuiLabel>& Gui::Labels() {
    return Frame();
}

Rect Gui::ToScreen(const Rect& guiRect) {
    // On a screen 1920 high, y 10 with h 30 becomes 1920 - 10 - 30 = 1880, the rectangle's bottom
    // edge.
    return {guiRect.x, static_cast<float>(Screen::height) - guiRect.y - guiRect.h, guiRect.w, guiRect.h};
}

}  // namespace engine
