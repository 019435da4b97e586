#pragma once
// Layout and widgets of the menu scenes: one palette, one font, big rounded buttons.
//
// A canvas root is scaled so that a 1080 x 1920 reference layout fits the screen; positions
// below it are in reference pixels. The reference area keeps the screen's shape: a tall phone
// gets a taller area (2436 on a 1080 x 2436 screen), so rows anchored to the top edge stay at
// the top and those anchored to the bottom stay at the bottom.

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/render/font.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace ui {

/// Resource path of the game's font.
inline constexpr std::string_view kGameFontPath = engine::kDefaultFontPath;

/// Height kept free at the bottom for the banner advert, reference pixels.
inline constexpr float kBannerHeight = 180.0f;

struct Palette {
    static inline const engine::Vector4 Background{0.075f, 0.125f, 0.200f, 1.0f};
    static inline const engine::Vector4 Panel{0.125f, 0.190f, 0.290f, 0.96f};
    static inline const engine::Vector4 Shade{0.02f, 0.04f, 0.08f, 0.72f};
    static inline const engine::Vector4 Primary{0.965f, 0.760f, 0.310f, 1.0f};    // warm gold
    static inline const engine::Vector4 Secondary{0.290f, 0.620f, 0.650f, 1.0f};  // teal
    static inline const engine::Vector4 Muted{0.270f, 0.320f, 0.400f, 1.0f};      // slate
    static inline const engine::Vector4 Light{0.965f, 0.960f, 0.935f, 1.0f};
    static inline const engine::Vector4 Dim{0.640f, 0.690f, 0.760f, 1.0f};
    static inline const engine::Vector4 Ink{0.110f, 0.120f, 0.160f, 1.0f};
    static inline const engine::Vector4 Accent{1.000f, 0.880f, 0.450f, 1.0f};
};

/// The reference area of the current screen.
struct ScreenLayout {
    float scale = 1.0f;      ///< screen pixels per reference pixel
    float width = 1080.0f;   ///< reference pixels
    float height = 1920.0f;  ///< reference pixels

    static ScreenLayout ForScreen();

    float CentreX() const { return width * 0.5f; }
    /// A point `dy` below the top edge, `dx` right of the centre line.
    engine::Vector3 FromTop(float dx, float dy) const { return {CentreX() + dx, height - dy, 0.0f}; }
    /// A point `dy` above the bottom edge, `dx` right of the centre line.
    engine::Vector3 FromBottom(float dx, float dy) const { return {CentreX() + dx, dy, 0.0f}; }
};

/// A root object with a canvas, scaled for the screen.
engine::Node* CanvasRoot(const std::string& name, const ScreenLayout& layout, int sortOrder = 0,
                         engine::Node* parent = nullptr);

/// An empty widget: a rectangle of `size` at `position` (local, reference pixels).
engine::Node* Widget(const std::string& name, engine::Node* parent, const engine::Vector3& position,
                     const engine::Vector2& size);
/// A widget with a rounded panel picture tinted `color`; `takesTaps` lets it swallow taps.
engine::Node* Panel(const std::string& name, engine::Node* parent, const engine::Vector3& position,
                    const engine::Vector2& size, const engine::Vector4& color, bool takesTaps = false,
                    float radius = 36.0f);
/// A plain full-area rectangle of `color` (backgrounds, shades).
engine::Node* Fill(const std::string& name, engine::Node* parent, const engine::Vector3& position,
                   const engine::Vector2& size, const engine::Vector4& color, bool takesTaps);
/// A text widget in the game's font.
engine::Text* Label(const std::string& name, engine::Node* parent, const engine::Vector3& position,
                    const engine::Vector2& size, const std::string& text, int fontSize, const engine::Vector4& color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
/// A rounded button that runs `onPress` when tapped. Its children: "Lip" and "Face" (pictures, drawn
/// in that order) and the caption "Text".
engine::Node* ButtonWidget(const std::string& name, engine::Node* parent, const engine::Vector3& position,
                           const engine::Vector2& size, std::function<void()> onPress, const std::string& caption,
                           const engine::Vector4& color);

/// A camera that clears to the menu background.
engine::Node* BackgroundCamera(const std::string& name);

}  // namespace ui
