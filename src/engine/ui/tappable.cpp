/*
 * Both flags and the whole chain of parents must allow it.
 */
#include "engine/ui/tappable.h"

#include "engine/scene/node.h"

namespace engine {

bool Tappable::IsInteractable() const {
    return enabled && interactable && Owner().IsActiveInTree();
}

}  // namespace engine
