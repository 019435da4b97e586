#pragma once
// Named node of the scene tree: parent, ordered children, active flag, transform, parts.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/part.h"
#include "engine/core/ref.h"
#include "engine/scene/transform.h"

namespace engine {

class World;

class Node final : public Object {
public:
    explicit Node(std::string name);
    ~Node() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    // tree
    Node* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Node* GetChild(int index) const;
    /// Direct child by name, or nullptr.
    Node* FindChild(std::string_view name) const;
    /// Descendant by slash path ("A/B/C") relative to this object, or nullptr.
    Node* FindPath(std::string_view path) const;
    /// Moves this object under `parent` (nullptr: a root). Keeps the world pose when asked.
    void SetParent(Node* parent, bool worldPositionStays = true);
    /// Moves this object to place `index` among its parent's children (clamped; a root stays
    /// where it is). The others keep their order.
    void SetSiblingIndex(int index);
    /// Full slash path from the root ("Panel/MenuPanel/Canvas").
    std::string Path() const;

    // activation
    bool IsActiveSelf() const { return active_; }
    /// Active here and on every ancestor. Cached: the answer holds until any object's
    /// activation or parent changes, so per-frame walks over many objects stay cheap.
    bool IsActiveInTree() const;
    void SetActive(bool active) {
        if (active != active_) ++activationEpoch_;
        active_ = active;
    }

    /// True when colliders sit on this object itself.
    bool HasColliders() const { return colliderCount_ > 0; }

    /// Survives scene loads (only meaningful on a root).
    bool Persistent() const { return persistent_; }

    // parts
    template <class T, class... Args>
    T* AddPart(Args&&... args);
    template <class T>
    T* GetPart() const;
    /// First part of type T on this node or any descendant (depth first, in child order).
    template <class T>
    T* FindPart(bool includeInactive = true) const;
    template <class T>
    std::vector<T*> FindParts(bool includeInactive = true) const;
    const std::vector<std::unique_ptr<Part>>& Parts() const { return parts_; }

private:
    friend class World;
    friend class Collider;
    World* world_ = nullptr;
    Part* Attach(std::unique_ptr<Part> part);
    std::unique_ptr<Part> DetachPart(Part* part);

    // The transform and the parent first: per-frame movers read them for many objects, and
    // keeping them on the object's first cache line halves the misses.
    Transform transform_;
    Node* parent_ = nullptr;
    mutable std::uint64_t activeCheckedAt_ = 0;  // activationEpoch_ when activeInTree_ was found
    bool active_ = true;
    bool persistent_ = false;
    mutable bool activeInTree_ = true;
    int colliderCount_ = 0;
    static inline std::uint64_t activationEpoch_ = 1;
    std::string name_;
    std::string tag_ = "Untagged";
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Part>> parts_;
};

template <class T, class... Args>
T* Node::AddPart(Args&&... args) {
    static_assert(std::is_base_of_v<Part, T>);
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* Node::GetPart() const {
    for (const auto& c : parts_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T* Node::FindPart(bool includeInactive) const {
    if (!includeInactive && !IsActiveInTree()) return nullptr;
    if (T* own = GetPart<T>()) return own;
    for (const auto& child : children_)
        if (T* t = child->FindPart<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Node::FindParts(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !IsActiveInTree()) return out;
    for (const auto& c : parts_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& child : children_) {
        auto sub = child->FindParts<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

}  // namespace engine
