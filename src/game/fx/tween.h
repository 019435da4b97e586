#pragma once
// The game's small animations in one behaviour: after a delay it moves, fades, spins, shakes or
// flips its object for a duration, and may remove the object (or only itself) when that is over.
// Step by step:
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

#include <functional>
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

    /// A swing to and fro along `reach` (in the move's space) about the place the object starts
    /// from, dying away over the duration: the object ends where it started.
    struct Shake {
        engine::Vector3 reach{0.0f};  ///< zero: no shake
        float swings = 3.0f;          ///< full swings over the duration
    };
    /// Half a turn about the object's own `axis` in two halves: out to edge-on, then in from the
    /// other edge back to rest, so the object ends as it started. A cube seen face-on shows its
    /// top or bottom at the half, where `atHalf` is called once: the moment to change its face.
    struct Flip {
        engine::Vector3 axis{0.0f};  ///< zero: no flip
        float shrink = 0.0f;         ///< part of its size it loses at the half, so it turns clear of neighbours
        std::function<void()> atHalf;
    };

    void OnStart() override;
    void OnUpdate() override;

    float delay = 0.0f;
    float duration = 0.0f;
    State state = State::kRunning;
    Move move;
    Fade fade;
    float spinDegreesPerSecond = 0.0f;  ///< about the object's own back axis
    Shake shake;
    Flip flip;
    bool removeAfterDelayAndDuration = false;  ///< asked for once, when it starts running
    bool removeWhenDurationRunsOut = false;    ///< removed at the end of the frame that uses it up
    bool removeSelfWhenDone = false;           ///< the tween goes when its duration is used up, not its object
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

    /// Its duration is used up.
    bool Done() const { return duration <= 0.0f; }
    /// Jumps to the end of a shake or a flip: the flip's half-way call if still due, the object
    /// back at rest, the duration used up (and the tween removed when it removes itself).
    void Finish();

private:
    engine::Vector3 CurrentPosition();
    void SetCurrentPosition(const engine::Vector3& p);
    void Restart();
    void Step(float dt);
    /// The shake and the flip at `progress` (0 to 1) of the duration.
    void StepShakeAndFlip(float progress);
    void CallAtHalf();

    engine::Vector4* colour_ = nullptr;
    engine::Vector4 startColour_{1.0f};
    engine::Vector3 startPosition_{0.0f};
    engine::Vector3 target_{0.0f};
    engine::Vector3 startLocalPosition_{0.0f};
    engine::Quaternion startRotation_{1.0f, 0.0f, 0.0f, 0.0f};  ///< local
    engine::Vector3 startScale_{1.0f};                          ///< local
    float length_ = 0.0f;                                       ///< the duration it started with
    bool started_ = false;
    bool halfCalled_ = false;
};
