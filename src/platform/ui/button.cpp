#include "platform/ui/button.h"

#include "platform/scene/game_object.h"

namespace engine {

bool Button::IsInteractable() const {
    return enabled && interactable && Owner().ActiveInHierarchy();
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    // An action may destroy this button or change its actions: run a copy.
    const std::vector<Action> toRun = actions_;
    for (const Action& action : toRun)
        if (action) action();
    return true;
}

}  // namespace engine
