/*
 * Keeps a renderer's material slots and works out which material a sub-mesh is drawn with. Slots
 * grow on demand, and null marks an empty one.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/node.h"

namespace engine {

void MeshRenderer::SetMaterial(int slot, std::shared_ptr<Material> material) {
    if (slot < 0) {
        Log::Warning("render",
                     "MeshRenderer::SetMaterial: negative slot " + std::to_string(slot) + " on " + Owner().Name());
        return;
    }
    const auto index = static_cast<size_t>(slot);
    if (materials.size() <= index) materials.resize(index + 1);
    // A null material empties the slot but does not shrink the list.
    materials[index] = std::move(material);
}

std::shared_ptr<Material> MeshRenderer::GetMaterial(int slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= materials.size()) return nullptr;
    return materials[static_cast<size_t>(slot)];
}

// With two slots, sub-mesh 5 uses slot 1. An empty slot within range gives nullptr, with no
// fallback to another. The empty check also keeps size() - 1 from wrapping.
std::shared_ptr<Material> MeshRenderer::MaterialForSubMesh(int subMesh) const {
    if (materials.empty() || subMesh < 0) return nullptr;
    return materials[std::min(static_cast<size_t>(subMesh), materials.size() - 1)];
}

bool MeshRenderer::Visible() const {
    return enabled && mesh != nullptr && Owner().IsActiveInTree();
}

}  // namespace engine
