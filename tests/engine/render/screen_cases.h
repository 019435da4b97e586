#pragma once
// The screens layout tests run on, and a guard that gives the screen back as a test found it.

#include <string>

#include "engine/render/screen.h"

/// Puts the screen's size, density and safe area back when it goes: a test that changes the
/// screen leaves it as it found it for whoever runs next.
struct ScreenRestorer {
    int width = engine::Screen::width;
    int height = engine::Screen::height;
    float dpi = engine::Screen::dpi;
    engine::ScreenInsets insets = engine::Screen::safeArea;
    ScreenRestorer() = default;
    ScreenRestorer(const ScreenRestorer&) = delete;
    ScreenRestorer& operator=(const ScreenRestorer&) = delete;
    ~ScreenRestorer() {
        engine::Screen::width = width;
        engine::Screen::height = height;
        engine::Screen::dpi = dpi;
        engine::Screen::safeArea = insets;
    }
};

/// A screen of a layout test: its size in pixels and its notch insets.
struct ScreenCase {
    int w, h;
    engine::ScreenInsets insets;
    std::string Name() const {
        return std::to_string(w) + "x" + std::to_string(h) + (insets == engine::ScreenInsets{} ? "" : " with insets");
    }
};

/// Phones standing and lying, a tall phone, a tablet, a desktop window, and two notched phones.
inline const ScreenCase kLayoutScreens[] = {
    {390, 844, {}},
    {360, 780, {}},
    {1080, 1920, {}},
    {1080, 2436, {}},
    {768, 1024, {}},
    {1280, 720, {}},
    {844, 390, {}},
    {390, 844, {0.0f, 47.0f, 0.0f, 34.0f}},
    {844, 390, {47.0f, 0.0f, 47.0f, 21.0f}},
};

/// Gives the screen this case's size and insets.
inline void UseScreen(const ScreenCase& s) {
    engine::Screen::width = s.w;
    engine::Screen::height = s.h;
    engine::Screen::safeArea = s.insets;
}
