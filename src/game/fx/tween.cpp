/*
 * Runs one object's timed effects, frame by frame. OnStart saves the widget colour, the starting
 * pose and the target; OnUpdate carries out a requested restart and hands the frame time to Step,
 * which uses up the delay, then the duration. Fade, move and spin build on the value the last
 * frame left, while shake and flip are worked out afresh from the saved pose and the progress.
 * That is why the pose has to be saved before the first step.
 */
#include "game/fx/tween.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/core/redraw.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {
// The colour of the widget a fade works on, or nullptr when the object has none.
Vector4* WidgetColour(Node& o, Tween::Widget widget) {
    // The result points into the part itself, so writing through it changes the widget, and it
    // must not be used once the part is gone.
    switch (widget) {
        case Tween::Widget::kNone:
            return nullptr;
        case Tween::Widget::kSprite: {
            auto* sprite = o.GetPart<SpriteRenderer>();
            return sprite != nullptr ? &sprite->color : nullptr;
        }
        case Tween::Widget::kImage: {
            auto* image = o.GetPart<Image>();
            return image != nullptr ? &image->color : nullptr;
        }
        case Tween::Widget::kText: {
            auto* text = o.GetPart<Text>();
            return text != nullptr ? &text->color : nullptr;
        }
    }
    return nullptr;
}
}  // namespace

void Tween::OnStart() {
    if (fade.widget != Widget::kNone) {
        colour_ = WidgetColour(Owner(), fade.widget);
        if (colour_ == nullptr) Log::Warning("effects", "Tween: nothing to fade on " + Owner().Name());
    }
    if (colour_ != nullptr) {
        // Made opaque before the colour is saved, so a restart returns to the full colour and not
        // to the dimmed one.
        if (fade.fromOpaque) *colour_ = Vector4(1.0f);
        startColour_ = *colour_;
    }
    startPosition_ = CurrentPosition();
    startLocalPosition_ = GetTransform().LocalPosition();
    startRotation_ = GetTransform().LocalRotation();
    startScale_ = GetTransform().LocalScale();
    target_ = move.fromStart ? startPosition_ + move.target : move.target;
    // Step counts `duration` down, so the full length is kept here to work out progress.
    length_ = duration;
    started_ = true;
    // A waiting tween asks for no removal here, since its delay is not being counted yet.
    if (removeAfterDelayAndDuration && state == State::kRunning) Destroy(&Owner(), delay + duration);
}

void Tween::OnUpdate() {
    // Restart leaves the state at kRunning, so the same frame goes on to its first step.
    if (state == State::kRestart) Restart();
    if (state != State::kRunning) return;
    Step(FrameClock::frameTime);
}

Vector3 Tween::CurrentPosition() {
    const Transform& t = GetTransform();
    return move.space == Space::kWorld ? t.Position() : t.LocalPosition();
}

void Tween::SetCurrentPosition(const Vector3& p) {
    Transform& t = GetTransform();
    if (move.space == Space::kWorld)
        t.SetPosition(p);
    else
        t.SetLocalPosition(p);
}

void Tween::ShiftStart(const Vector3& delta) {
    // Both ends shift alike, so the way between them keeps its length: start 10 and target 60
    // shifted by 5 become 15 and 65. The object's transform is not touched.
    startPosition_ += delta;
    target_ += delta;
}

void Tween::Restart() {
    if (colour_ != nullptr) *colour_ = startColour_;
    SetCurrentPosition(startPosition_);
    if (move.fromStart) target_ = startPosition_ + move.target;
    Destroy(&Owner(), delay + duration);
    state = State::kRunning;
}

