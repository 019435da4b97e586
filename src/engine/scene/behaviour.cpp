/*
 * Combines a behaviour's own flag with its tree's, and hands attached behaviours to the registrar.
 */
#include "engine/scene/behaviour.h"

#include "engine/scene/node.h"

namespace engine {

bool Behaviour::IsActiveAndEnabled() const {
    return enabled && Owner().IsActiveInTree();
}

void Behaviour::OnAttached() {
    if (registrar_ != nullptr) registrar_(*this);
}

}  // namespace engine
