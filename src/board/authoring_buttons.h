#pragma once
// The authoring panel's buttons. UI widgets call their handlers by name, so this behaviour,
// beside the board on "Scripts", takes the button names and calls the board's typed authoring
// calls.

#include "platform/core/message_table.h"

class AuthoringButtons : public engine::MessageBehaviour<AuthoringButtons> {
public:
    static void BindMessages(engine::MessageTable<AuthoringButtons>& t);

private:
    void LoadLayout();
    void SaveLayout();
    void LoadCheckedGroups();
    void SaveCheckedGroups();
};
