#include "engine/ui/button.h"

#include <vector>

namespace engine {

bool Button::Click() {
    if (!IsInteractable()) return false;
    // An action may destroy this button or change its actions: run a copy.
    const std::vector<Action> toRun = actions_;
    for (const Action& action : toRun)
        if (action) action();
    return true;
}

}  // namespace engine
