/*
 * Plays a list of scripted input steps, one after another, into the engine's input. Frame is
 * called once per frame and asks Advance to carry the current step on: true means the step used
 * this frame, false means it is over and the next may begin. The counters frame_, stage_ and
 * elapsed_ belong to the current step and are cleared between steps. Gestures spread over several
 * frames, while resizing, pictures, reports and authoring steps go through RunAtOnce. The pacing
 * decides whether steps follow each other directly or with a gap of frames.
 */
#include "app/step_player.h"

#include <algorithm>
#include <cstdlib>

#include "app/authoring_steps.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace {

// Sums of frame times drift: a wait of 9 s at 60 frames a second must not take a 541st frame.
constexpr float kTimeSlack = 1e-4f;
// The two fingers of a pinch stand this far apart at the start, across the point.
constexpr float kPinchSpan = 100.0f;
// The ids must differ, because PlaceTouch finds a finger's touch by its id.
constexpr int kPinchFingers[2] = {0, 1};

// How far through its time a move is, 0..1.
float MoveProgress(float elapsed, float seconds) {
    // This test also covers a time of zero, which returns 1 here and never reaches the division.
    // Otherwise 0.5 s into a 2 s move gives 0.25.
    if (elapsed >= seconds - kTimeSlack) return 1.0f;
    return std::clamp(elapsed / seconds, 0.0f, 1.0f);
}

// Frame resets stage_ to 0 for a new step, so kStart has to keep that value.
enum Stage { kStart = 0, kMoving = 1, kReleasing = 2, kOver = 3 };

void PlaceTouch(Input& input, int finger, const Vector2& p, TouchPhase phase) {
    auto& touches = input.Next().touches;
    for (Touch& t : touches) {
        if (t.fingerId != finger) continue;
        // Added up, not set, so that two moves within one snapshot report their whole distance.
        t.deltaPosition += p - t.position;
        t.position = p;
        t.phase = phase;
        return;
    }
    touches.push_back(Touch{finger, p, Vector2(0.0f), phase});
}

// What a key types into a text field: letters, digits and a few signs, unless a shortcut.
std::string TypedBy(KeyCode key, unsigned modifiers) {
    if ((modifiers & (kModifierCtrl | kModifierAlt | kModifierSuper)) != 0) return {};
    const int k = static_cast<int>(key);
    const bool shift = (modifiers & kModifierShift) != 0;
    // Relies on the letters having consecutive key codes, as the digits must below. Shift affects
    // letters only: with a digit it still types the digit.
    if (k >= static_cast<int>(KeyCode::A) && k <= static_cast<int>(KeyCode::Z))
        return std::string(1, static_cast<char>((shift ? 'A' : 'a') + (k - static_cast<int>(KeyCode::A))));
    if (k >= static_cast<int>(KeyCode::Digit0) && k <= static_cast<int>(KeyCode::Digit9))
        return std::string(1, static_cast<char>('0' + (k - static_cast<int>(KeyCode::Digit0))));
    if (key == KeyCode::Space) return " ";
    if (key == KeyCode::Plus) return "+";
    if (key == KeyCode::Minus) return "-";
    return {};
}

}  // namespace

StepPlayer::StepPlayer(std::vector<InputStep> steps, Services services, Pacing pacing)
    : steps_(std::move(steps)), services_(std::move(services)), pacing_(pacing), waitFrames_(pacing.firstStepFrame) {}

void StepPlayer::Append(const std::vector<InputStep>& steps) {
    // The idle time starts again, since there is work once more.
    if (Done()) sinceDone_ = 0.0f;
    steps_.insert(steps_.end(), steps.begin(), steps.end());
}

void StepPlayer::Frame(Engine& eng, float dt) {
    // A count of 3 skips two calls and goes on in the third; 0 and 1 both go on at once.
    if (waitFrames_ > 0 && --waitFrames_ > 0) return;
    Input& input = eng.GetInput();
    while (!Done()) {
        // Refers into steps_, which Append may reallocate, so nothing called while a step runs may
        // append steps.
        const InputStep& step = steps_[next_];
        if (Advance(input, step, dt)) {
            ++frame_;
            return;
        }
        ++next_;
        frame_ = 0;
        stage_ = 0;
        elapsed_ = 0.0f;
        // Without a gap the loop goes straight on, so steps that use no frame can run several to a
        // frame.
        if (pacing_.framesBetweenSteps > 0) {
            // WaitFrames gets its length here, at least one frame, in place of the usual gap. When
            // framesBetweenSteps is 0 this is not reached and the step passes without waiting.
            waitFrames_ = step.verb == StepVerb::WaitFrames ? std::max(1, step.count) : pacing_.framesBetweenSteps;
            return;
        }
    }
    sinceDone_ += dt;
}

Vector2 StepPlayer::ToEngine(const Vector2& point) const {
    // Script points count from the top left, the engine's from the bottom left. With a scale of 2
    // and a height of 1600, (100, 50) becomes (200, 1500).
    return {point.x * pixelScale_, static_cast<float>(Screen::height) - point.y * pixelScale_};
}

