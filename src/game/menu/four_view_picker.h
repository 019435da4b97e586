#pragma once
// The view picker: four levels at a time, one per quarter of the screen, each shown by a
// preview camera ("L1 Camera" .. "L4 Camera"). A tap on a quarter starts that level; page,
// random and home buttons go with it. The pickers build no previews themselves: they ask the
// cameras' previews.

#include "engine/scene/behaviour.h"
#include "game/context/game_context.h"
#include "game/menu/preview_picker.h"

class FourViewPicker : public engine::Behaviour {
public:
    explicit FourViewPicker(GameContext& context) : context_(context) {}

    int step = 0;  ///< step of the start-up machine

    int previewCount = 4;
    /// Lower-left corner of each view's touch area, screen fractions.
    float previewRects[4][2] = {{0.025f, 0.575f}, {0.525f, 0.575f}, {0.025f, 0.25f}, {0.525f, 0.25f}};
    float previewWidth = 0.45f;
    float previewHeight = 0.3f;
    int selectedPage = 0;
    int selectedTheme = 0;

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
    /// Starts the level of view `view` (1..4) when it exists and is unlocked.
    void TapView(int view);

private:
    int LevelCount() const;
    void ReadRecords();
    void MirrorAndRefresh();

    PreviewPicker views_{previewCount, [this](int view) { return LevelOfView(view); }, [this] { ReadRecords(); }};
    GameContext& context_;
};
