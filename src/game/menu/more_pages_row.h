#pragma once
// The main menu's small row of extra pages: the four-view and nine-view level pickers and the
// scroll list.

#include "engine/scene/behaviour.h"
#include "game/context/game_context.h"

class MorePagesRow : public engine::Behaviour {
public:
    explicit MorePagesRow(GameContext& context) : context_(context) {}

    void OnButtonFourViews();
    void OnButtonNineViews();
    void OnButtonScrollList();

private:
    GameContext& context_;
};
