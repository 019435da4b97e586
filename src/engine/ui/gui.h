#pragma once
// Immediate-mode labels (debug read-outs, overlays). Behaviours call Gui::Label from OnDrawGui; the engine
// calls Gui::BeginFrame at the start of the Gui pass; the renderer draws Gui::Labels() afterwards and
// tests read them. Gui rects have their origin at the TOP left of the screen, y down.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/font.h"
#include "engine/render/screen.h"

namespace engine {

struct GuiStyle {
    int fontSize = 14;
    Vector4 color{1.0f};
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Nullptr: the renderer's default font.
    std::shared_ptr<Font> font;
};

/// One label of this frame.
struct GuiLabel {
    Rect rect;  ///< top-left origin
    std::string text;
    GuiStyle style;
};

class Gui {
public:
    /// Forgets the previous frame's labels.
    static void BeginFrame();
    /// Adds a label for this frame.
    static void Label(const Rect& rect, std::string_view text, const GuiStyle& style = {});
    /// This frame's labels, in call order.
    static const std::vector<GuiLabel>& Labels();
    /// The same rectangle with its origin at the bottom left (screen pixels as everything else uses).
    static Rect ToScreen(const Rect& guiRect);
};

}  // namespace engine
