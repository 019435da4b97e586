#pragma once
// The main menu's small row of extra pages: the four-view and nine-view level pickers and the
// scroll list.

#include "platform/core/behaviour.h"

class MoreScenesScript : public engine::Behaviour {
public:
    void OnButtonView4();
    void OnButtonRand();
    void OnButtonScrollList();
};
