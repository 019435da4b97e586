/*
 * Lets a widget act on a tap only while both its own switches are on and its object is active in
 * the hierarchy.
 */
#include "platform/ui/tappable.h"

#include "platform/scene/game_object.h"

namespace engine {

bool Tappable::IsInteractable() const {
    return enabled && interactable && Owner().ActiveInHierarchy();
}

}  // namespace engine
