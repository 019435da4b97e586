#pragma once
// What every front end does before the first frame: seed, preferences, scenes.

#include <string>

#include "app/command_line.h"
#include "platform/backend/backend.h"

namespace engine {
class Engine;
}

/// The backend settings the command line asks for (screen size).
engine::BackendConfig ScreenConfig(const CommandLine& options);
/// Seeds the generator, installs the preferences backend and registers the scenes.
void SetUpGame(const CommandLine& options);
/// Loads the first scene: the one asked for, else the start scene. Returns false (after one
/// error line) when the asked scene is not registered; with no scenes at all it says so and
/// leaves the world empty.
bool LoadFirstScene(engine::Engine& eng, const CommandLine& options);
/// Starts the saved game the way the menu's continue does. False (after one error line) when
/// there is no saved game.
bool ContinueSavedGame(engine::Engine& eng);