void Tween::Step(float dt) {
    // With a delay of exactly 0 the inclusive test still waits one frame, the other none. Time
    // left over is not carried on: a delay of 0.01 in a frame of 0.016 ends at -0.006, and the
    // next frame steps with its own full time.
    if (delayInclusive ? delay >= 0.0f : delay > 0.0f) {
        delay -= dt;
        Redraw::WakeIn(delay);  // the first step is on time
        return;
    }
    if (duration <= 0.0f) return;
    Redraw::Animate();
    duration -= dt;
    // Removal is asked for before the last step, which still runs unless skipLastFrame is set, so
    // the object and this part must outlive the call until Step returns.
    if (duration <= 0.0f) {
        if (removeWhenDurationRunsOut) Destroy(&Owner());
        if (removeSelfWhenDone) Destroy(static_cast<Part*>(this));
        if (skipLastFrame) return;
    }
    if (colour_ != nullptr) {
        const float alpha = colour_->a * fade.factorPerFrame;
        // With a factor of 0.95 and a floor of 0.01, an alpha of 0.0104 would become 0.0099 and is
        // set to 0 instead. A floor of 0 turns this off.
        colour_->a = fade.floor > 0.0f && alpha < fade.floor ? 0.0f : alpha;
    }
    if (move.enabled) SetCurrentPosition(MoveTowards(CurrentPosition(), target_, move.speed * dt));
    if (spinDegreesPerSecond != 0.0f) {
        Transform& t = GetTransform();
        const float radians = spinDegreesPerSecond * dt * Scalar::kDegToRad;
        // Right-multiplied: the turn is about the object's own -forward, not the world's.
        t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(radians, -kForward));
    }
    // 0.09 s left of 0.36 s gives 0.75. The last frame usually takes the duration below zero, and
    // the clamp makes that exactly 1, which the end cases of shake and flip test for.
    if (length_ > 0.0f) StepShakeAndFlip(std::clamp(1.0f - duration / length_, 0.0f, 1.0f));
}

void Tween::StepShakeAndFlip(float progress) {
    if (shake.reach != Vector3(0.0f)) {
        // With 3 swings, progress 1/12 is the first peak: the sine is 1 and the damping 11/12, so
        // the object stands at about 0.92 of its reach.
        const float swing = std::sin(2.0f * Scalar::kPi * shake.swings * progress) * (1.0f - progress);
        // At the end the exact local place, not one that went through the parent's turn and back.
        if (progress >= 1.0f)
            GetTransform().SetLocalPosition(startLocalPosition_);
        else
            SetCurrentPosition(startPosition_ + shake.reach * swing);
    }
    if (flip.axis != Vector3(0.0f)) {
        // Out to a quarter turn, then in from the opposite quarter: the two look alike on a cube,
        // and the object comes to rest as it started rather than upside down.
        const float angle = progress < 0.5f ? Scalar::kPi * progress : Scalar::kPi * (progress - 1.0f);
        // A frame can jump past the exact half, so any progress from 0.5 on asks for the call.
        if (progress >= 0.5f) CallAtHalf();
        Transform& t = GetTransform();
        if (progress >= 1.0f) {
            t.SetLocalRotation(startRotation_);
            t.SetLocalScale(startScale_);
            return;
        }
        // Progress 0.25 turns it by 45 degrees, 0.75 by -45. The axis is known to be non-zero
        // here, so it can be normalized.
        t.SetLocalRotation(startRotation_ * glm::angleAxis(angle, glm::normalize(flip.axis)));
        if (flip.shrink != 0.0f) t.SetLocalScale(startScale_ * (1.0f - flip.shrink * std::sin(Scalar::kPi * progress)));
    }
}

void Tween::CallAtHalf() {
    if (halfCalled_) return;
    // Set before the call, so an atHalf that leads back here does not run twice.
    halfCalled_ = true;
    if (flip.atHalf) flip.atHalf();
}

void Tween::Finish() {
    if (Done()) return;
    // Done() is true before atHalf runs, so a Finish called from inside it returns at once.
    duration = 0.0f;
    if (flip.axis != Vector3(0.0f)) CallAtHalf();
    // Before its first frame nothing has moved yet.
    if (started_) {
        if (shake.reach != Vector3(0.0f)) GetTransform().SetLocalPosition(startLocalPosition_);
        if (flip.axis != Vector3(0.0f)) {
            GetTransform().SetLocalRotation(startRotation_);
            GetTransform().SetLocalScale(startScale_);
        }
    }
    if (removeSelfWhenDone) Destroy(static_cast<Part*>(this));
}
