#pragma once
// Scene builders by name. A builder creates the scene's objects through the world facades.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneRegistry {
public:
    using Builder = std::function<void()>;

    static void Register(std::string name, Builder builder);
    /// The builder registered under `name`, or nullptr.
    static const Builder* Get(std::string_view name);
    static std::vector<std::string> Names();
    static void Clear();

private:
    static std::map<std::string, Builder, std::less<>>& Table();
};

}  // namespace engine
