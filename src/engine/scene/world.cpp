/*
 * Owns the scene as a forest of nodes: a root sits in the world's root list and a child in its
 * parent's list, each held by one unique_ptr, while callers get raw pointers. Removal takes two
 * steps. Destroy calls only queue references, timed ones join the same queue once they run out,
 * and RunDestroys later runs the OnDestroy hooks and frees the objects. Scene loads and Clear skip
 * the queue and destroy roots directly. The free functions at the end forward to the current
 * world.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/resources.h"

namespace engine {
namespace {
// Destroys can cascade (an OnDestroy destroying another object); stop a runaway chain.
constexpr int kMaxDestroyRounds = 8;

// Parent before children, with the whole subtree still linked and alive, so a hook can still reach
// its relatives.
void CallOnDestroy(Node& object) {
    for (const auto& c : object.Parts())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->OnDestroy();
    for (int i = 0; i < object.ChildCount(); ++i) CallOnDestroy(*object.GetChild(i));
}

int CountTree(const Node& object) {
    int n = 1;
    for (int i = 0; i < object.ChildCount(); ++i) n += CountTree(*object.GetChild(i));
    return n;
}
}  // namespace

World::~World() {
    Clear();
}

Node* World::Create(std::string name, Node* parent) {
    auto object = std::make_unique<Node>(std::move(name));
    Node* raw = object.get();
    raw->world_ = this;
    if (parent != nullptr) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return raw;
}

Node* World::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // "/Panel/Menu/Item" loses its leading slash, then splits at 5 into root "Panel" and rest
    // "Menu/Item".
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->Name() != rootName) continue;
        if (slash == std::string_view::npos) return root.get();
        // Roots may share a name, so a failed descent goes on to the next root.
        if (Node* found = root->FindPath(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

namespace {
Node* FindInTree(Node& node, std::string_view name) {
    if (node.Name() == name) return &node;
    for (int i = 0; i < node.ChildCount(); ++i)
        if (Node* found = FindInTree(*node.GetChild(i), name)) return found;
    return nullptr;
}
}  // namespace

Node* World::FindByName(std::string_view name) const {
    for (const auto& root : roots_)
        if (Node* found = FindInTree(*root, name)) return found;
    return nullptr;
}

// Moves ownership between child lists; a null parent means the root list. The same parent again
// puts the object last among its siblings.
void World::Reparent(Node& object, Node* newParent) {
    auto& from = object.parent_ != nullptr ? object.parent_->children_ : roots_;
    const auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == from.end()) return;
    // Take the node out first: erasing a slot that still owned it would delete it.
    std::unique_ptr<Node> owned = std::move(*it);
    from.erase(it);
    object.parent_ = newParent;
    ++Node::activationEpoch_;
    auto& to = newParent != nullptr ? newParent->children_ : roots_;
    to.push_back(std::move(owned));
    // The flag counts on roots only, and it does not come back if the object later becomes a root
    // again.
    if (newParent != nullptr) object.persistent_ = false;
}

void World::Destroy(Node* object) {
    if (object == nullptr) return;
    pending_.emplace_back(object);
}

void World::Destroy(Node* object, float seconds) {
    if (object == nullptr) return;
    // No delay left to count, so it goes with the next RunDestroys.
    if (seconds <= 0.0f) {
        Destroy(object);
        return;
    }
    timed_.push_back(Timed{NodeRef(object), seconds});
}

void World::Destroy(Part* part) {
    if (part == nullptr) return;
    pendingParts_.emplace_back(part);
}

void World::KeepAcrossScenes(Node* object) {
    if (object == nullptr) return;
    if (object->Parent() != nullptr) {
        Log::Warning("scene", "KeepAcrossScenes only applies to root nodes: " + object->Name());
        return;
    }
    object->persistent_ = true;
}

void World::RunTimedDestroys(float dt) {
    for (auto& t : timed_) {
        t.seconds -= dt;
        // Only queued here. The erase below uses the same threshold, so a due entry is queued
        // once: 0.05 s at 0.02 s a frame is queued on the third call.
        if (t.seconds <= 0.0f) pending_.push_back(t.object);
    }
    std::erase_if(timed_, [](const Timed& t) { return t.seconds <= 0.0f || !t.object; });
}

void World::DestroyNow(Node& object) {
    CallOnDestroy(object);
    // Looked up after the hooks, which may have moved the object to another list.
    auto& siblings = object.parent_ != nullptr ? object.parent_->children_ : roots_;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == siblings.end()) return;
    std::unique_ptr<Node> owned = std::move(*it);
    siblings.erase(it);
    owned.reset();
}

void World::RunDestroys() {
    for (int round = 0; round < kMaxDestroyRounds && (!pending_.empty() || !pendingParts_.empty()); ++round) {
        // Hooks may call Destroy while this runs. Taking the queue away lets them append to the
        // emptied member instead of the vector being walked. A part queued by a hook waits for the
        // next round, and what is left after the last round stays queued for the next call.
        auto parts = std::move(pendingParts_);
        pendingParts_.clear();
        for (auto& ref : parts) {
            Part* c = ref.Get();
            if (c == nullptr) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c)) b->OnDestroy();
            std::unique_ptr<Part> owned = c->Owner().DetachPart(c);
            owned.reset();
        }
        auto objects = std::move(pending_);
        pending_.clear();
        for (auto& ref : objects)
            if (Node* o = ref.Get()) DestroyNow(*o);
    }
}

void World::DestroyNonPersistent() {
    // DestroyNow erases from roots_, so the roots are gathered before any is destroyed.
    std::vector<NodeRef> doomed;
    for (const auto& root : roots_)
        if (!root->persistent_) doomed.emplace_back(root.get());
    for (auto& ref : doomed)
        if (Node* o = ref.Get()) DestroyNow(*o);
    timed_.clear();
}

void World::Clear() {
    std::vector<NodeRef> doomed;
    for (const auto& root : roots_) doomed.emplace_back(root.get());
    for (auto& ref : doomed)
        if (Node* o = ref.Get()) DestroyNow(*o);
    // Catches roots that hooks created meanwhile; these go without OnDestroy.
    roots_.clear();
    pending_.clear();
    pendingParts_.clear();
    timed_.clear();
}

int World::ObjectCount() const {
    int n = 0;
    for (const auto& root : roots_) n += CountTree(*root);
    return n;
}

// facades

static World& CurrentWorld() {
    assert(World::Current() != nullptr && "no engine running");
    return *World::Current();
}

Node* CreateNode(std::string name, Node* parent) {
    return CurrentWorld().Create(std::move(name), parent);
}
Node* Find(std::string_view path) {
    return CurrentWorld().Find(path);
}
Node* FindByName(std::string_view name) {
    return CurrentWorld().FindByName(name);
}
void Destroy(Node* object) {
    CurrentWorld().Destroy(object);
}
void Destroy(Node* object, float seconds) {
    CurrentWorld().Destroy(object, seconds);
}
void Destroy(Part* part) {
    CurrentWorld().Destroy(part);
}
void KeepAcrossScenes(Node* object) {
    CurrentWorld().KeepAcrossScenes(object);
}

Node* Spawn(const NodeTemplate& pattern, const Vector3& position, const Vector3& eulerAngles, Node* parent) {
    Node* object = pattern.Build(CurrentWorld());
    if (object == nullptr) return nullptr;
    // Parent first: position and angles are world values, converted against the parent in place
    // when they are set.
    if (parent != nullptr) object->SetParent(parent, false);
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetEulerAngles(eulerAngles);
    return object;
}

}  // namespace engine
