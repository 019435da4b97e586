#include "app/autoplay.h"

#include <cstdio>
#include <string>

#include "app/auto_player.h"
#include "app/game_setup.h"
#include "app/menu_driver.h"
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

int RunAutoplay(engine::Backend& backend, const CommandLine& options) {
    SetUpGame(options);
    engine::Engine eng;
    engine::InstallBackend(eng, backend);
    if (options.continueGame) {
        if (!ContinueSavedGame(eng)) return 1;
    } else if (options.viaMenu) {
        if (!ReachLevelThroughMenu(eng, backend, options)) return 1;
    } else if (!StartAskedLevel(eng, options)) {
        return 1;
    }

    AutoPlayer::Options playerOptions;
    playerOptions.leaveAfter = options.leaveAfter;
    AutoPlayer player(eng, playerOptions);
    bool announced = !options.continueGame;
    backend.Run(eng, [&](float dt) {
        if (!announced && player.StartCards() > 0) {
            // What the continued game came back with, to compare with the "left" line.
            announced = true;
            const auto* resumed = engine::Find("PlayControl")->GetComponent<PlayScript>();
            std::fprintf(stderr, "\nresumed cards=%d score=%d\n", MakeCube::CardAmounts, resumed->CurrentScore);
        }
        if (player.GetOutcome() != AutoPlayer::Outcome::Playing) return false;
        player.Step(dt);
        return true;
    });

    const auto* play =
        engine::Find("PlayControl") != nullptr ? engine::Find("PlayControl")->GetComponent<PlayScript>() : nullptr;
    // Left through the exit button, the play scene is gone; its score is the saved game's.
    const int score = play != nullptr ? play->CurrentScore : engine::Prefs::GetInt("RPScore");
    const std::string where = "theme=" + std::to_string(MenuScript::SelThemes) +
                              " level=" + std::to_string(MenuScript::SelLevel) +
                              " mode=" + ModeName(MenuScript::SelMode);
    switch (player.GetOutcome()) {
        case AutoPlayer::Outcome::Cleared:
            std::printf("cleared %s cards=%d score=%d taps=%d hints=%d seconds=%.1f\n", where.c_str(),
                        MakeCube::CardDefAmounts, score, player.Taps(), player.HintsUsed(),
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
