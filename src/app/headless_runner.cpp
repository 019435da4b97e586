/*
 * Plays the game for a fixed number of frames without a window, then saves the preferences and, if
 * asked, writes one picture of the last state. The backend starts first, then the picture context,
 * the game set-up and the scene; a failure in any of these returns before a frame has run.
 */
#include "app/headless_runner.h"

#include <cstdio>
#include <string>

#include "app/game_setup.h"
#include "app/offscreen_pictures.h"
#include "menu/menu_script.h"
#include "platform/backend/backend.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render/screen.h"

namespace {
constexpr int kDefaultHeadlessFrames = 600;  // ten seconds at 60 frames per second
}

int RunHeadless(const CommandLine& options) {
    auto backend = engine::CreateHeadlessBackend();
    if (!backend->Init(ScreenConfig(options))) {
        engine::Debug::LogError("headless backend failed to start");
        return 1;
    }
    OffscreenPictures pictures;
    // Opened before the run, so a picture that cannot be made is reported at once and not after
    // all the frames.
    if (!options.screenshot.empty() && !pictures.Open(engine::Screen::width, engine::Screen::height)) {
        engine::Debug::LogError("no picture without an offscreen GL context: " + pictures.Error());
        return 1;
    }
    SetUpGame(options);
    // A play scene started from the command line plays the level asked for.
    MenuScript::SelThemes = options.theme;
    // The selection has to be in place before a scene is loaded below.
    MenuScript::SelLevel = options.level;
    MenuScript::SelMode = options.mode;
    engine::Engine eng;
    if (options.continueGame) {
        if (!ContinueSavedGame(eng)) return 1;
    } else if (!LoadFirstScene(eng, options)) {
        return 2;
    }

    // A count of 0 is kept and runs no frames; only a negative one means the default of 600.
    const int frames = options.frames >= 0 ? options.frames : kDefaultHeadlessFrames;
    for (int i = 0; i < frames; ++i) {
        backend->PumpEvents(eng);
        eng.Tick(options.dt);
    }
    // Saved before the picture is written, so a failed picture does not cost the progress.
    engine::Prefs::Save();
    if (!options.screenshot.empty()) {
        if (!pictures.Write(eng, options.screenshot)) {
            engine::Debug::LogError(pictures.Error());
            return 1;
        }
        std::printf("%s\n", options.screenshot.c_str());
    }
    engine::Debug::Log("headless: ran " + std::to_string(frames) + " frames in scene '" + eng.SceneName() + "'");
    return 0;
}
