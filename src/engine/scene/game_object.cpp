/*
 * Keeps a tree of named objects with components, tearing down an object's children before its own
 * components. Lookups walk down by name, while paths and the active state are worked out by
 * walking up through the parents. A move to another parent goes through the world, with the pose
 * read before and written back after.
 */
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/world.h"

namespace engine {

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

GameObject::GameObject(std::string name) : transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then components, each in reverse order of creation.
    while (!children_.empty()) children_.pop_back();
    while (!components_.empty()) {
        // The component is still alive and in the list while OnDetached runs.
        components_.back()->OnDetached();
        components_.pop_back();
    }
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

GameObject* GameObject::FindPath(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty() && node != nullptr) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // An empty segment stays on the same object, so "/A//B" finds what "A/B" finds, and an
        // empty path gives this object.
        node = part.empty() ? node : node->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(node);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so an object is also refused as its own parent.
    for (const GameObject* p = parent; p != nullptr; p = p->parent_) {
        if (p == this) {
            Log::Error("scene", "SetParent: " + name_ + " cannot become its own descendant");
            return;
        }
    }
    // Read before Reparent, since both values depend on the parent chain. Scale is not restored.
    const Vector3 worldPos = transform_.Position();
    const Quaternion worldRot = transform_.Rotation();
    world_->Reparent(*this, parent);
    transform_.MarkChanged();
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
    }
}

std::string GameObject::Path() const {
    return parent_ != nullptr ? parent_->Path() + "/" + name_ : name_;
}

bool GameObject::ActiveInHierarchy() const {
    // The cached answer holds while the epoch is unchanged; otherwise the parents are asked in
    // turn and refresh theirs too.
    if (activeCheckedAt_ == activationEpoch_) return activeInHierarchy_;
    activeInHierarchy_ = active_ && (parent_ == nullptr || parent_->ActiveInHierarchy());
    activeCheckedAt_ = activationEpoch_;
    return activeInHierarchy_;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    // Runs last, so the hook finds its owner already set.
    raw->OnAttached();
    return raw;
}

std::unique_ptr<Component> GameObject::DetachComponent(Component* component) {
    const auto it = std::find_if(components_.begin(), components_.end(),
                                 [component](const auto& c) { return c.get() == component; });
    if (it == components_.end()) return nullptr;
    std::unique_ptr<Component> out = std::move(*it);
    components_.erase(it);
    out->OnDetached();
    return out;
}

}  // namespace engine
