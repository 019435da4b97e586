// Orbit Pairs: command line entry.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/export_levels.h"
#include "app/front_end.h"
#include "app/game_runner.h"
#include "engine/core/log.h"
#include "game/context/game_context.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "orbitpairs: %s\n%s", parsed.error.c_str(), Usage().c_str());
        return 2;
    }
    CommandLine options = parsed.options;
    if (options.help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    const char* orbitLog = std::getenv("ORBIT_LOG");
    engine::Log::SetThreshold(engine::Log::ThresholdFor(options.verbose, orbitLog != nullptr ? orbitLog : ""));
    if (orbitLog != nullptr && *orbitLog != '\0' && !engine::Log::ParseLevel(orbitLog))
        engine::Log::Warning("log", "ORBIT_LOG=" + std::string(orbitLog) + " is not error, warning, info or debug");
    if (!options.exportLevels.empty()) return ExportLevels(options.exportLevels);

    const FrontEnd front = OpenFrontEnd(options);
    if (!front.backend) return 1;
    // Without a display the game shows what it is by playing a level by itself, reached through
    // the start scene, the menu and the grid as a player would (unless a level was asked for).
    if (front.noDisplay) {
        options.autoplay = true;
        options.viaMenu = !options.levelAsked && !options.continueGame;
        options.demoPictures = std::string_view(front.backend->Name()) == "offscreen";
    }
    GameContext context;  // the game's records, for the whole run
    return options.autoplay ? RunAutoplay(context, *front.backend, options) : RunGame(context, *front.backend, options);
}
