#pragma once
// The view picker: four levels at a time, each shown by a preview camera ("L1 Camera" ..
// "L4 Camera"). A tap on a view starts that level when the grid would let it be played (every
// level in the authoring mode); a locked one says so. Page, random and back buttons go with it.
// The pickers build no previews themselves: they ask the cameras' previews.

#include <array>

#include "engine/render/screen.h"
#include "engine/scene/behaviour.h"
#include "game/context/game_context.h"
#include "game/menu/locked_notice.h"
#include "game/menu/preview_picker.h"

class FourViewPicker : public engine::Behaviour {
public:
    explicit FourViewPicker(GameContext& context) : context_(context) {}

    static constexpr int kViews = 4;

    int step = 0;  ///< step of the start-up machine

    /// Each view's touch area in 0..1 of the screen, origin bottom left; the scene's layout
    /// puts them where it draws the views.
    std::array<engine::Rect, kViews> touchAreas{{{0.025f, 0.575f, 0.45f, 0.3f},
                                                 {0.525f, 0.575f, 0.45f, 0.3f},
                                                 {0.025f, 0.25f, 0.45f, 0.3f},
                                                 {0.525f, 0.25f, 0.45f, 0.3f}}};
    int selectedPage = 0;
    int selectedTheme = 0;
    /// Levels up to this index may be started (read when the scene starts).
    int openLevelLimit = 0;
    LockedNotice lockedNotice;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDrawGui() override;

    void OnButtonLeft();
    void OnButtonRight();
    void OnButtonFastLeft();
    void OnButtonFastRight();
    void OnButtonRandom();
    void OnButtonHome();

    /// The level a view of the current page stands for, or −1 beyond the theme's levels.
    int LevelOfView(int view) const;
    /// The first view (1..4) whose touch area holds the pixel, or 0.
    int ViewAt(float x, float y) const;
    /// Starts the level of view `view` (1..4) when it exists and is open.
    void TapView(int view);
    bool IsOpen(int level) const { return level <= openLevelLimit; }

private:
    int LevelCount() const;
    void ReadRecords();
    void MirrorAndRefresh();
    void ShowPagingState();

    PreviewPicker views_{kViews, [this](int view) { return LevelOfView(view); },
                         [this](int level) { return IsOpen(level); }, [this] { ReadRecords(); }};
    GameContext& context_;
};
