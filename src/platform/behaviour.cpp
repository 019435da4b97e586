/*
 * Ties a behaviour to its owner's active state and registers it with the current engine.
 */
#include "platform/behaviour.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace engine {

bool Behaviour::IsActiveAndEnabled() const {
    return enabled && Owner().ActiveInHierarchy();
}

void Behaviour::OnAttached() {
    if (Engine::Exists()) Engine::Current().Register(*this);
}

}  // namespace engine
