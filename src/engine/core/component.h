#pragma once
// A piece of data or behaviour attached to a game object, owned by it.

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    /// Called once the component sits on its object (registration with engine subsystems).
    virtual void OnAttached() {}
    /// Called just before the component leaves the world (unregistration).
    virtual void OnDetached() {}

    GameObject* owner_ = nullptr;
};

}  // namespace engine
