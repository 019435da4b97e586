/*
 * Implements the scene tree: a node owns its children and parts through unique pointers, and a
 * plain parent pointer leads back up. Searches go down by name, paths and the active state are
 * found by going up, and a change of parent is handed to the world between reading and restoring
 * the pose.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/world.h"

namespace engine {

Transform& Part::GetTransform() const {
    return owner_->GetTransform();
}

Node::Node(std::string name) : transform_(*this), name_(std::move(name)) {}

Node::~Node() {
    // Children first, then parts, each in reverse order of creation.
    while (!children_.empty()) children_.pop_back();
    while (!parts_.empty()) {
        // OnDetached runs while the part is still owned here, before its destructor.
        parts_.back()->OnDetached();
        parts_.pop_back();
    }
}

Node* Node::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

Node* Node::FindChild(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::FindPath(std::string_view path) const {
    const Node* node = this;
    while (!path.empty() && node != nullptr) {
        // "A/B/C" yields "A" and leaves "B/C"; the last segment has no slash and empties the path,
        // which ends the loop.
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        node = part.empty() ? node : node->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(node);
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (const Node* p = parent; p != nullptr; p = p->parent_) {
        if (p == this) {
            Log::Error("scene", "SetParent: " + name_ + " cannot become its own descendant");
            return;
        }
    }
    const Vector3 worldPos = transform_.Position();
    const Quaternion worldRot = transform_.Rotation();
    world_->Reparent(*this, parent);
    // The local values may be the same as before, yet under another parent they give a new world
    // pose.
    transform_.MarkChanged();
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
    }
}

void Node::SetSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    if (it == siblings.end()) return;
    std::unique_ptr<Node> owned = std::move(*it);
    siblings.erase(it);
    // Clamped after the removal, so index is the final place: with A B C D, moving A to 2 gives B
    // C A D, and 9 puts it last.
    const auto place = static_cast<std::ptrdiff_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + place, std::move(owned));
}

std::string Node::Path() const {
    return parent_ != nullptr ? parent_->Path() + "/" + name_ : name_;
}

bool Node::IsActiveInTree() const {
    if (activeCheckedAt_ == activationEpoch_) return activeInTree_;
    // A node switched off answers without asking its parent. Its stamp starts at 0 and the epoch
    // at 1, so the first query computes.
    activeInTree_ = active_ && (parent_ == nullptr || parent_->IsActiveInTree());
    activeCheckedAt_ = activationEpoch_;
    return activeInTree_;
}

Part* Node::Attach(std::unique_ptr<Part> part) {
    Part* raw = part.get();
    raw->owner_ = this;
    parts_.push_back(std::move(part));
    raw->OnAttached();
    return raw;
}

std::unique_ptr<Part> Node::DetachPart(Part* part) {
    const auto it = std::find_if(parts_.begin(), parts_.end(), [part](const auto& c) { return c.get() == part; });
    if (it == parts_.end()) return nullptr;
    std::unique_ptr<Part> out = std::move(*it);
    parts_.erase(it);
    // Called once the part has left the list, but before the caller receives it.
    out->OnDetached();
    return out;
}

}  // namespace engine
