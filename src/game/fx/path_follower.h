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
    float Speed = 5.0f;
    bool FixedRotateFlag = false;
    engine::Vector3 FixedRotate{0.0f};
    int StartFlag = 0;
    float DelayTime = 0.0f;
    bool RotFreeFlag = false;
    engine::Vector3 DestPos{0.0f};

    void OnStart() override;
    void OnUpdate() override;
    void OnPathChanged();

    float distanceTravelled = 0.0f;
    float TotalTime = 0.0f;  // the path's length, a distance
    float roty = 0.0f;
    engine::Vector3 OrgScale{1.0f};

    /// One frame of movement of `dt` seconds (Update calls it with the frame time).
    void Step(float dt);
};
