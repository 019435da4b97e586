/*
 * Each resource table adds its clearer on first use; Clear runs them all.
 */
#include "engine/scene/resources.h"

namespace engine {

std::vector<std::function<void()>>& Resources::Clearers() {
    static std::vector<std::function<void()>> clearers;
    return clearers;
}

void Resources::Clear() {
    for (auto& clear : Clearers()) clear();
}

}  // namespace engine