bool StepPlayer::Advance(Input& input, const InputStep& step, float dt) {
    switch (step.verb) {
        case StepVerb::Wait:
            if (elapsed_ >= step.seconds - kTimeSlack) return false;
            elapsed_ += dt;
            return true;
        case StepVerb::WaitFrames:
            return false;  // the pacing waits
        case StepVerb::Tap:
            // Press and release fall on separate frames, and the third call ends the step.
            if (frame_ == 0) input.PointerDown(ToEngine(step.from));
            if (frame_ == 1) input.PointerUp(ToEngine(step.from));
            return frame_ < 2;
        case StepVerb::Hold:
            return AdvanceHold(input, step, dt);
        case StepVerb::Drag:
            return AdvanceDrag(input, step, dt);
        case StepVerb::Pinch:
            return AdvancePinch(input, step, dt);
        case StepVerb::Wheel:
            // One notch per frame: a count of -3 scrolls by -1 on three frames.
            if (frame_ >= std::abs(step.count)) return false;
            input.Scroll(step.count > 0 ? 1.0f : -1.0f);
            return true;
        case StepVerb::Key:
            return AdvanceKey(input, step);
        case StepVerb::Resize:
            // A frame at the new size, so that what follows sees the game laid out for it.
            if (frame_ == 0) RunAtOnce(step);
            return frame_ == 0;
        default:
            RunAtOnce(step);
            return false;
    }
}

// The press, the frames held, the release; elapsed_ counts the time from the press.
bool StepPlayer::AdvanceHold(Input& input, const InputStep& step, float dt) {
    const Vector2 p = ToEngine(step.from);
    switch (stage_) {
        case kStart:
            input.PointerDown(p);
            stage_ = kMoving;
            break;
        case kMoving:
            // The press frame's dt is already counted: 0.5 s at 0.1 s a frame releases on the
            // fifth frame after the press.
            if (elapsed_ < step.seconds - kTimeSlack) break;
            input.PointerUp(p);
            stage_ = kOver;
            return true;
        default:
            return false;
    }
    elapsed_ += dt;
    return true;
}

bool StepPlayer::AdvanceDrag(Input& input, const InputStep& step, float dt) {
    const Vector2 end = ToEngine(step.to);
    switch (stage_) {
        case kStart:
            input.PointerDown(ToEngine(step.from));
            stage_ = kMoving;
            break;
        case kMoving: {
            const float t = MoveProgress(elapsed_, step.seconds);
            input.PointerMove(glm::mix(ToEngine(step.from), end, t));
            // The release waits for the next frame, so the pointer is seen at the end point before
            // it lifts. With 0.2 s at 0.1 s a frame this makes a press, moves to 0.5 and 1, then
            // the release.
            if (t >= 1.0f) stage_ = kReleasing;
            break;
        }
        case kReleasing:
            input.PointerUp(end);
            stage_ = kOver;
            return true;
        default:
            return false;
    }
    elapsed_ += dt;
    return true;
}

// Two fingers, the first one also the pointer, as a phone's browser reports them.
bool StepPlayer::AdvancePinch(Input& input, const InputStep& step, float dt) {
    if (stage_ == kOver) return false;
    const Vector2 centre = ToEngine(step.from);
    // The start is fixed at 0 because a pinch of zero seconds would otherwise begin with its
    // fingers at the end.
    const float t = stage_ == kStart ? 0.0f : MoveProgress(elapsed_, step.seconds);
    // Each finger's distance from the centre. With scale 1 and factor 2 it goes from 50 to 100,
    // and is 75 halfway.
    const float half = kPinchSpan * 0.5f * pixelScale_ * Scalar::Lerp(1.0f, step.factor, t);
    const Vector2 first = centre - Vector2(half, 0.0f);
    const Vector2 second = centre + Vector2(half, 0.0f);
    switch (stage_) {
        case kStart:
            PlaceTouch(input, kPinchFingers[0], first, TouchPhase::Began);
            PlaceTouch(input, kPinchFingers[1], second, TouchPhase::Began);
            input.PointerDown(first);
            stage_ = kMoving;
            break;
        case kMoving:
            PlaceTouch(input, kPinchFingers[0], first, TouchPhase::Moved);
            PlaceTouch(input, kPinchFingers[1], second, TouchPhase::Moved);
            input.PointerMove(first);
            if (t >= 1.0f) stage_ = kReleasing;
            break;
        default:  // releasing
            PlaceTouch(input, kPinchFingers[0], first, TouchPhase::Ended);
            PlaceTouch(input, kPinchFingers[1], second, TouchPhase::Ended);
            input.PointerUp(first);
            stage_ = kOver;
            return true;
    }
    elapsed_ += dt;
    return true;
}

// Down with its modifiers on one frame; up (and the modifiers let go) with the next.
bool StepPlayer::AdvanceKey(Input& input, const InputStep& step) {
    InputState& next = input.Next();
    if (frame_ == 0) {
        next.modifiers = step.modifiers;
        input.Key(step.key);
        if (std::find(next.keysHeld.begin(), next.keysHeld.end(), step.key) == next.keysHeld.end())
            next.keysHeld.push_back(step.key);
        next.typed += TypedBy(step.key, step.modifiers);
        return true;
    }
    // Returning false lets the next step begin in this same frame, so the release must be finished
    // first: a following key step sets its own key and modifiers on the same snapshot.
    std::erase(next.keysHeld, step.key);
    next.modifiers = 0;
    return false;
}

void StepPlayer::RunAtOnce(const InputStep& step) {
    switch (step.verb) {
        case StepVerb::Resize:
            // Without a resize service the screen size is set directly.
            if (services_.resize) {
                services_.resize(step.width, step.height);
            } else {
                Screen::width = step.width;
                Screen::height = step.height;
            }
            return;
        case StepVerb::Shot:
        case StepVerb::State: {
            const auto& service = step.verb == StepVerb::Shot ? services_.shot : services_.state;
            // A missing service counts as a failure, just like one that returns false, but
            // playback goes on with the next step.
            if (!service) {
                Log::Error("input", "step '" + step.text + "': this run cannot write it");
                ++failures_;
            } else if (!service(step.argument)) {
                ++failures_;
            }
            return;
        }
        default:
            // Verbs not handled above are authoring steps. One that finds nothing gives a warning
            // and does not add to failures_.
            if (!RunAuthoringStep(step)) Log::Warning("input", "step '" + step.text + "' found nothing");
            return;
    }
}
