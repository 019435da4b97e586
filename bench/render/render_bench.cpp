// Rendering costs, printed: the first drawn board frame after process start, the frame time of
// the largest adventure level, and the peak memory. Offscreen through EGL (llvmpipe here), so it
// runs without a display; bench/render_bench.sh runs it with the thread count set.
//
//   orbitpairs_render_bench [--size WxH] [--frames N] [--launched-ns NS]
//
// --launched-ns: CLOCK_REALTIME in nanoseconds when the process was launched (the script passes
// `date +%s%N`); without it the kernel's process start time is used (10 ms steps).

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../bench_levels.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/runtime/backend.h"
#include "engine/runtime/engine.h"
#include "engine/store/memory_prefs.h"
#include "engine/store/prefs_store.h"
#include "game/board/board.h"
#include "game/context/game_context.h"
#include "game/menu/main_menu.h"
#include "scenes/scenes.h"

using namespace engine;

namespace {

double RealtimeMs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Milliseconds since the kernel started this process.
double MsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22 && rest >> field; ++i) {
    }
    const double startTicks = std::atof(field.c_str());
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double nowMs = static_cast<double>(boot.tv_sec) * 1e3 + static_cast<double>(boot.tv_nsec) / 1e6;
    return nowMs - startTicks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

double Mean(const std::vector<double>& v) {
    double s = 0.0;
    for (const double x : v) s += x;
    return v.empty() ? 0.0 : s / static_cast<double>(v.size());
}

struct BenchOptions {
    int width = 540;
    int height = 960;
    int frames = 300;
    double launchedMs = -1.0;  // CLOCK_REALTIME at launch; < 0: the kernel's process start

    double SinceLaunch() const { return launchedMs > 0.0 ? RealtimeMs() - launchedMs : MsSinceProcessStart(); }
};

BenchOptions ReadOptions(int argc, char** argv) {
    BenchOptions o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--size") std::sscanf(argv[i + 1], "%dx%d", &o.width, &o.height);
        if (a == "--frames") o.frames = std::max(1, std::atoi(argv[i + 1]));
        if (a == "--launched-ns") o.launchedMs = std::atof(argv[i + 1]) / 1e6;
    }
    return o;
}

// Milliseconds since launch at each step of the start.
struct StartTimes {
    double atMain = 0.0;
    double atContext = 0.0;
    double atScenes = 0.0;
    double atRenderer = 0.0;
    double atBoard = 0.0;
    double firstFrame = 0.0;
};

struct TurningTimes {
    int level = 0;
    int cards = 0;
    std::vector<double> tickMs;
    std::vector<double> drawMs;
};

constexpr float kDt = 1.0f / 60.0f;

// The first challenge level, first frame drawn and finished (reading a pixel waits for it).
bool DrawFirstBoard(const BenchOptions& o, GameContext& context, Renderer& renderer, StartTimes& times) {
    Engine eng;
    context.selection.theme = 0;
    context.selection.level = 0;
    if (!eng.LoadSceneNow("MainGame1")) return false;
    eng.Tick(kDt);
    times.atBoard = o.SinceLaunch();
    renderer.Draw(eng, o.width, o.height);
    renderer.ReadPixels(1, 1);
    times.firstFrame = o.SinceLaunch();
    return true;
}

// The largest adventure level once its cubes have landed, the camera turning all along.
bool TurnLargestLevel(const BenchOptions& o, GameContext& context, Renderer& renderer, TurningTimes& times) {
    times.level = LargestAdventureLevel();
    Engine eng;
    context.selection.theme = 1;
    context.selection.level = times.level;
    if (!eng.LoadSceneNow("MainGame")) return false;
    const Board* board = Board::Of(Find("Scripts"));
    for (int i = 0; i < 1800 && !board->State().flyInDone; ++i) eng.Tick(kDt);
    times.cards = board->State().cardsLeft;
    renderer.Draw(eng, o.width, o.height);  // uploads out of the way
    renderer.ReadPixels(1, 1);
    using Clock = std::chrono::steady_clock;
    for (int f = 0; f < o.frames; ++f) {
        context.orbitCamera.turnInput = 1.0f;
        const auto t0 = Clock::now();
        eng.Tick(kDt);
        const auto t1 = Clock::now();
        renderer.Draw(eng, o.width, o.height);
        renderer.ReadPixels(1, 1);
        const auto t2 = Clock::now();
        times.tickMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        times.drawMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    context.orbitCamera.turnInput = 0.0f;
    return true;
}

void PrintReport(const BenchOptions& o, const StartTimes& start, const TurningTimes& turning) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("offscreen           LP_NUM_THREADS=%s, %dx%d\n", threads != nullptr ? threads : "(default)", o.width,
                o.height);
    std::printf("first board frame   %.1f ms after process start (target <= 150)\n", start.firstFrame);
    std::printf(
        "  of which          %.1f to main, %.1f backend, %.1f assets and scenes, %.1f waiting for the EGL "
        "context, %.1f board, %.1f first draw\n",
        start.atMain, start.atContext - start.atMain, start.atScenes - start.atContext,
        start.atRenderer - start.atScenes, start.atBoard - start.atRenderer, start.firstFrame - start.atBoard);
    std::printf("largest adventure   level %d, %d cards, %d frames\n", turning.level, turning.cards, o.frames);
    std::printf("  draw              mean %.2f ms, p95 %.2f ms (target mean <= 6)\n", Mean(turning.drawMs),
                Percentile(turning.drawMs, 0.95));
    std::printf("  game tick         mean %.2f ms, p95 %.2f ms\n", Mean(turning.tickMs),
                Percentile(turning.tickMs, 0.95));
    std::printf("  frame             mean %.2f ms\n", Mean(turning.drawMs) + Mean(turning.tickMs));
    std::printf("peak memory         %.1f MB (target <= 90)\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    const BenchOptions o = ReadOptions(argc, argv);
    StartTimes start;
    start.atMain = o.SinceLaunch();
    // As the program does: the offscreen backend makes its context on a thread while the game
    // builds its assets.
    auto backend = CreateOffscreenBackend();
    BackendConfig config;
    config.width = o.width;
    config.height = o.height;
    if (!backend->Init(config)) return 1;
    start.atContext = o.SinceLaunch();
    NullAudio audio;
    AudioBackend::SetCurrent(&audio);
    PrefsStore::UseBackend(std::make_unique<MemoryPrefs>());
    Random::Seed(1);
    GameContext context;
    RegisterScenes(context);
    start.atScenes = o.SinceLaunch();
    Renderer* renderer = backend->GetRenderer();
    if (renderer == nullptr) return 1;
    start.atRenderer = o.SinceLaunch();

    if (!DrawFirstBoard(o, context, *renderer, start)) return 1;
    TurningTimes turning;
    if (!TurnLargestLevel(o, context, *renderer, turning)) return 1;
    AudioBackend::SetCurrent(nullptr);
    PrintReport(o, start, turning);
    return 0;
}
