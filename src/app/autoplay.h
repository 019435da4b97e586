#pragma once
// `orbitpairs --autoplay`: plays one level by itself and prints the result.

#include "app/command_line.h"

namespace engine {
class Backend;
}

struct GameContext;

/// Plays the level asked for (or the saved game) on `backend`, already Init'ed. Exit status 0
/// when the level was cleared (or left as asked), 1 with a reason on stderr otherwise.
int RunAutoplay(GameContext& context, engine::Backend& backend, const CommandLine& options);
