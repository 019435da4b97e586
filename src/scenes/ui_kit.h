#pragma once
// Layout and widgets of the menu scenes: one palette, one font, big rounded buttons.
//
// A canvas root is scaled so that a reference layout fits the screen; positions below it are in
// reference pixels, origin bottom left. Portrait screens get a 1080 x 1920 reference and
// landscape ones 1920 x 1080; the reference area keeps the screen's shape, so a tall phone gets
// a taller area (2436 on a 1080 x 2436 screen) and a wide one a wider area.
//
// Every menu scene builds its widgets once and places them with an arrangement that runs again
// whenever the screen is resized, turned or its insets change (ArrangeOnEveryScreen).

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/font.h"
#include "engine/render/screen.h"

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
    static inline const engine::Vector4 Bar{0.05f, 0.09f, 0.15f, 0.9f};
    static inline const engine::Vector4 Primary{0.965f, 0.760f, 0.310f, 1.0f};    // warm gold
    static inline const engine::Vector4 Secondary{0.290f, 0.620f, 0.650f, 1.0f};  // teal
    static inline const engine::Vector4 Muted{0.270f, 0.320f, 0.400f, 1.0f};      // slate
    static inline const engine::Vector4 Light{0.965f, 0.960f, 0.935f, 1.0f};
    static inline const engine::Vector4 Dim{0.640f, 0.690f, 0.760f, 1.0f};
    static inline const engine::Vector4 Ink{0.110f, 0.120f, 0.160f, 1.0f};
    static inline const engine::Vector4 Accent{1.000f, 0.880f, 0.450f, 1.0f};
    static inline const engine::Vector4 Warning{1.000f, 0.560f, 0.420f, 1.0f};
};

/// The reference area of the current screen.
struct ScreenLayout {
    float scale = 1.0f;      ///< screen pixels per reference pixel
    float width = 1080.0f;   ///< reference pixels
    float height = 1920.0f;  ///< reference pixels
    bool landscape = false;
    /// What notches and bars cover at each edge, reference pixels.
    engine::ScreenInsets insets{};

    /// The portrait reference (1080 x 1920) fitted to the screen, whatever its shape.
    static ScreenLayout ForScreen();
    /// The reference of the screen's orientation: 1080 x 1920 standing, 1920 x 1080 lying, with
    /// the screen's insets.
    static ScreenLayout ForMenus();

    float CentreX() const { return width * 0.5f; }
    /// A point `dy` below the top edge, `dx` right of the centre line.
    engine::Vector3 FromTop(float dx, float dy) const { return {CentreX() + dx, height - dy, 0.0f}; }
    /// A point `dy` above the bottom edge, `dx` right of the centre line.
    engine::Vector3 FromBottom(float dx, float dy) const { return {CentreX() + dx, dy, 0.0f}; }

    /// The part of the area nothing covers (origin bottom left).
    engine::Rect Safe() const;
    /// The safe part above the banner strip: where the menus put their widgets.
    engine::Rect Content() const;
    /// A reference rectangle in 0..1 of the screen (for camera viewports and touch areas).
    engine::Rect ToScreenFractions(const engine::Rect& r) const;
};

/// A root object with a canvas, scaled for the screen.
engine::Node* CanvasRoot(const std::string& name, const ScreenLayout& layout, int sortOrder = 0,
                         engine::Node* parent = nullptr);
/// Scales a canvas root for `layout` and gives it the layout's size.
void FitCanvas(engine::Node* root, const ScreenLayout& layout);
/// Puts a Relayout on the canvas `root` that refits it and runs `arrange` with the menu layout
/// of the screen now, and whenever the screen changes; it also runs once at once.
void ArrangeOnEveryScreen(engine::Node* root, std::function<void(const ScreenLayout&)> arrange);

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
/// in that order) and the caption "Text", sized to fit.
engine::Node* ButtonWidget(const std::string& name, engine::Node* parent, const engine::Vector3& position,
                           const engine::Vector2& size, std::function<void()> onPress, const std::string& caption,
                           const engine::Vector4& color);

// placing

/// Puts a widget's pivot at `position` (local) and scales it evenly by `scale`.
void Place(engine::Node* widget, const engine::Vector2& position, float scale = 1.0f);
/// Gives a plain widget (a Fill, a Label, an empty Widget) a new size.
void Resize(engine::Node* widget, const engine::Vector2& size);
/// Gives a rounded panel a new size, its picture drawn again for it.
void ResizePanel(engine::Node* panel, const engine::Vector2& size, float radius = 36.0f);
/// The largest factor, at most 1, that fits `size` into `room`.
float FitScale(const engine::Vector2& size, const engine::Vector2& room);

// text

/// The block `text` takes drawn at `fontSize` (reference pixels) and, when `wrapWidth` > 0,
/// wrapped at that width as the renderer wraps it: the widest line by the lines' height.
engine::Vector2 MeasureText(const engine::Text& text, float fontSize, float wrapWidth);
/// Gives `text` the largest font size up to `preferred` at which it fits its widget less
/// `padding` at the left and right (wrapped, when the text wraps).
void FitText(engine::Text* text, int preferred, float padding = 16.0f);

/// A camera that clears to the menu background.
engine::Node* BackgroundCamera(const std::string& name);

}  // namespace ui
