#pragma once
// The nine-view picker: fills its preview cameras ("L1 Camera" .. "L9 Camera") with the levels
// of the current page and goes back to the menu on Escape.

#include <array>

#include "engine/scene/behaviour.h"
#include "game/context/game_context.h"
#include "game/menu/preview_picker.h"

class NineViewPicker : public engine::Behaviour {
public:
    explicit NineViewPicker(GameContext& context) : context_(context) {}

    int step = 0;  ///< step of the start-up machine

    static constexpr int kViews = 9;

    int selectedPage = 0;
    int selectedTheme = 0;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    /// The level of view `view` (0-based) on the current page, or −1 beyond the limit.
    int LevelOfView(int view) const;
    /// The limit of the current theme (themes past the table use the theme's level count).
    int LevelLimit() const;

private:
    PreviewPicker views_{kViews, [this](int view) { return LevelOfView(view); }};
    GameContext& context_;
};
