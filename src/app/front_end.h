#pragma once
// Which front end main() runs: the game window, or headless.

#include <memory>

#include "app/command_line.h"
#include "engine/runtime/backend.h"

struct FrontEnd {
    std::unique_ptr<engine::Backend> backend;  ///< Init'ed; null when even headless failed
    bool noDisplay = false;  ///< a window was wanted (and no picture asked for) but there is no display
};

/// The window unless --headless is given or no window opens (no display: one line says so);
/// headless otherwise.
FrontEnd OpenFrontEnd(const CommandLine& options);
