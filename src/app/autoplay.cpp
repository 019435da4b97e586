#include "app/autoplay.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "app/auto_player.h"
#include "app/game_setup.h"
#include "app/menu_driver.h"
#include "app/screenshot.h"
#include "app/stats_file.h"
#include "engine/runtime/backend.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/store/prefs_store.h"
#include "game/board/board.h"
#include "game/menu/main_menu.h"
#include "game/play/play_screen.h"

namespace {

// The game without a display shows itself in three pictures: the board at the start, halfway
// through, and the final dialog a second after the level is cleared.
class DemoPictures {
public:
    DemoPictures(engine::Backend& backend, engine::Engine& eng, bool on) : backend_(backend), eng_(eng), on_(on) {}

    // Takes the picture that is due; false when writing one failed.
    bool Frame(const AutoPlayer& player) {
        if (!on_) return true;
        if (!started_ && player.FlyInDone()) {
            started_ = true;
            return Take("orbitpairs_start.png");
        }
        if (started_ && !middle_ && player.StartCards() > 0 && player.CardsLeft() * 2 <= player.StartCards()) {
            middle_ = true;
            return Take("orbitpairs_mid.png");
        }
        if (player.GetOutcome() == AutoPlayer::Outcome::Cleared && ++finalFrames_ == kFinalFrames)
            return Take("orbitpairs_final.png");
        return true;
    }
    bool WantsMoreFrames(const AutoPlayer& player) const {
        return on_ && player.GetOutcome() == AutoPlayer::Outcome::Cleared && finalFrames_ < kFinalFrames;
    }

private:
    static constexpr int kFinalFrames = 60;

    bool Take(const std::string& name) {
        const std::string path = DemoPicturePath(name);
        if (!WriteScreenshot(backend_, eng_, path)) return false;
        std::printf("picture %s\n", path.c_str());
        std::fflush(stdout);
        return true;
    }

    engine::Backend& backend_;
    engine::Engine& eng_;
    bool on_;
    bool started_ = false;
    bool middle_ = false;
    int finalFrames_ = 0;
};

const char* ModeName(int mode) {
    return mode == 0 ? "matching" : "pyramid";
}

// The saved game, the level reached through the menus, or the level the command line names.
bool StartPlay(GameContext& context, engine::Engine& eng, engine::Backend& backend, const CommandLine& options) {
    if (options.continueGame) return ContinueSavedGame(context, eng);
    if (options.viaMenu) return ReachLevelThroughMenu(context, eng, backend, options);
    return StartAskedLevel(context, eng, options);
}

// One line on how the run ended (stdout when it played through, left or was stopped by
// `stopSignal`, stderr when it failed); the exit status.
int ReportOutcome(const GameContext& context, const AutoPlayer& player, int stopSignal) {
    const auto* play =
        engine::Find("PlayControl") != nullptr ? engine::Find("PlayControl")->GetPart<PlayScreen>() : nullptr;
    // Left through the exit button, the play scene is gone; its score is the saved game's.
    const int score = play != nullptr ? play->shownScore : engine::PrefsStore::GetInt("RPScore");
    const std::string where = "theme=" + std::to_string(context.selection.theme) +
                              " level=" + std::to_string(context.selection.level) +
                              " mode=" + ModeName(context.selection.mode);
    switch (player.GetOutcome()) {
        case AutoPlayer::Outcome::Cleared:
            std::printf("cleared %s cards=%d score=%d taps=%d hints=%d zooms=%d shuffles=%d seconds=%.1f\n",
                        where.c_str(), player.CardsAtStart(), score, player.Taps(), player.HintsUsed(),
                        player.ZoomOuts(), player.Shuffles(),
                        play != nullptr ? static_cast<double>(play->runTime) : 0.0);
            return 0;
        case AutoPlayer::Outcome::Left:
            std::printf("left %s cards=%d score=%d\n", where.c_str(), player.CardsLeft(), score);
            return 0;
        case AutoPlayer::Outcome::Playing:
            if (stopSignal == 0) break;
            // Ended as a closed window ends, the game in progress saved.
            std::printf("stopped by %s %s cards=%d score=%d\n", stopSignal == SIGINT ? "SIGINT" : "SIGTERM",
                        where.c_str(), player.CardsLeft(), score);
            return 0;
        default:
            break;
    }
    std::fprintf(stderr, "\nautoplay failed (%s, %d cards left): %s\n", where.c_str(), player.CardsLeft(),
                 player.Reason().c_str());
    return 1;
}
}  // namespace

int RunAutoplay(GameContext& context, engine::Backend& backend, const CommandLine& options) {
    SetUpGame(context, options);
    engine::Engine eng;
    engine::InstallBackend(eng, backend);
    if (!StartPlay(context, eng, backend, options)) return 1;

    AutoPlayer::Options playerOptions;
    playerOptions.leaveAfter = options.leaveAfter;
    // The bar is for a person watching; redirected, stderr keeps to what went wrong.
    playerOptions.showProgress = isatty(STDERR_FILENO) != 0;
    AutoPlayer player(context, eng, playerOptions);
    bool announced = !options.continueGame;
    DemoPictures pictures(backend, eng, options.demoPictures);
    bool ok = true;
    backend.Run(eng, [&](float dt) {
        if (!announced && player.StartCards() > 0) {
            // What the continued game came back with, to compare with the "left" line.
            announced = true;
            const auto* resumed = engine::Find("PlayControl")->GetPart<PlayScreen>();
            std::fprintf(stderr, "\nresumed cards=%d score=%d\n", player.CardsLeft(), resumed->shownScore);
        }
        ok = pictures.Frame(player) && ok;
        if (player.GetOutcome() != AutoPlayer::Outcome::Playing) return pictures.WantsMoreFrames(player);
        player.Step(dt);
        return true;
    });
    ok = WriteStatsFile(eng, options.statsFile) && ok;
    if (!options.screenshot.empty()) {
        ok = WriteScreenshot(backend, eng, options.screenshot) && ok;
        if (ok) std::printf("picture %s\n", options.screenshot.c_str());
    }
    if (!ok) return 1;

    return ReportOutcome(context, player, backend.StopSignal());
}
