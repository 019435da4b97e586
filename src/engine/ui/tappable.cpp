#include "engine/ui/tappable.h"

#include "engine/scene/game_object.h"

namespace engine {

bool Tappable::IsInteractable() const {
    return enabled && interactable && Owner().ActiveInHierarchy();
}

}  // namespace engine
