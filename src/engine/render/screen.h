#pragma once
// The screen the game draws to, the language of the device, and the pixel rectangle used by
// cameras, sprites and UI. Backends set the real values at start-up and on resize.

#include <string_view>

#include "engine/core/math.h"

namespace engine {

/// Axis-aligned rectangle: corner (x, y), width w, height h. Which corner and which units depend on
/// the user: screen and texture pixels have their origin bottom left, immediate-mode Gui rects top left.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    /// Half-open: the left and bottom edges are inside, the right and top edges are not, so two
    /// rects that share an edge never both contain a point of it.
    bool Contains(const Vector2& p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Vector2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool operator==(const Rect&) const = default;
};

/// Pixels at each edge of the screen that notches, rounded corners or a home bar cover.
struct ScreenInsets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    bool operator==(const ScreenInsets&) const = default;
};

/// Size of the drawing surface in pixels. Backends set it at start-up and on every resize or
/// turn; layouts follow it.
struct Screen {
    static inline int width = 1080;
    static inline int height = 1920;
    /// Dots per inch; 160 (the usual baseline) until a backend knows better.
    static inline float dpi = 160.0f;
    /// What the device covers at the edges; none on a desktop window.
    static inline ScreenInsets safeArea{};
};

enum class SystemLanguage {
    Unknown,
    English,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Japanese,
    Korean,
    French,
    German,
    Spanish,
    Portuguese,
    Italian,
    Russian,
};

struct Application {
    /// Language of the device; backends set it, tests may too.
    static inline SystemLanguage systemLanguage = SystemLanguage::English;
};

/// The language's name as the game compares it ("English", "ChineseSimplified", "ChineseTraditional", ...).
std::string_view SystemLanguageName(SystemLanguage language = Application::systemLanguage);

}  // namespace engine
