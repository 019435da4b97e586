#pragma once
// The main menu's small row of extra pages: the four-view and nine-view level pickers and the
// scroll list.

#include "platform/core/message_table.h"
#include "state/game_context.h"

class MoreScenesScript : public engine::MessageBehaviour<MoreScenesScript> {
public:
    explicit MoreScenesScript(GameContext& context) : context_(context) {}

    static void BindMessages(engine::MessageTable<MoreScenesScript>& t);

    void OnButtonView4();
    void OnButtonRand();
    void OnButtonScrollList();

private:
    GameContext& context_;
};
