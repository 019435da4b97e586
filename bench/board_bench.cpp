// Board construction and the per-frame board step with every cube in flight.

#include <benchmark/benchmark.h>

#include "bench_levels.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/world.h"
#include "game/board/board.h"
#include "game/context/game_context.h"
#include "game/levels/level_tables.h"
#include "game/menu/main_menu.h"
#include "game/rules/layout_records.h"
#include "scenes/play_scene.h"
#include "scenes/scenes.h"

using namespace engine;

namespace {

// Times how long the largest boards take to build, and what one step costs while cubes are still
// flying in. Each benchmark calls SetUpBoardBenches before anything else, because FreshBoard loads
// the scene registered there, and then runs its own Engine. The two build benchmarks load a new
// scene every iteration with the clock paused, while the other two keep a single board and hold it
// in its fly-in. The context below is shared, so a selection left changed by one benchmark is seen
// by the next.
GameContext boardBenchContext;  // the records the scenes and the board read, for the whole run

int LargestChallengeLevel() {
    int best = 0;
    // Level 0 is the starting best, so the search begins at 1; the strict comparison keeps the
    // lower index on a tie.
    for (int level = 1; level < LevelCatalogue::Embedded().ChallengeLevelCount(); ++level)
        if (CountCardRecords(ChallengeLevelString(level)) > CountCardRecords(ChallengeLevelString(best))) best = level;
    return best;
}

// A board scene ready for one construction message.
Board* FreshBoard(Engine& eng) {
    eng.LoadSceneNow("BoardOnly");
    // This first frame runs here so that the callers' timed part holds only the board's own work.
    eng.Tick(1.0f / 60.0f);
    return Find("Scripts")->GetPart<Board>();
}

void SetUpBoardBenches() {
    static bool done = false;
    // The library may call a benchmark function several times while it settles on an iteration
    // count, so the registration is guarded.
    if (done) return;
    done = true;
    Log::SetQuiet(true);
    RegisterScenes(boardBenchContext);
    SceneRegistry::Register("BoardOnly", [] { BuildBoardScene(boardBenchContext); });
}

void BM_BuildLargestChallengeLevel(benchmark::State& state) {
    SetUpBoardBenches();
    Engine eng;
    const int level = LargestChallengeLevel();
    Board* board = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        board = FreshBoard(eng);
        state.ResumeTiming();
        board->StartChallenge(level);
    }
    state.counters["cards"] = board->State().cardsLeft;
}
BENCHMARK(BM_BuildLargestChallengeLevel)->Unit(benchmark::kMillisecond);

void BM_BuildLargestAdventureLevel(benchmark::State& state) {
    SetUpBoardBenches();
    Engine eng;
    // Set before the scene loads, and put back to 0 after the loop because the context outlives
    // this benchmark.
    boardBenchContext.selection.theme = 1;
    const int level = LargestAdventureLevel();
    Board* board = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        board = FreshBoard(eng);
        state.ResumeTiming();
        board->StartAdventure(level);
    }
    boardBenchContext.selection.theme = 0;
    state.counters["cards"] = board->State().cardsLeft;
}
BENCHMARK(BM_BuildLargestAdventureLevel)->Unit(benchmark::kMillisecond);

// The board's own step while every cube is still due: fly-in deadlines, shrink slots, timers.
void BM_BoardStepAllCubesInFlight(benchmark::State& state) {
    SetUpBoardBenches();
    Engine eng;
    Board* board = FreshBoard(eng);
    board->StartAdventure(LargestAdventureLevel());
    // A copy, not a reference, so the step cannot alter the values that the loop restores.
    const auto times = board->Cubes().flyTimes;
    const float maxTime = board->Cubes().flyInLeft;
    for (auto _ : state) {
        board->UpdateBoard(1.0f / 60.0f);
        state.PauseTiming();
        board->Cubes().flyTimes = times;
        board->Cubes().flyInLeft = maxTime;
        board->State().flyInDone = false;
        state.ResumeTiming();
    }
    state.counters["cards"] = board->State().cardsLeft;
}
BENCHMARK(BM_BoardStepAllCubesInFlight)->Unit(benchmark::kMicrosecond);

// A whole engine frame during the fly-in: path followers, board step, physics.
void BM_EngineFrameDuringFlyIn(benchmark::State& state) {
    SetUpBoardBenches();
    Engine eng;
    Board* board = FreshBoard(eng);
    board->StartAdventure(LargestAdventureLevel());
    eng.Tick(1.0f / 60.0f);
    // A zero time step lets no game time pass, so the fly-in does not run out however many
    // iterations are timed.
    for (auto _ : state) eng.Tick(0.0f);
    state.counters["cards"] = board->State().cardsLeft;
}
BENCHMARK(BM_EngineFrameDuringFlyIn)->Unit(benchmark::kMicrosecond);

}  // namespace
