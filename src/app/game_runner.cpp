#include "app/game_runner.h"

#include <cstdio>
#include <string>

#include "app/authoring_steps.h"
#include "app/game_setup.h"
#include "app/screenshot.h"
#include "app/stats_file.h"
#include "engine/core/log.h"
#include "engine/runtime/backend.h"
#include "engine/runtime/engine.h"

int RunGame(GameContext& context, engine::Backend& backend, const CommandLine& options) {
    AuthoringSteps steps(options.authoringSteps);
    if (!steps.Error().empty()) {
        engine::Log::Error("author", steps.Error());
        return 2;
    }
    SetUpGame(context, options);
    engine::Engine eng;
    engine::InstallBackend(eng, backend);
    if (const int status = StartFirstScene(context, eng, options); status != 0) return status;

    int frames = 0;
    backend.Run(eng, [&frames, &steps, &eng](float) {
        ++frames;
        steps.Frame(eng);
        return true;
    });
    if (!WriteStatsFile(eng, options.statsFile)) return 1;
    if (!options.screenshot.empty()) {
        if (!WriteScreenshot(backend, eng, options.screenshot)) return 1;
        std::printf("picture %s\n", options.screenshot.c_str());
    }
    engine::Log::Info(backend.Name(), "ran " + std::to_string(frames) + " frames in scene '" + eng.SceneName() + "'");
    return 0;
}
