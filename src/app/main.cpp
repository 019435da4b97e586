// Orbit Pairs: command line entry.

#include <cstdio>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/export_levels.h"
#include "app/headless_runner.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "orbitpairs: %s\n%s", parsed.error.c_str(), Usage());
        return 2;
    }
    const CommandLine& options = parsed.options;
    if (options.help) {
        std::fputs(Usage(), stdout);
        return 0;
    }
    if (!options.exportLevels.empty()) return ExportLevels(options.exportLevels);
    if (!options.headless) {
        // The desktop window arrives with its own backend; until then the game runs headless.
        std::fprintf(stderr, "orbitpairs: no window backend in this build, running headless\n");
    }
    if (options.autoplay) return RunAutoplay(options);
    return RunHeadless(options);
}
