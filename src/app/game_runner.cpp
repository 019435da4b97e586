/*
 * Runs one game from set-up to exit status: it prepares the context, starts the first scene, then
 * gives the backend a per-frame callback that lets a StepPlayer carry out the scripted steps.
 * Set-up has to come first because the first scene is looked up among the scenes it registers. The
 * stats file, the final picture and any unfinished or failed step then decide the status.
 */
#include "app/game_runner.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "app/game_setup.h"
#include "app/input_steps.h"
#include "app/screenshot.h"
#include "app/state_report.h"
#include "app/stats_file.h"
#include "app/step_player.h"
#include "engine/core/log.h"
#include "engine/runtime/backend.h"
#include "engine/runtime/engine.h"

namespace {

// The authoring groups are ready some frames after the scene starts; its steps then run a few
// frames apart.
constexpr StepPlayer::Pacing kAuthoringPacing{60, 3};
// Headless, a scripted run ends this long after its last step: the tick that would pass it
// does not run.
constexpr float kSecondsAfterSteps = 1.0f;

// The services hold references to the backend, engine and context, so the player must not outlive
// them; RunGame declares it after the engine for that reason.
StepPlayer MakePlayer(GameContext& context, engine::Backend& backend, engine::Engine& eng, const CommandLine& options) {
    StepPlayer::Services services;
    services.shot = [&backend, &eng](const std::string& path) {
        if (!WriteScreenshot(backend, eng, path)) return false;
        std::printf("picture %s\n", path.c_str());
        return true;
    };
    services.state = [&context, &eng](const std::string& path) {
        if (!WriteStateReport(path, eng, context)) return false;
        std::printf("state %s\n", path.c_str());
        return true;
    };
    services.resize = [&backend](int width, int height) { backend.ResizeWindow(width, height); };
    if (options.inputGiven) return {ParseInputSteps(options.input, StepScript::Input).steps, services};
    return {ParseInputSteps(options.authoringSteps, StepScript::Authoring).steps, services, kAuthoringPacing};
}

}  // namespace

int RunGame(GameContext& context, engine::Backend& backend, const CommandLine& options) {
    SetUpGame(context, options);
    engine::Engine eng;
    engine::InstallBackend(eng, backend);
    if (const int status = StartFirstScene(context, eng, options); status != 0) return status;

    StepPlayer player = MakePlayer(context, backend, eng, options);
    const bool window = std::string_view(backend.Name()) == "glfw_gles";
    // An input script ends the run itself only when no frame count was given; a window stays open
    // after its last step.
    const bool endAfterSteps = options.inputGiven && options.frames < 0 && !window;
    int frames = 0;
    backend.Run(eng, [&](float dt) {
        player.Frame(eng, dt);
        // The small margin keeps float rounding at exactly one second from ending the run a frame
        // early.
        if (endAfterSteps && player.Done() && player.SecondsSinceDone() > kSecondsAfterSteps + 1e-4f) return false;
        ++frames;
        return true;
    });
    if (!WriteStatsFile(eng, options.statsFile)) return 1;
    if (!options.screenshot.empty()) {
        if (!WriteScreenshot(backend, eng, options.screenshot)) return 1;
        std::printf("picture %s\n", options.screenshot.c_str());
    }
    engine::Log::Info(backend.Name(), "ran " + std::to_string(frames) + " frames in scene '" + eng.SceneName() + "'");
    // Leaving a window midway through a script is no error; elsewhere a step still current means
    // the frames ran out first.
    if (const InputStep* left = player.Current(); left != nullptr && !window) {
        engine::Log::Error(
            "input", "the run ended after " + std::to_string(frames) + " frames, before step '" + left->text + "'");
        return 1;
    }
    return player.Failures() > 0 ? 1 : 0;
}
