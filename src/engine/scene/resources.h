#pragma once
// Resources by path: templates, materials, sprites, fonts, audio clips. A missing path reads empty;
// callers decide what that means.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;
class World;

/// A template: a factory that builds an object tree as a new root of the world.
class NodeTemplate {
public:
    using Factory = std::function<Node*(World&)>;
    explicit NodeTemplate(Factory factory) : factory_(std::move(factory)) {}
    Node* Build(World& world) const { return factory_ ? factory_(world) : nullptr; }

private:
    Factory factory_;
};

class Resources {
public:
    template <class T>
    static void Add(std::string path, std::shared_ptr<T> resource) {
        TableOf<T>()[std::move(path)] = std::move(resource);
    }

    /// The resource of type T registered under `path`, or nullptr.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        const auto& table = TableOf<T>();
        const auto it = table.find(path);
        return it == table.end() ? nullptr : it->second;
    }

    template <class T>
    static bool Has(std::string_view path) {
        return Load<T>(path) != nullptr;
    }

    /// Forgets every resource (tests).
    static void Clear();

private:
    template <class T>
    using ByPath = std::map<std::string, std::shared_ptr<T>, std::less<>>;

    // One table per resource type, so a look-up compares paths only.
    template <class T>
    static ByPath<T>& TableOf() {
        static ByPath<T>& table = []() -> ByPath<T>& {
            static ByPath<T> t;
            Clearers().push_back([] { t.clear(); });
            return t;
        }();
        return table;
    }
    static std::vector<std::function<void()>>& Clearers();
};

}  // namespace engine
