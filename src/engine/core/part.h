#pragma once
// A piece of data or behaviour attached to a node, owned by it.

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
    /// Called once the part sits on its node (registration with engine subsystems).
    virtual void OnAttached() {}
    /// Called just before the part leaves the world (unregistration).
    virtual void OnDetached() {}

    Node* owner_ = nullptr;
};

}  // namespace engine
