#pragma once
// Taps on the UI. The widgets under active canvases are ordered as they draw: canvases by sort order
// (ties in tree order), then depth first within each canvas, later on top. A tap goes to the top-most
// widget that takes taps and whose RectTransform contains the pixel: a Button, Toggle, InputField or
// ScrollRect, an Image with raycastTarget, or a Text with raycastTarget (each enabled, on an active
// object). That widget, or the nearest ancestor up to its canvas with an enabled Button, Toggle or
// InputField, handles it; a non-interactable handler swallows the tap.
//
// An open dialog (engine/ui/dialog.h) owns the input: widgets drawn before it are covered and
// take no taps at all.

#include <vector>

#include "engine/core/math.h"

namespace engine {

class Node;
class World;

/// One object with a RectTransform under an active canvas.
struct UiWidget {
    Node* object = nullptr;
    Node* canvasRoot = nullptr;
    bool covered = false;  ///< an open dialog draws over it: it takes no taps
};

class UiEvents {
public:
    /// Clicks what the tap at `pixel` lands on (Button::Click, Toggle::Click, focuses an InputField).
    /// True when something handled it. Uses the running engine's world (false without one).
    static bool Click(const Vector2& pixel);
    static bool Click(const World& world, const Vector2& pixel);

    /// The top-most UI object that takes a tap at `pixel`, or nullptr: the play code ignores taps
    /// that land on the UI.
    static Node* HitTest(const Vector2& pixel);
    static Node* HitTest(const World& world, const Vector2& pixel);

    /// Every active object with a RectTransform under the active canvases, in drawing order.
    static std::vector<UiWidget> Widgets(const World& world);
    /// Whether `object` takes taps at all (its parts, not where it is).
    static bool TakesTaps(const Node& object);

    /// The top-most open dialog's object, or nullptr.
    static Node* OpenDialog();
    static Node* OpenDialog(const World& world);
    /// A dialog is open: input outside the UI (the board, the camera) is the dialog's too.
    static bool ModalOpen() { return OpenDialog() != nullptr; }
};

}  // namespace engine
