#pragma once
// Draws a mesh with ordered material slots: sub-mesh i uses slot i, or the last slot when there are
// fewer slots than sub-meshes (so one material paints a whole cube).

#include <memory>
#include <vector>

#include "engine/core/part.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshRenderer : public Part {
public:
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
    bool enabled = true;

    /// Puts `material` in `slot`, adding empty slots up to it. A negative slot logs and does nothing.
    void SetMaterial(int slot, std::shared_ptr<Material> material);
    /// The material in `slot`, or nullptr when the slot is empty or out of range.
    std::shared_ptr<Material> GetMaterial(int slot = 0) const;
    /// The material that sub-mesh `subMesh` is drawn with (see above); nullptr when none.
    std::shared_ptr<Material> MaterialForSubMesh(int subMesh) const;
    /// Enabled, with a mesh, and its object active in the hierarchy.
    bool Visible() const;
};

}  // namespace engine
