/*
 * Maps scene names to builders in one function-local table, built on first use, so it is ready
 * however early a scene registers.
 */
#include "engine/scene/scene_registry.h"

namespace engine {

std::map<std::string, SceneRegistry::Builder, std::less<>>& SceneRegistry::Table() {
    static std::map<std::string, Builder, std::less<>> table;
    return table;
}

void SceneRegistry::Register(std::string name, Builder builder) {
    // Registering a name again replaces its builder.
    Table()[std::move(name)] = std::move(builder);
}

const SceneRegistry::Builder* SceneRegistry::Get(std::string_view name) {
    const auto it = Table().find(name);
    // The pointer stays valid until Clear, as map entries do not move.
    return it == Table().end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, builder] : Table()) out.push_back(name);
    return out;
}

void SceneRegistry::Clear() {
    Table().clear();
}

}  // namespace engine
