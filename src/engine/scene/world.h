#pragma once
// The scene tree and object lifetimes: creation, look-up by path, deferred and timed destroy,
// objects that persist across scene loads.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/node.h"

namespace engine {

class NodeTemplate;

class World {
public:
    World() = default;
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Node* Create(std::string name, Node* parent = nullptr);
    /// Object by slash path from the roots ("Panel/MenuPanel/Canvas"); nullptr when absent.
    Node* Find(std::string_view path) const;
    /// First object of that name anywhere in the tree (depth first, roots in order).
    Node* FindByName(std::string_view name) const;
    const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }

    /// Removes the object (and its subtree) at the end of the frame.
    void Destroy(Node* object);
    /// Removes the object once `seconds` of scaled time have passed.
    void Destroy(Node* object, float seconds);
    /// Removes one part at the end of the frame.
    void Destroy(Part* part);
    void KeepAcrossScenes(Node* object);

    /// Counts timed destroys down and applies the due ones. Called by the engine each frame.
    void RunTimedDestroys(float dt);
    /// Applies every queued destroy. Called by the engine at the end of each frame.
    void RunDestroys();
    /// Destroys every root not marked persistent, now (scene load).
    void DestroyNonPersistent();
    /// Destroys everything, now.
    void Clear();

    int ObjectCount() const;

    /// The running engine's world; nullptr when no engine runs.
    static World* Current() { return current_; }

private:
    friend class Node;
    friend class Engine;
    static inline World* current_ = nullptr;
    void Reparent(Node& object, Node* newParent);
    void DestroyNow(Node& object);

    struct Timed {
        NodeRef object;
        float seconds;
    };

    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<NodeRef> pending_;
    std::vector<Ref<Part>> pendingParts_;
    std::vector<Timed> timed_;
};

// Facades over the running engine's world, named as the game reads them.
Node* CreateNode(std::string name, Node* parent = nullptr);
Node* Find(std::string_view path);
Node* FindByName(std::string_view name);
void Destroy(Node* object);
void Destroy(Node* object, float seconds);
void Destroy(Part* part);
void KeepAcrossScenes(Node* object);
/// Builds a copy of the template at a world position and Euler angles (degrees).
Node* Spawn(const NodeTemplate& pattern, const Vector3& position = Vector3(0.0f),
            const Vector3& eulerAngles = Vector3(0.0f), Node* parent = nullptr);

}  // namespace engine
