#pragma once
// The play scene's camera: an orbit about the centre of the current group. Laid out as
//
//   rig (this behaviour) → pivot → camera, the camera on the pivot's back axis
//
// Each update the drag's turn input turns the rig about the vertical and its tilt input tilts
// the pivot, both eased toward their angles. Each late frame the rig eases toward the target,
// then the camera takes its distance behind the pivot: the laid-out one, pulled in when
// something solid lies between, and never nearer than the zoom floor. The inputs and the floor
// are the game context's camera records, left there by the play scene's input checks; a floor
// beyond the laid-out distance is how the player zooms out.

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "game/context/game_context.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

class OrbitCamera : public engine::Behaviour {
public:
    explicit OrbitCamera(GameContext& context) : context_(context) {}

    float followSpeed = 1.0f;     ///< share of the way to the target per second
    float turnSpeed = 1.5f;       ///< degrees per update for each unit of turn or tilt input
    float turnSmoothing = 12.0f;  ///< share of the way to the angles per second; 0 snaps to them

    /// The orbit centre; without one the rig stays where it is.
    void SetTarget(engine::Node* target) { target_ = target; }

    float LookAngle() const { return lookAngle_; }  ///< degrees about the vertical
    float TiltAngle() const { return tiltAngle_; }  ///< degrees about the pivot's horizontal axis
    /// Something solid lay between pivot and camera in the last late frame.
    bool PulledIn() const { return pulledIn_; }

    // lifecycle
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void AfterUpdate() override;

private:
    void Turn();
    void Follow(float dt);
    void PlaceCamera(float dt);

    GameContext& context_;
    engine::NodeRef target_;
    engine::Ref<engine::Camera> camera_;
    engine::NodeRef pivot_;  // the camera's parent

    // The play scene always opens on this view, whatever the rig's layout.
    float lookAngle_ = 240.0f;
    float tiltAngle_ = 0.0f;

    float laidOutDistance_ = 0.0f;  // the camera's distance from the pivot as laid out
    float distance_ = 0.0f;
    float distanceVelocity_ = 0.0f;
    bool pulledIn_ = false;
};
