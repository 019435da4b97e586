#pragma once
// Resources by path: templates, materials, sprites, fonts, audio clips. A missing path reads empty;
// callers decide what that means.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class GameObject;
class World;

/// A template: a factory that builds an object tree as a new root of the world.
class Prefab {
public:
    using Factory = std::function<GameObject*(World&)>;
    explicit Prefab(Factory factory) : factory_(std::move(factory)) {}
    GameObject* Build(World& world) const { return factory_ ? factory_(world) : nullptr; }

private:
    Factory factory_;
};

class Resources {
public:
    template <class T>
    static void Add(std::string path, std::shared_ptr<T> resource) {
        Table()[std::type_index(typeid(T))][std::move(path)] = std::move(resource);
    }

    /// The resource of type T registered under `path`, or nullptr.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        auto& byType = Table()[std::type_index(typeid(T))];
        const auto it = byType.find(path);
        return it == byType.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }

    template <class T>
    static bool Has(std::string_view path) {
        return Load<T>(path) != nullptr;
    }

    /// Forgets every resource (tests).
    static void Clear() { Table().clear(); }

private:
    using ByPath = std::map<std::string, std::shared_ptr<void>, std::less<>>;
    static std::map<std::type_index, ByPath>& Table();
};

}  // namespace engine
