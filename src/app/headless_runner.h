#pragma once

#include "app/command_line.h"

/// Runs the game without a window for the frames asked; returns the process status.
int RunHeadless(const CommandLine& options);
