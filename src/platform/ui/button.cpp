#include "platform/ui/button.h"

#include <vector>

namespace engine {

bool Button::Click() {
    if (!IsInteractable()) return false;
    // A handler may destroy this button or change its bindings: send from a copy.
    const std::vector<UiBinding> toSend = bindings;
    for (const UiBinding& b : toSend) {
        const MessageArg arg = b.argument ? MessageArg(*b.argument) : MessageArg();
        SendBinding(b, arg);
    }
    return true;
}

}  // namespace engine
