#include "app/headless_runner.h"

#include <string>

#include "app/game_setup.h"
#include "platform/backend/backend.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {
constexpr int kDefaultHeadlessFrames = 600;  // ten seconds at 60 frames per second
}

int RunHeadless(const CommandLine& options) {
    engine::BackendConfig config = BackendConfigFor(options);
    if (config.frames < 0) config.frames = kDefaultHeadlessFrames;
    auto backend = engine::CreateHeadlessBackend();
    if (!backend->Init(config)) {
        engine::Debug::LogError("headless backend failed to start");
        return 1;
    }
    SetUpGame(options);
    engine::Engine eng;
    engine::InstallBackend(eng, *backend);
    if (options.continueGame) {
        if (!ContinueSavedGame(eng)) return 1;
    } else if (!LoadFirstScene(eng, options)) {
        return 2;
    }

    int frames = 0;
    backend->Run(eng, [&frames](float) {
        ++frames;
        return true;
    });
    engine::Debug::Log("headless: ran " + std::to_string(frames) + " frames in scene '" + eng.SceneName() + "'");
    return 0;
}
