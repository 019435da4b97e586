#pragma once
// HUD layout under a root canvas "Canvas": places the title, the progress bar and four texts for
// the screen size (laid out at 1080 pixels wide and scaled), then in every GUI pass fills the
// texts and the bar from its statics.

#include <array>
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "game/context/game_context.h"

class UI_Script : public engine::Behaviour {
public:
    explicit UI_Script(GameContext& context) : context_(context) {}

    engine::ObjRef UiTitleImageObject;
    engine::ObjRef UiProgressBarBackObject;
    engine::ObjRef UiProgressBarObject;
    engine::ObjRef UiTextLevelObject;
    engine::ObjRef UiTextTilesObject;
    engine::ObjRef UiTextTimeObject;
    engine::ObjRef UiTextBestObject;
    float ScaleRateX = 1.0f;  // screen width / 1080
    /// x, y of the level, tiles, time and best texts at 1080 wide (y down from the top), two spare.
    std::array<float, 10> TextLocXY{167, 60, 540, 60, 167, 125, 540, 125, 0, 0};

    void Start() override;
    void OnGUI() override;

    // button handlers
    void BottonProc1();

private:
    void LayoutTitleImage();
    void LayoutProgressBar(engine::GameObject* bar, float height);
    void LayoutText(engine::GameObject* text, int slot);
    GameContext& context_;
};
