#pragma once
// A tappable UI widget: each click sends its bindings, in order.

#include "platform/ui/tappable.h"

namespace engine {

class Button : public Tappable {
public:
    /// Sends every binding (with its int argument, or none). Nothing when not interactable: returns false.
    bool Click();
};

}  // namespace engine
