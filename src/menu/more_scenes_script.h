#pragma once
// The main menu's small row of extra pages: the four-view and nine-view level pickers and the
// scroll list.

#include "platform/core/message_table.h"

class MoreScenesScript : public engine::MessageBehaviour<MoreScenesScript> {
public:
    static void BindMessages(engine::MessageTable<MoreScenesScript>& t);

    void OnButtonView4();
    void OnButtonRand();
    void OnButtonScrollList();
};
