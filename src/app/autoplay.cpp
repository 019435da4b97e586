#include "app/autoplay.h"

#include <cstdio>
#include <string>

#include "app/auto_player.h"
#include "app/game_setup.h"
#include "board/make_cube.h"
#include "menu/menu_script.h"
#include "platform/backend/backend.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "play/play_script.h"

namespace {
const char* ModeName(int mode) {
    return mode == 0 ? "matching" : "pyramid";
}
}  // namespace

int RunAutoplay(const CommandLine& options) {
    auto backend = engine::CreateHeadlessBackend();
    if (!backend->Init(engine::BackendConfig{})) {
        std::fprintf(stderr, "autoplay: the headless backend failed to start\n");
        return 1;
    }
    SetUpGame(options);
    engine::Engine eng;
    eng.AddEndOfFrameHook([] { engine::Prefs::Save(); });
    if (options.continueGame) {
        if (!ContinueSavedGame(eng)) return 1;
    } else {
        MenuScript::SelThemes = options.theme;
        MenuScript::SelLevel = options.level;
        MenuScript::SelMode = options.mode;
        MenuScript::SelContinue = false;
        if (!eng.LoadSceneNow(options.theme == 0 ? "MainGame1" : "MainGame")) return 1;
    }

    AutoPlayer::Options playerOptions;
    playerOptions.leaveAfter = options.leaveAfter;
    AutoPlayer player(eng, playerOptions);
    bool announced = !options.continueGame;
    while (player.GetOutcome() == AutoPlayer::Outcome::Playing) {
        backend->PumpEvents(eng);
        player.Step(options.dt);
        eng.Tick(options.dt);
        if (!announced && player.StartCards() > 0) {
            // What the continued game came back with, to compare with the "left" line.
            announced = true;
            const auto* resumed = engine::Find("PlayControl")->GetComponent<PlayScript>();
            std::fprintf(stderr, "\nresumed cards=%d score=%d\n", MakeCube::CardAmounts, resumed->CurrentScore);
        }
    }
    engine::Prefs::Save();

    const auto* play =
        engine::Find("PlayControl") != nullptr ? engine::Find("PlayControl")->GetComponent<PlayScript>() : nullptr;
    const int score = play != nullptr ? play->CurrentScore : 0;
    const std::string where = "theme=" + std::to_string(MenuScript::SelThemes) +
                              " level=" + std::to_string(MenuScript::SelLevel) +
                              " mode=" + ModeName(MenuScript::SelMode);
    switch (player.GetOutcome()) {
        case AutoPlayer::Outcome::Cleared:
            std::printf("cleared %s cards=%d score=%d taps=%d hints=%d zooms=%d shuffles=%d seconds=%.1f\n",
                        where.c_str(), MakeCube::CardDefAmounts, score, player.Taps(), player.HintsUsed(),
                        player.ZoomOuts(), player.Shuffles(),
                        play != nullptr ? static_cast<double>(play->CurrentRunTime) : 0.0);
            return 0;
        case AutoPlayer::Outcome::Left:
            std::printf("left %s cards=%d score=%d\n", where.c_str(), MakeCube::CardAmounts, score);
            return 0;
        default:
            std::fprintf(stderr, "\nautoplay failed (%s, %d cards left): %s\n", where.c_str(), MakeCube::CardAmounts,
                         player.Reason().c_str());
            return 1;
    }
}
