#pragma once
// What every front end does before the first frame: seed, scenes, the backend's settings.

#include <string>

#include "app/command_line.h"
#include "platform/backend/backend.h"

namespace engine {
class Engine;
}

/// What the command line asks of a backend (frames, frame time, preferences file, adverts).
engine::BackendConfig BackendConfigFor(const CommandLine& options);
/// Seeds the generator and registers the scenes.
void SetUpGame(const CommandLine& options);
/// Starts what the command line asks for: the saved game (--continue), a level (--theme,
/// --level, --mode) or the first scene. Returns 0, or the process status after one error line.
int StartFirstScene(engine::Engine& eng, const CommandLine& options);
/// Starts the level of --theme, --level and --mode as the level grid does. False when its scene
/// is not registered.
bool StartAskedLevel(engine::Engine& eng, const CommandLine& options);
/// Loads the first scene: the one asked for, else the start scene. Returns false (after one
/// error line) when the asked scene is not registered; with no scenes at all it says so and
/// leaves the world empty.
bool LoadFirstScene(engine::Engine& eng, const CommandLine& options);
/// Starts the saved game the way the menu's continue does. False (after one error line) when
/// there is no saved game.
bool ContinueSavedGame(engine::Engine& eng);
