// Start-up cost of the procedural assets: the card art, the sounds, and registering the scenes.

#include <benchmark/benchmark.h>

#include "assets/card_atlas.h"
#include "assets/card_faces.h"
#include "assets/embedded_font.h"
#include "assets/sounds.h"
#include "engine/core/log.h"
#include "game/context/game_context.h"
#include "scenes/scenes.h"

namespace {

GameContext assetsBenchContext;  // the records the scenes and the board read, for the whole run

// What the first drawing adds before compositing: the blank cards, rank letters and suit masks.
void BM_CardFacePainterSetUp(benchmark::State& state) {
    for (auto _ : state) {
        CardFacePainter painter(*EmbeddedFont());
        benchmark::DoNotOptimize(&painter);
    }
}
BENCHMARK(BM_CardFacePainterSetUp)->Unit(benchmark::kMillisecond);

// Drawing all 65 pictures into the atlas, as at start-up and on every deck colour switch.
void BM_DrawCardAtlas(benchmark::State& state) {
    CardAtlas& atlas = CardAtlas::Instance();
    bool fourColour = false;
    for (auto _ : state) {
        fourColour = !fourColour;
        atlas.Draw(fourColour);
        benchmark::ClobberMemory();
    }
    atlas.Draw(false);
}
BENCHMARK(BM_DrawCardAtlas)->Unit(benchmark::kMillisecond);

void BM_SynthesiseSounds(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SynthesiseSounds());
}
BENCHMARK(BM_SynthesiseSounds)->Unit(benchmark::kMillisecond);

// A later registration: the atlas, sounds and pictures already made are shared.
void BM_RegisterScenesAgain(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    RegisterScenes(assetsBenchContext);
    for (auto _ : state) RegisterScenes(assetsBenchContext);
}
BENCHMARK(BM_RegisterScenesAgain)->Unit(benchmark::kMillisecond);

}  // namespace
