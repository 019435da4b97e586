#pragma once
// What every front end does before the first frame: seed, preferences, scenes.

#include <string>

#include "app/command_line.h"

namespace engine {
class Engine;
}

/// Seeds the generator, locks and installs the preferences file and registers the scenes.
/// When another copy of the game holds the preferences file it says so and exits (status 3).
void SetUpGame(const CommandLine& options);
/// Keeps "Progress cannot be saved" on the alert line while saves fail, and takes it off once
/// one works again. Runs at the end of every frame, after the save.
void ShowSaveTrouble();
/// Loads the first scene: the one asked for, else the start scene. Returns false (after one
/// error line) when the asked scene is not registered; with no scenes at all it says so and
/// leaves the world empty.
bool LoadFirstScene(engine::Engine& eng, const CommandLine& options);
/// Starts the saved game the way the menu's continue does. False (after one error line) when
/// there is no saved game.
bool ContinueSavedGame(engine::Engine& eng);
