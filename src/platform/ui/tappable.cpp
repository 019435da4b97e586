#include "platform/ui/tappable.h"

#include "platform/scene/game_object.h"

namespace engine {

int SendBinding(const UiBinding& binding, const MessageArg& arg) {
    GameObject* target = binding.target.Get();
    return target != nullptr ? target->SendMessage(binding.handler, arg) : 0;
}

bool Tappable::IsInteractable() const {
    return enabled && interactable && Owner().ActiveInHierarchy();
}

}  // namespace engine
