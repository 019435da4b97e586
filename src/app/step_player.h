#pragma once
// Plays a step script (app/input_steps.h) into the engine's input, a frame at a time, in game
// time: call Frame() before every Engine::Tick with the frame time that tick gets. A step that
// needs frames (a tap, a drag, a wait) takes them; a picture or a report needs none: it runs at
// once, on the world as the last tick left it, and the next step starts in the same frame. A
// resize takes one frame, so that the steps after it see the game laid out at the new size.
//
// Pictures, reports and resizes are the front end's: it hands them in as Services. Tests drive
// the player on an Engine of their own with the services they want (tests/app/step_run.h).

#include <functional>
#include <string>
#include <vector>

#include "app/input_steps.h"
#include "engine/core/math.h"

namespace engine {
class Engine;
class Input;
}  // namespace engine

class StepPlayer {
public:
    struct Services {
        /// Draws the game and writes a picture; false after one error line. Null: no pictures.
        std::function<bool(const std::string& path)> shot;
        /// Writes the state report; false after one error line. Null: no reports.
        std::function<bool(const std::string& path)> state;
        /// Makes the window W x H. Null: the screen takes the size at once (headless).
        std::function<void(int width, int height)> resize;
    };
    /// Frames before the first step and between steps, as the authoring script runs (its
    /// groups are ready some frames after the scene starts); 0 runs the steps back to back.
    struct Pacing {
        int firstStepFrame;
        int framesBetweenSteps;
    };

    StepPlayer(std::vector<InputStep> steps, Services services, Pacing pacing = Pacing{0, 0});

    /// Steps to play after those already given.
    void Append(const std::vector<InputStep>& steps);

    /// Window pixels per pixel of the steps (the browser's device pixel ratio; 1 elsewhere).
    void SetPixelScale(float scale) { pixelScale_ = scale > 0.0f ? scale : 1.0f; }

    /// Injects the input of the coming tick of `dt` seconds and runs the steps that are due.
    void Frame(engine::Engine& eng, float dt);

    bool Done() const { return next_ >= steps_.size(); }
    /// Game seconds from the end of the last step to the end of the tick this frame is for (0
    /// until then).
    float SecondsSinceDone() const { return sinceDone_; }
    /// The step now running, or nullptr once done.
    const InputStep* Current() const { return Done() ? nullptr : &steps_[next_]; }
    /// Steps that could not do what they say (a picture or a report not written).
    int Failures() const { return failures_; }

private:
    /// This frame's part of `step`; true while the step takes this frame, false once it is over.
    bool Advance(engine::Input& input, const InputStep& step, float dt);
    bool AdvanceHold(engine::Input& input, const InputStep& step, float dt);
    bool AdvanceDrag(engine::Input& input, const InputStep& step, float dt);
    bool AdvancePinch(engine::Input& input, const InputStep& step, float dt);
    bool AdvanceKey(engine::Input& input, const InputStep& step);
    /// The steps that take no frame.
    void RunAtOnce(const InputStep& step);
    /// A point of a step (top left) in engine pixels (bottom left).
    engine::Vector2 ToEngine(const engine::Vector2& point) const;

    std::vector<InputStep> steps_;
    Services services_;
    Pacing pacing_;
    float pixelScale_ = 1.0f;
    size_t next_ = 0;
    int frame_ = 0;         // frames the current step has had
    int stage_ = 0;         // where a hold, drag or pinch has got to
    float elapsed_ = 0.0f;  // its game time
    int waitFrames_ = 0;    // pacing frames still to wait
    float sinceDone_ = 0.0f;
    int failures_ = 0;
};
