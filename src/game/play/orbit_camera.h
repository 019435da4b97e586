#pragma once
// The play scene's camera: an orbit about the centre of the current group that keeps the group
// framed in the play area. Laid out as
//
//   rig (this behaviour) → pivot → camera, the camera behind the pivot
//
// Each update the drag's turn input turns the rig about the vertical and its tilt input tilts
// the pivot, both eased toward their angles. Each late frame the rig eases toward the target;
// then the camera works out, for the view as it now stands, where it frames the current
// group's cubes: its lens shifted onto the middle of the play area, sideways off the pivot so
// that the group sits in the middle, and far enough back that it fits with a margin. The zoom
// (the game context's camera record, left there by the play scene's input checks) brings it
// closer, down to a card about a third of the screen wide. It eases to that place, re-framing
// as the group thins, turns or the screen changes; the pivot gliding to a new centre does not
// move it. A new group opens whole, from the nearest angle at which no other group stands in
// front of it; something solid that comes between later pulls the camera in. With no group to
// frame (the authoring mode) the zoom scales the laid-out distance.

#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/geometry.h"
#include "engine/scene/behaviour.h"
#include "game/context/game_context.h"
#include "game/play/view_framing.h"

namespace engine {
class Camera;
class Node;
class Transform;
}  // namespace engine
class Board;

class OrbitCamera : public engine::Behaviour {
public:
    explicit OrbitCamera(GameContext& context) : context_(context) {}

    float followSpeed = 1.0f;     ///< share of the way to the target per second
    float turnSpeed = 1.5f;       ///< degrees per update for each unit of turn or tilt input
    float turnSmoothing = 12.0f;  ///< share of the way to the angles per second; 0 snaps to them
    float framingTime = 0.25f;    ///< smoothing time of the camera's way to a new framing
    float zoomTime = 0.12f;       ///< smoothing time of the zoom

    /// Share of the play area's width and of its height kept free at each side.
    static constexpr float kMargin = 0.04f;

    /// The vertical field of view for a screen of `aspect` (width over height): the narrower
    /// side of the screen always sees the same angle, so no shape of screen looks flatter.
    static float FieldOfViewFor(float aspect);

    /// The orbit centre; without one the rig stays where it is.
    void SetTarget(engine::Node* target) { target_ = target; }
    /// The object carrying the board whose current group the camera frames.
    void FrameBoardOf(engine::Node* boardHolder) { boardHolder_ = boardHolder; }

    float LookAngle() const { return lookAngle_; }  ///< degrees about the vertical
    float TiltAngle() const { return tiltAngle_; }  ///< degrees about the pivot's horizontal axis
    /// Something solid lay between the group and the camera in the last late frame.
    bool PulledIn() const { return pulledIn_; }
    /// The camera's distance behind the pivot now.
    float Distance() const { return depth_; }
    /// The framing of the last late frame; not Valid() before there was anything to frame.
    const ViewFraming& Framing() const { return framing_; }

    // lifecycle
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void AfterUpdate() override;

private:
    // The play area's window and the nearest zoom's depth, for the screen as it is now.
    struct Lens {
        engine::Vector2 halfWindow{0.0f};
        float cardDepth = 0.0f;
    };

    void Turn();
    void Follow(float dt);
    /// The boxes of what to frame into boxes_: the current group's cubes, every cube in play
    /// when it has none left; a new subject also fills obstacles_ with the other groups' cubes.
    /// False with nothing to frame.
    bool GatherBoxes(Board& board);
    Lens LensFor(engine::Camera& camera) const;
    /// The framing of boxes_ from a pivot at `origin` turned by `turn`.
    ViewFraming FrameFrom(const engine::Vector3& origin, const engine::Quaternion& turn, const Lens& lens);
    /// The look angle nearest the current one from which none of obstacles_ stands between the
    /// framed boxes and the camera; the current one when no angle is clear.
    float ClearLookAngle(const engine::Vector3& origin, const Lens& lens);
    void UpdateFraming(engine::Camera& camera, const engine::Transform& pivot);
    void PlaceCamera(float dt);

    GameContext& context_;
    engine::NodeRef target_;
    engine::NodeRef boardHolder_;
    engine::Ref<engine::Camera> camera_;
    engine::NodeRef pivot_;  // the camera's parent

    // The play scene always opens on this view, whatever the rig's layout.
    float lookAngle_ = 240.0f;
    float tiltAngle_ = 0.0f;

    // what is framed: a group, kWholeBoard, or nothing yet
    static constexpr int kWholeBoard = -2;
    int subject_ = -1;
    bool newSubject_ = false;
    bool landed_ = false;                  // the board's fly-in is over: its cubes stay put
    std::vector<engine::Obb> boxes_;       // world space, reused from frame to frame
    std::vector<engine::Obb> obstacles_;   // the other groups' cubes, when the subject changed
    std::vector<engine::Vector3> inView_;  // the corners of boxes_ in the pivot's frame
    ViewFraming framing_;
    engine::Vector3 lastPivot_{0.0f};
    bool framedBefore_ = false;  // the last frame had a framing, from lastPivot_

    float laidOutDistance_ = 0.0f;  // the camera's distance from the pivot as laid out
    float depth_ = 0.0f;            // behind the pivot
    float depthVelocity_ = 0.0f;
    engine::Vector2 offset_{0.0f};  // off the pivot's axis
    engine::Vector2 offsetVelocity_{0.0f};
    float shownZoom_ = 0.0f;  // the zoom as shown, as a logarithm: it eases evenly both ways
    float shownZoomVelocity_ = 0.0f;
    bool pulledIn_ = false;
};
