#pragma once
// The nine-view picker: fills its preview cameras ("L1 Camera" .. "L9 Camera") with the levels
// of the current page. A tap on a view starts its level when the grid would let it be played
// (every level in the authoring mode); a locked one says so. Back and Escape return to the menu.

#include <array>

#include "engine/render/screen.h"
#include "engine/scene/behaviour.h"
#include "game/context/game_context.h"
#include "game/menu/locked_notice.h"
#include "game/menu/preview_picker.h"

class NineViewPicker : public engine::Behaviour {
public:
    explicit NineViewPicker(GameContext& context) : context_(context) {}

    static constexpr int kViews = 9;

    int step = 0;  ///< step of the start-up machine

    int selectedPage = 0;
    int selectedTheme = 0;
    /// Each view's touch area in 0..1 of the screen, origin bottom left, set by the scene's layout.
    std::array<engine::Rect, kViews> touchAreas{};
    /// Levels up to this index may be started (read when the scene starts).
    int openLevelLimit = 0;
    LockedNotice lockedNotice;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDrawGui() override;

    void OnButtonHome();

    /// The level of view `view` (0-based) on the current page, or −1 beyond the limit.
    int LevelOfView(int view) const;
    /// The limit of the current theme (themes past the table use the theme's level count).
    int LevelLimit() const;
    /// The view (0-based) whose touch area holds the pixel, or −1.
    int ViewAt(float x, float y) const;
    /// Starts the level of view `view` (0-based) when it exists and is open.
    void TapView(int view);
    bool IsOpen(int level) const { return level <= openLevelLimit; }

private:
    void ReadRecords();

    PreviewPicker views_{kViews, [this](int view) { return LevelOfView(view); },
                         [this](int level) { return IsOpen(level); }};
    GameContext& context_;
};
