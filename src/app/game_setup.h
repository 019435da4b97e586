#pragma once
// What every front end does before the first frame: seed, scenes, the backend's settings.

#include <string>

#include "app/command_line.h"
#include "engine/runtime/backend.h"

namespace engine {
class Engine;
}

struct GameContext;

/// What the command line asks of a backend (frames, frame time, preferences file, adverts).
engine::BackendConfig BackendConfigFor(const CommandLine& options);
/// Which scenes SetUpGame registers: all of them, or only the start scene (the caller runs
/// OtherSceneSteps behind the start screen, which then shows sooner).
enum class SceneSetUp { All, StartOnly };
/// Seeds the generator, locks the preferences file, takes the level counts from the level data
/// and registers the scenes. When another copy of the game holds the preferences file it says
/// so and exits (status 3); when the lock cannot be had (a read-only place) it says why and
/// the game plays on without saving.
void SetUpGame(GameContext& context, const CommandLine& options, SceneSetUp scenes = SceneSetUp::All);
/// True when the run starts on the start scene (no level, scene, saved game or authoring asked).
bool StartsOnStartScene(const CommandLine& options);
/// Starts what the command line asks for: the saved game (--continue), a level (--theme,
/// --level, --mode) or the first scene. Returns 0, or the process status after one error line.
int StartFirstScene(GameContext& context, engine::Engine& eng, const CommandLine& options);
/// Starts the level of --theme, --level and --mode as the level grid does. False when its scene
/// is not registered.
bool StartAskedLevel(GameContext& context, engine::Engine& eng, const CommandLine& options);
/// Keeps "Progress cannot be saved" on the alert line while saves fail, and takes it off once
/// one works again. Runs at the end of every frame, after the save.
void ShowSaveTrouble(GameContext& context);
/// Loads the first scene: the one asked for, else the start scene. Returns false (after one
/// error line) when the asked scene is not registered; with no scenes at all it says so and
/// leaves the world empty.
bool LoadFirstScene(engine::Engine& eng, const CommandLine& options);
/// Starts the saved game the way the menu's continue does. False (after one error line) when
/// there is no saved game.
bool ContinueSavedGame(GameContext& context, engine::Engine& eng);
