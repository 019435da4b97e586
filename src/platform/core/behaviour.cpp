/*
 * Combines a behaviour's own flag with its owner's state, and registers it when an engine exists.
 */
#include "platform/core/behaviour.h"

#include "platform/core/engine.h"
#include "platform/scene/game_object.h"

namespace engine {

bool Behaviour::IsActiveAndEnabled() const {
    return enabled && Owner().ActiveInHierarchy();
}

void Behaviour::OnAttached() {
    if (Engine::Exists()) Engine::Current().Register(*this);
}

}  // namespace engine
