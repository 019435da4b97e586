#pragma once
// `orbitpairs --headless --autoplay`: plays one level by itself and prints the result.

#include "app/command_line.h"

/// Exit status 0 when the level was cleared (or left as asked), 1 with a reason on stderr otherwise.
int RunAutoplay(const CommandLine& options);
