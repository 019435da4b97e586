#pragma once
// HUD layout under a root canvas "Canvas": places the title, the progress bar and four texts for
// the screen size (laid out at 1080 pixels wide and scaled), then in every Gui pass fills the
// texts and the bar from its statics.

#include <array>
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "game/context/game_context.h"

class Hud : public engine::Behaviour {
public:
    explicit Hud(GameContext& context) : context_(context) {}

    engine::NodeRef UiTitleImageObject;
    engine::NodeRef UiProgressBarBackObject;
    engine::NodeRef UiProgressBarObject;
    engine::NodeRef UiTextLevelObject;
    engine::NodeRef UiTextTilesObject;
    engine::NodeRef UiTextTimeObject;
    engine::NodeRef UiTextBestObject;
    float ScaleRateX = 1.0f;  // screen width / 1080
    /// x, y of the level, tiles, time and best texts at 1080 wide (y down from the top), two spare.
    std::array<float, 10> TextLocXY{167, 60, 540, 60, 167, 125, 540, 125, 0, 0};

    void OnStart() override;
    void OnDrawGui() override;

    // button handlers
    void OnButton();

private:
    void LayoutTitleImage();
    void LayoutProgressBar(engine::Node* bar, float height);
    void LayoutText(engine::Node* text, int slot);
    GameContext& context_;
};
