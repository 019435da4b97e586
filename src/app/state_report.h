#pragma once
// The state report: what the player has in front of them, as numbers, written by the `state`
// step of a scripted run for tests and bug reports. One JSON object:
//
//   scene, theme, level (from 0), mode ("matching" / "pyramid"), score, best, cards_left,
//   selected (cube names), hints_left, shuffles_left, dialog (null or the open dialog's name),
//   window {w, h}, safe_area {left, top, right, bottom}, play_area (in a level),
//   widgets [{name, rect, text, text_rect (when there is text), enabled, covered, taps}],
//   cubes [{name, x, y, hit}] (the current group's, in a level), board_rect (in a level, with
//   cubes), camera_distance, zoom (the magnification, 1 = the whole group; in a level)
//
// Every rectangle is {x, y, w, h} in window pixels from the TOP left, taken from the layout and
// the camera the renderer draws with. A widget is every object under an active canvas that draws
// something or takes taps; its name is its node path from the scene's root ("Panel/FinalPanel0/
// Canvas/ButtonNext"), with "#2", "#3" after names that repeat, so it is the same from run to run.
// A cube's hit says that a tap at its centre now would go to it: no widget takes the tap, the
// board's own tap ray reaches it and the board takes it (PlayScreen::CubeATapSelects).

#include <string>

namespace engine {
class Engine;
}
struct GameContext;

/// The running game's report as JSON text (one line). `pixelScale`: window pixels per pixel
/// of the report (the browser's device pixel ratio; 1 elsewhere).
std::string StateReport(engine::Engine& eng, const GameContext& context, float pixelScale = 1.0f);
/// Writes the report to `path`, making its folder; false after one error line.
bool WriteStateReport(const std::string& path, engine::Engine& eng, const GameContext& context);
