#pragma once
// Marks a widget tree as a dialog: while it is open (its object active and something of it
// drawn), it owns the input. Taps reach only the dialog and what draws above it; the widgets
// drawn before it are covered (UiEvents::Widgets), and the game's own pointer handling (board
// taps, camera drags) asks UiEvents::ModalOpen and leaves the pointer alone.
//
// It goes on the dialog's root: a canvas root, an object above one (a panel holding its own
// canvas) or a full-screen panel inside a canvas. The object's name is the dialog's name.

#include "engine/core/part.h"

namespace engine {

class Dialog : public Part {
public:
    bool enabled = true;
};

}  // namespace engine
