#pragma once
// A piece of data or behaviour attached to a game object, owned by it.

#include "engine/core/object.h"

namespace engine {

class Node;
class Transform;

class Part : public Object {
public:
    Node& Owner() const { return *owner_; }
    Transform& GetTransform() const;

protected:
    Part() = default;

private:
    friend class Node;
    /// Called once the component sits on its object (registration with engine subsystems).
    virtual void OnAttached() {}
    /// Called just before the component leaves the world (unregistration).
    virtual void OnDetached() {}

    Node* owner_ = nullptr;
};

}  // namespace engine
