#pragma once
// Carries its object along a path: hidden at the path's start until its delay has passed, then
// travelling (oriented along the path, or turning by half a turn about y) and landing on the
// place the object stood when the follower started.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/paths/bezier_path.h"
#include "engine/scene/behaviour.h"

namespace engine {
class PathCreator;
}

class PathFollower : public engine::Behaviour {
public:
    engine::Ref<engine::PathCreator> pathCreator;
    engine::EndOfPathInstruction endOfPathInstruction = engine::EndOfPathInstruction::Loop;
    float speed = 5.0f;
    bool keepFixedAngles = false;  ///< on the way, keep fixedAngles rather than face along the path
    engine::Vector3 fixedAngles{0.0f};
    bool started = false;  // set by whoever places the follower; nothing moves before
    float delay = 0.0f;
    bool turnAndLand = false;               ///< half a turn about y on the way, then land and drop the path
    engine::Vector3 landingPosition{0.0f};  ///< where the object stood when the follower started

    void OnStart() override;
    void OnUpdate() override;
    void OnPathChanged();

    float distanceTravelled = 0.0f;
    float pathLength = 0.0f;
    float turnDegrees = 0.0f;
    engine::Vector3 shownScale{1.0f};

    /// One frame of movement of `dt` seconds (Update calls it with the frame time).
    void Step(float dt);
};
