#include "platform/ui/button.h"

#include "platform/scene/game_object.h"

namespace engine {

int SendBinding(const UiBinding& binding, const MessageArg& arg) {
    GameObject* target = binding.target.Get();
    return target != nullptr ? target->SendMessage(binding.handler, arg) : 0;
}

bool Button::IsInteractable() const {
    return enabled && interactable && Owner().ActiveInHierarchy();
}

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
