#include "engine/scene/behaviour.h"

#include "engine/scene/game_object.h"

namespace engine {

bool Behaviour::IsActiveAndEnabled() const {
    return enabled && Owner().ActiveInHierarchy();
}

void Behaviour::OnAttached() {
    if (registrar_ != nullptr) registrar_(*this);
}

}  // namespace engine
