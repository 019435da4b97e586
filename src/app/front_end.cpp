#include "app/front_end.h"

#include <cstdio>
#include <cstdlib>

#include "app/game_setup.h"
#include "app/input_steps.h"
#include "engine/core/log.h"

namespace {

constexpr int kDefaultHeadlessFrames = 600;  // ten seconds at 60 frames per second

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace

FrontEnd OpenFrontEnd(const CommandLine& options) {
    engine::BackendConfig config = BackendConfigFor(options);
    const bool display = HasDisplay();
    if (!options.headless && display) {
        config.width = options.width;
        config.height = options.height;
        auto window = engine::CreateGlfwGlesBackend();
        if (window->Init(config)) return {std::move(window), false};
    }

    FrontEnd front;
    // Asked for a picture or steps, the run is the one asked for, just offscreen; otherwise the
    // game shows itself by playing a level.
    const bool pictures =
        !options.screenshot.empty() ||
        (options.inputGiven && StepsTakePictures(ParseInputSteps(options.input, StepScript::Input).steps));
    front.noDisplay = !options.headless && options.screenshot.empty() && !options.inputGiven;
    if (front.noDisplay)
        std::fprintf(stderr, "orbitpairs: %s, so the game plays itself offscreen\n",
                     display ? "the window would not open" : "no display");
    // An autoplay (the offscreen one too) ends when the level does, steps a second after the
    // last one; a plain run after its frames.
    if (options.autoplay || front.noDisplay || (options.inputGiven && config.frames < 0))
        config.frames = -1;
    else if (config.frames < 0)
        config.frames = kDefaultHeadlessFrames;
    // Pictures need the renderer: an offscreen context when there is no window. Without EGL the
    // game still plays headless, just without pictures.
    if (front.noDisplay || pictures) {
        engine::BackendConfig offscreen = config;
        offscreen.width = options.width;
        offscreen.height = options.height;
        auto backend = engine::CreateOffscreenBackend();
        if (backend->Init(offscreen)) {
            front.backend = std::move(backend);
            return front;
        }
        if (pictures) return front;  // asked for a picture it cannot make
    }
    if (options.sizeGiven) {
        config.width = options.width;
        config.height = options.height;
    }
    front.backend = engine::CreateHeadlessBackend();
    if (!front.backend->Init(config)) {
        engine::Log::Error("headless", "headless backend failed to start");
        front.backend.reset();
    }
    return front;
}
