// The play scene in play on the largest adventure board: a whole frame (board step, camera rig
// with its sphere cast, Gui pass with the input checks) and one tap.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench_levels.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/store/memory_prefs.h"
#include "engine/store/prefs_store.h"
#include "game/board/board.h"
#include "game/context/game_context.h"
#include "game/levels/level_tables.h"
#include "game/menu/main_menu.h"
#include "game/play/play_screen.h"
#include "game/rules/cell_name.h"
#include "game/rules/layout_records.h"
#include "scenes/scenes.h"

using namespace engine;

namespace {

GameContext playBenchContext;  // the records the scenes and the board read, for the whole run

// Starts the largest adventure level in its play scene and runs until taps are live.
PlayScreen* StartLargestBoard(Engine& eng) {
    static bool registered = false;
    if (!registered) {
        registered = true;
        Log::SetQuiet(true);
        PrefsStore::UseBackend(std::make_unique<MemoryPrefs>());
        RegisterScenes(playBenchContext);
    }
    playBenchContext.selection.theme = 1;
    playBenchContext.selection.mode = 0;
    playBenchContext.selection.continueSaved = false;
    playBenchContext.selection.level = LargestAdventureLevel();
    eng.LoadSceneNow("MainGame");
    PlayScreen* play = nullptr;
    for (int i = 0; i < 1200; ++i) {
        eng.Tick(1.0f / 60.0f);
        play = Find("PlayControl")->GetPart<PlayScreen>();
        if (play->playStarted && play->inputLockTime <= 0.0f && i > 600) break;
    }
    return play;
}

// In play: the first tap has closed the overlap check window.
void BM_PlayFrameLargestBoard(benchmark::State& state) {
    Engine eng;
    StartLargestBoard(eng);
    playBenchContext.play.overlapCheckOff = true;
    eng.Tick(1.0f / 60.0f);
    for (auto _ : state) eng.Tick(1.0f / 60.0f);
    state.counters["cards"] = Board::Of(Find("Scripts"))->State().cardsLeft;
}
BENCHMARK(BM_PlayFrameLargestBoard)->Unit(benchmark::kMicrosecond);

// Before the first tap, while every cube probes for overlapping neighbours each physics step.
void BM_PlayFrameBeforeFirstTap(benchmark::State& state) {
    Engine eng;
    StartLargestBoard(eng);
    for (auto _ : state) eng.Tick(1.0f / 60.0f);
    state.counters["cards"] = Board::Of(Find("Scripts"))->State().cardsLeft;
}
BENCHMARK(BM_PlayFrameBeforeFirstTap)->Unit(benchmark::kMicrosecond);

// One tap: the ray from the camera through the cube, then the board's selection or removal.
// Every iteration taps the two cubes of one pair of the current group.
void BM_TapLargestBoard(benchmark::State& state) {
    Engine eng;
    StartLargestBoard(eng);
    playBenchContext.play.overlapCheckOff = true;
    Board* board = Find("Scripts")->GetPart<Board>();
    const Camera* cam = Camera::Primary();
    const auto nextPair = [&](Node*& a, Node*& b) {
        Node* group = board->State().groupObjects[static_cast<size_t>(board->Select().Group())].Get();
        std::vector<Node*> byValue(14, nullptr);
        for (int c = 0; c < group->ChildCount(); ++c) {
            Node* cube = group->GetChild(c);
            const auto cell = ParseCellName(cube->Name());
            if (!cell || !IsCubeInPlay(cube->Name())) continue;
            if (Node* other = byValue[static_cast<size_t>(cell->value)]) {
                a = other;
                b = cube;
                return true;
            }
            byValue[static_cast<size_t>(cell->value)] = cube;
        }
        return false;
    };
    const auto tap = [&](Node* cube) {
        const Vector3 s = cam->WorldToPixel(cube->GetTransform().Position());
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast(cam->RayThroughPixel({s.x, s.y}), hit, 8000.0f));
        board->Select().Lock(0.0f);
        board->SelectCube(cube->Name());
    };
    int taps = 0;
    for (auto _ : state) {
        Node* a = nullptr;
        Node* b = nullptr;
        if (!nextPair(a, b)) {
            state.PauseTiming();
            StartLargestBoard(eng);
            playBenchContext.play.overlapCheckOff = true;
            board = Find("Scripts")->GetPart<Board>();
            cam = Camera::Primary();
            nextPair(a, b);
            state.ResumeTiming();
        }
        tap(a);
        tap(b);
        taps += 2;
        state.PauseTiming();
        eng.Tick(1.0f / 60.0f);  // the removed cubes shrink and go
        state.ResumeTiming();
    }
    state.counters["us_per_tap"] =
        benchmark::Counter(static_cast<double>(taps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// A fixed count: a board runs out of pairs every few dozen taps and building the next takes
// far longer than the taps, so a timed run would spend minutes setting up.
BENCHMARK(BM_TapLargestBoard)->Iterations(1500)->Unit(benchmark::kMicrosecond);

}  // namespace
