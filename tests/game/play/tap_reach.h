#pragma once
// Where a test taps a cube: the pixel of its centre, as the main camera shows it, and whether a
// tap there reaches that cube rather than one in front of it.

#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"

inline engine::Vector2 CentrePixel(const engine::Node& cube) {
    const engine::Vector3 s = engine::Camera::Primary()->WorldToPixel(cube.GetTransform().Position());
    return {s.x, s.y};
}

inline bool TapAtCentreReaches(const engine::Node& cube) {
    engine::RaycastHit hit;
    return engine::Physics::Raycast(engine::Camera::Primary()->RayThroughPixel(CentrePixel(cube)), hit) &&
           hit.collider->Owner().Parent() == &cube;
}
