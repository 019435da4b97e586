#pragma once
// The game's small animations in one behaviour: after a delay it moves, fades and spins its
// object for a duration, and may remove the object when that is over. Step by step:
//
//   auto* t = object->AddPart<Tween>();
//   t->delay = 0.3f;
//   t->duration = 3.0f;
//   t->move = {.space = Tween::Space::kLocal, .target = {0, 50, 0}, .fromStart = true, .speed = 1.0f};
//   t->fade = {.widget = Tween::Widget::kSprite, .factorPerFrame = 0.95f};
//   t->removeAfterDelayAndDuration = true;
//
// Each running frame: while the delay is left it only counts the delay down; after that, while
// the duration is left, it counts the duration down and takes one step of each operation. The
// steps are those the game's pictures were made with, so their order and arithmetic stay put.

#include <limits>

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"

class Tween : public engine::Behaviour {
public:
    /// A duration that never runs out: drifts and spins that last as long as their object.
    static constexpr float kForever = std::numeric_limits<float>::infinity();

    enum class Space { kWorld, kLocal };
    enum class Widget { kNone, kSprite, kImage, kText };
    /// Tray pictures wait until the board lets them rise, and bonus frames replay from their place.
    enum class State {
        kWaiting,  ///< does nothing, not even count its delay
        kRestart,  ///< next frame: back to the starting place and colour, removal asked, then runs
        kRunning,
    };

    struct Move {
        bool enabled = false;
        Space space = Space::kWorld;
        engine::Vector3 target{0.0f};
        bool fromStart = false;  ///< target is an offset from where the object starts (rise, drop)
        float speed = 0.0f;      ///< units a second; the object may stop short when time runs out
    };
    struct Fade {
        Widget widget = Widget::kNone;
        float factorPerFrame = 1.0f;  ///< per frame, not scaled by time: the pictures were made so
        float floor = 0.0f;           ///< an alpha below this snaps to 0 (ends a geometric tail)
        bool fromOpaque = false;      ///< begins fully visible, whatever the widget was dimmed to
    };

    void OnStart() override;
    void OnUpdate() override;

    float delay = 0.0f;
    float duration = 0.0f;
    State state = State::kRunning;
    Move move;
    Fade fade;
    float spinDegreesPerSecond = 0.0f;         ///< about the object's own back axis
    bool removeAfterDelayAndDuration = false;  ///< asked for once, when it starts running
    bool removeWhenDurationRunsOut = false;    ///< removed at the end of the frame that uses it up
    /// Waits while the delay is >= 0, not > 0: a delay of 0 still costs the first frame (the
    /// drift toward a point has always started in its second frame).
    bool delayInclusive = false;
    /// The frame that uses up the duration takes no step (the move to a place has always
    /// stopped one step short).
    bool skipLastFrame = false;

    /// Where a move goes, in its space; set at Start (and at a restart) for moves from the start.
    const engine::Vector3& Target() const { return target_; }
    /// Moves the start and the target by `delta`, in the move's space: the place the object
    /// belongs to moved (the HUD was laid out anew), and its move goes on from there.
    void ShiftStart(const engine::Vector3& delta);

private:
    engine::Vector3 CurrentPosition();
    void SetCurrentPosition(const engine::Vector3& p);
    void Restart();
    void Step(float dt);

    engine::Vector4* colour_ = nullptr;
    engine::Vector4 startColour_{1.0f};
    engine::Vector3 startPosition_{0.0f};
    engine::Vector3 target_{0.0f};
};
