#pragma once
// What the authoring verbs of a step script (app/input_steps.h) do in the authoring mode's play
// scene: "name N" types the layout file's name into the panel, "load" and "save" press the
// panel's buttons, "tap CELL" taps a cell.

struct InputStep;

/// Runs one authoring step; false (the caller warns) when the scene has no authoring panel or
/// board to take it.
bool RunAuthoringStep(const InputStep& step);
