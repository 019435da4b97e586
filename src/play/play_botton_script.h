#pragma once
// Button behaviour that scenes may carry; its handler does nothing.

#include "platform/core/message_table.h"

class PlayBottonScript : public engine::MessageBehaviour<PlayBottonScript> {
public:
    static void BindMessages(engine::MessageTable<PlayBottonScript>& t);

    void Start() override {}

    // button handlers
    void BottonProc1() {}
};
