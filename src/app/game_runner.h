#pragma once
// The game as a player runs it: the first scene (or the level or saved game asked for), then
// frames until the backend stops.

#include "app/command_line.h"

namespace engine {
class Backend;
}

struct GameContext;

/// Runs the game on `backend` (already Init'ed); returns the process status.
int RunGame(GameContext& context, engine::Backend& backend, const CommandLine& options);
