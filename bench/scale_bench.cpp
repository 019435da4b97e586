// The same four figures at several board sizes, to show how each grows with the cube count:
// building a board of card cubes, a whole frame at rest, a tap (the ray from the camera to a
// cube, then its removal) and a board step moving every cube. The layout is synthetic (a
// solid block of cubes one edge apart, any size) so that sizes beyond the largest level can be
// measured the same way; bench/scale_table.py turns the results into a table and a plot.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/world.h"
#include "game/context/game_context.h"
#include "scenes/scenes.h"

using namespace engine;

namespace {

GameContext scaleBenchContext;  // the records the scenes and the board read, for the whole run

constexpr float kSpacing = 0.4f;  // a little more than a cube's edge

void SetUpScaleBenches() {
    static bool done = false;
    if (done) return;
    done = true;
    Log::SetQuiet(true);
    RegisterScenes(scaleBenchContext);
    SceneRegistry::Register("ScaleEmpty", [] {});
}

// Where cube i of n sits: a block about as deep as it is wide, centred on the origin.
Vector3 Place(int i, int n) {
    const int side = static_cast<int>(std::ceil(std::cbrt(static_cast<double>(n))));
    const int x = i % side;
    const int y = (i / side) % side;
    const int z = i / (side * side);
    const float mid = 0.5f * static_cast<float>(side - 1);
    return Vector3((static_cast<float>(x) - mid) * kSpacing, (static_cast<float>(y) - mid) * kSpacing,
                   (static_cast<float>(z) - mid) * kSpacing);
}

// Builds n cubes under one group, as the board does.
std::vector<Node*> BuildCubes(int n) {
    const auto cell = Resources::Load<NodeTemplate>("BasePoker/Cell");
    Node* group = Engine::Current().GetWorld().Create("Group");
    std::vector<Node*> cubes;
    cubes.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        Node* cube = Spawn(*cell, Place(i, n), Vector3(0.0f));
        cube->SetParent(group, true);
        cubes.push_back(cube);
    }
    return cubes;
}

void Fresh(Engine& eng) {
    eng.LoadSceneNow("ScaleEmpty");
    eng.Tick(1.0f / 60.0f);
}

void BM_ScaleBuild(benchmark::State& state) {
    SetUpScaleBenches();
    Engine eng;
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Fresh(eng);
        state.ResumeTiming();
        benchmark::DoNotOptimize(BuildCubes(n));
        eng.Tick(1.0f / 60.0f);  // the first frame: starts, the index
    }
    state.counters["cubes"] = static_cast<double>(n);
}

void BM_ScaleFrame(benchmark::State& state) {
    SetUpScaleBenches();
    Engine eng;
    Fresh(eng);
    const int n = static_cast<int>(state.range(0));
    BuildCubes(n);
    for (int i = 0; i < 3; ++i) eng.Tick(1.0f / 60.0f);
    for (auto _ : state) eng.Tick(1.0f / 60.0f);
    state.counters["cubes"] = static_cast<double>(n);
}

// A ray from outside the block to a random cube's centre, then that cube goes.
void BM_ScaleTap(benchmark::State& state) {
    SetUpScaleBenches();
    Engine eng;
    const int n = static_cast<int>(state.range(0));
    std::vector<Node*> cubes;
    std::vector<NodeRef> live;
    Random::Seed(7);
    const auto rebuild = [&] {
        Fresh(eng);
        cubes = BuildCubes(n);
        live.assign(cubes.begin(), cubes.end());
        for (int i = 0; i < 3; ++i) eng.Tick(1.0f / 60.0f);
    };
    rebuild();
    int removed = 0;
    for (auto _ : state) {
        if (removed > n / 2) {
            state.PauseTiming();
            rebuild();
            removed = 0;
            state.ResumeTiming();
        }
        Node* target = nullptr;
        while (target == nullptr) target = live[static_cast<size_t>(Random::Range(0, n))].Get();
        const Vector3 to = target->GetTransform().Position();
        const Vector3 from = to + Vector3(0.3f, 0.5f, -1.0f) * 40.0f;
        RaycastHit hit;
        if (Physics::Raycast(Ray{from, glm::normalize(to - from)}, hit, 8000.0f)) {
            Node* cube = hit.Object().Parent();
            Destroy(cube != nullptr ? cube : &hit.Object());
        }
        ++removed;
        state.PauseTiming();
        eng.Tick(1.0f / 60.0f);
        state.ResumeTiming();
    }
    state.counters["cubes"] = static_cast<double>(n);
}

// Every cube one step toward a place nearby, as the fly-in moves them.
void BM_ScaleBoardStep(benchmark::State& state) {
    SetUpScaleBenches();
    Engine eng;
    Fresh(eng);
    const int n = static_cast<int>(state.range(0));
    std::vector<Node*> cubes = BuildCubes(n);
    std::vector<Vector3> targets;
    for (int i = 0; i < n; ++i) targets.push_back(Place(i, n) + Vector3(0.0f, 1000.0f, 0.0f));
    for (auto _ : state) {
        for (size_t i = 0; i < cubes.size(); ++i) {
            Transform& t = cubes[i]->GetTransform();
            t.SetPosition(MoveTowards(t.Position(), targets[i], 12.5f / 60.0f));
        }
    }
    state.counters["cubes"] = static_cast<double>(n);
}

#define SCALE_SIZES Arg(100)->Arg(300)->Arg(636)->Arg(1500)
BENCHMARK(BM_ScaleBuild)->SCALE_SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScaleFrame)->SCALE_SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScaleTap)->SCALE_SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScaleBoardStep)->SCALE_SIZES->Unit(benchmark::kMicrosecond);

}  // namespace
