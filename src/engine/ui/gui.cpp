#include "engine/ui/gui.h"

namespace engine {
namespace {
std::vector<GuiLabel>& Frame() {
    static std::vector<GuiLabel> labels;
    return labels;
}
}  // namespace

void GUI::BeginFrame() {
    Frame().clear();
}

void GUI::Label(const Rect& rect, std::string_view text, const GUIStyle& style) {
    Frame().push_back(GuiLabel{rect, std::string(text), style});
}

const std::vector<GuiLabel>& GUI::Labels() {
    return Frame();
}

Rect GUI::ToScreen(const Rect& guiRect) {
    return {guiRect.x, static_cast<float>(Screen::height) - guiRect.y - guiRect.h, guiRect.w, guiRect.h};
}

}  // namespace engine
