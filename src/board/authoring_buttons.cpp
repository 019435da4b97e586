/*
 * Forwards four named UI messages to the authoring mode of the board on this behaviour's own
 * object, looking the board up anew on each call.
 */
#include "board/authoring_buttons.h"

#include "board/board.h"

using namespace engine;

// The strings are what callers send, so renaming a method must leave them unchanged.
void AuthoringButtons::BindMessages(MessageTable<AuthoringButtons>& t) {
    t.On("LoadLayout", &AuthoringButtons::LoadLayout);
    t.On("SaveLayout", &AuthoringButtons::SaveLayout);
    t.On("LoadCheckedGroups", &AuthoringButtons::LoadCheckedGroups);
    t.On("SaveCheckedGroups", &AuthoringButtons::SaveCheckedGroups);
}

void AuthoringButtons::LoadLayout() {
    // With no Board on the owner, Of returns null and the message does nothing.
    if (Board* board = Board::Of(&Owner())) board->AuthoringMode().LoadLayout();
}

void AuthoringButtons::SaveLayout() {
    if (Board* board = Board::Of(&Owner())) board->AuthoringMode().SaveLayout();
}

void AuthoringButtons::LoadCheckedGroups() {
    if (Board* board = Board::Of(&Owner())) board->AuthoringMode().LoadCheckedGroups();
}

void AuthoringButtons::SaveCheckedGroups() {
    if (Board* board = Board::Of(&Owner())) board->AuthoringMode().SaveCheckedGroups();
}
