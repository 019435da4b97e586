#pragma once
// The scene tree and object lifetimes: creation, look-up by path, deferred and timed destroy,
// objects that persist across scene loads.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/game_object.h"

namespace engine {

class Prefab;

class World {
public:
    World() = default;
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject* Create(std::string name, GameObject* parent = nullptr);
    /// Object by slash path from the roots ("Panel/MenuPanel/Canvas"); nullptr when absent.
    GameObject* Find(std::string_view path) const;
    /// First object of that name anywhere in the tree (depth first, roots in order).
    GameObject* FindByName(std::string_view name) const;
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }

    /// Removes the object (and its subtree) at the end of the frame.
    void Destroy(GameObject* object);
    /// Removes the object once `seconds` of scaled time have passed.
    void Destroy(GameObject* object, float seconds);
    /// Removes one component at the end of the frame.
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);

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
    friend class GameObject;
    friend class Engine;
    static inline World* current_ = nullptr;
    void Reparent(GameObject& object, GameObject* newParent);
    void DestroyNow(GameObject& object);

    struct Timed {
        ObjRef object;
        float seconds;
    };

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<ObjRef> pending_;
    std::vector<Ref<Component>> pendingComponents_;
    std::vector<Timed> timed_;
};

// Facades over the running engine's world, named as the game reads them.
GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
GameObject* Find(std::string_view path);
GameObject* FindByName(std::string_view name);
void Destroy(GameObject* object);
void Destroy(GameObject* object, float seconds);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* object);
/// Builds a copy of the template at a world position and Euler angles (degrees).
GameObject* Instantiate(const Prefab& prefab, const Vector3& position = Vector3(0.0f),
                        const Vector3& eulerAngles = Vector3(0.0f), GameObject* parent = nullptr);

}  // namespace engine
