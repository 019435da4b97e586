#pragma once
// HUD layout under a root canvas "Canvas": places the title, the progress bar and four texts for
// the screen size (laid out at 1080 pixels wide and scaled), then in every Gui pass fills the
// texts and the bar from its statics.

#include <array>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "game/context/game_context.h"

class Hud : public engine::Behaviour {
public:
    explicit Hud(GameContext& context) : context_(context) {}

    engine::NodeRef titleImage;
    engine::NodeRef progressBarBack;
    engine::NodeRef progressBar;
    engine::NodeRef levelText;
    engine::NodeRef tilesText;
    engine::NodeRef timeText;
    engine::NodeRef bestText;
    float widthScale = 1.0f;  // screen width / 1080
    /// Places of the level, tiles, time and best texts at 1080 wide (y down from the top).
    std::array<engine::Vector2, 4> textPositions{engine::Vector2(167, 60), engine::Vector2(540, 60),
                                                 engine::Vector2(167, 125), engine::Vector2(540, 125)};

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
