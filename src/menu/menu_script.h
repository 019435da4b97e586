#pragma once
// The main menu. Its statics are the selection state that carries the player's choices from
// the menus into the play scene and back.

#include <array>

#include "platform/core/message_table.h"
#include "state/selection_state.h"

class MenuScript : public engine::MessageBehaviour<MenuScript>, public MenuScriptState {
public:
    static void BindMessages(engine::MessageTable<MenuScript>&) {}
};
