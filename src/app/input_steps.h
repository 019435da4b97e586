#pragma once
// The steps of a scripted run, read from `--input "STEPS"`, `--input-file FILE` or the
// authoring mode's `--author-script "STEPS"`: one grammar for all of them. Steps are separated
// by ";", words by spaces:
//
//   wait S                  S seconds of game time (an authoring script: S frames)
//   tap X,Y                 press on one frame, release on the next
//   hold X,Y S              press, hold S seconds, release
//   drag X1,Y1 X2,Y2 [S]    press, move every frame for S seconds (0.3), release
//   pinch X,Y F [S]         two touches 100 px apart across X,Y spread F times over S (0.3)
//   wheel N                 N wheel notches, one a frame; N > 0 zooms in
//   key NAME                Left Right Up Down PageUp PageDown Escape Enter Backspace Space
//                           Plus Minus, a letter or a digit, with modifiers as Ctrl+Z
//   resize WxH              the window (headless: the screen) becomes W x H; a frame passes
//   shot FILE.png           a picture of the game as it stands
//   state FILE.json         the state report (app/state_report.h)
//   name N, load, save      the authoring panel: type the file name, press Load or Save
//   tap CELL                the authoring mode's tap on a cell ("tap Cell_0003")
//
// Points are window pixels from the TOP left, as a player or a bug report gives them.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input.h"

enum class StepVerb {
    Wait,
    WaitFrames,  ///< an authoring script's wait
    Tap,
    Hold,
    Drag,
    Pinch,
    Wheel,
    Key,
    Resize,
    Shot,
    State,
    Name,
    Load,
    Save,
    TapCell,
};

struct InputStep {
    StepVerb verb = StepVerb::Wait;
    std::string text;            ///< the step as written, for messages
    engine::Vector2 from{0.0f};  ///< tap, hold and pinch point, drag start: pixels from the top left
    engine::Vector2 to{0.0f};    ///< drag end
    float seconds = 0.0f;        ///< wait, hold, drag, pinch
    float factor = 1.0f;         ///< pinch: the spread at the end over the spread at the start
    int count = 0;               ///< wheel notches (+ zooms in), frames of an authoring wait
    int width = 0;               ///< resize
    int height = 0;
    engine::KeyCode key = engine::KeyCode::None;
    unsigned modifiers = 0;  ///< engine::KeyModifier bits held with the key
    std::string argument;    ///< picture and report files, the typed name, the cell
};

/// Which script the steps come from: they differ only in what `wait` counts.
enum class StepScript { Input, Authoring };

struct ParsedSteps {
    std::vector<InputStep> steps;
    std::string error;  ///< "step 'tap 3': tap wants X,Y"; empty when every step was read
};

ParsedSteps ParseInputSteps(std::string_view text, StepScript script = StepScript::Input);

/// True when a step draws a picture (the run then needs a renderer).
bool StepsTakePictures(const std::vector<InputStep>& steps);
