// docs_shots: the pictures of docs/, taken from the real game running offscreen.
//
//   docs_shots [--out DIR] [--only NAME] [--list]
//
// Every picture is one run of the game in a process of its own (fresh game state, fresh
// preferences in a temporary file), driven the way a player would: taps on buttons by their place
// on the screen, the board's tap message with cell names, the hint message. Exit status 0 when
// every picture was written, 77 when no EGL display can be had (nothing to draw with), 1 otherwise.
//
// Index:
//   context and pictures
//   steps
//   the pictures
//   running a shot
//   main

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/menu_driver.h"
#include "app/screenshot.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/runtime/backend.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/store/prefs_store.h"
#include "game/board/board.h"
#include "game/context/game_context.h"
#include "game/menu/level_grid.h"
#include "game/menu/main_menu.h"
#include "game/rules/cell_name.h"
#include "game/startup/startup.h"

using namespace engine;

namespace {

constexpr int kNoDisplay = 77;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kTimeLimit = 600.0f;  // game seconds per picture, a guard against a stuck run

// [SECTION] context and pictures
struct Context {
    GameContext& game;
    Engine& eng;
    Backend& backend;
    std::string outDir;
    std::string name;  // of the picture
    int shrink = 1;    // the picture is written at 1/shrink of the screen size
    std::string error;
};

// One thing a run does; called once a frame (before the engine's tick) until it returns true.
// Setting ctx.error stops the run.
using Step = std::function<bool(Context&)>;

Board* FindBoard() {
    Node* o = Find("Scripts");
    return o != nullptr ? o->GetPart<Board>() : nullptr;
}

bool WritePicture(Context& c) {
    const std::string path = (std::filesystem::path(c.outDir) / (c.name + ".png")).string();
    if (!WriteScreenshot(c.backend, c.eng, path, c.shrink)) {
        c.error = "cannot draw or write " + path;
        return false;
    }
    std::printf("picture %s (%dx%d)\n", path.c_str(), Screen::width / c.shrink, Screen::height / c.shrink);
    std::fflush(stdout);
    return true;
}

// [SECTION] steps

Step Wait(float seconds) {
    return [left = seconds](Context&) mutable {
        left -= kDt;
        return left <= 0.0f;
    };
}

Step WaitFor(std::function<bool()> ready, std::string what, float timeout = 60.0f) {
    return [ready = std::move(ready), what = std::move(what), left = timeout](Context& c) mutable {
        if (ready()) return true;
        left -= kDt;
        if (left <= 0.0f) c.error = "waited in vain for " + what;
        return false;
    };
}

// The simulated adverts load on the wall clock, which a headless run outpaces: this waits in
// real time, a few milliseconds a frame.
Step WaitRealFor(std::function<bool()> ready, std::string what) {
    return [ready = std::move(ready), what = std::move(what), left = 20.0f](Context& c) mutable {
        if (ready()) return true;
        usleep(5000);
        left -= 0.005f;
        if (left <= 0.0f) c.error = "waited in vain for " + what;
        return false;
    };
}

Step SleepReal(float seconds) {
    return [seconds](Context&) {
        usleep(static_cast<useconds_t>(seconds * 1e6f));
        return true;
    };
}

Step Snap() {
    return [](Context& c) {
        WritePicture(c);
        return true;
    };
}

// A pointer tap at the middle of the widget, when nothing covers it there.
Step Tap(std::string path) {
    return [path = std::move(path)](Context& c) {
        c.error = TapButton(c.eng, path);
        return c.error.empty();
    };
}

Step MenuIdle() {
    return WaitFor(
        [] {
            Node* o = Find("MenuScript");
            const MainMenu* menu = o != nullptr ? o->GetPart<MainMenu>() : nullptr;
            return menu != nullptr && menu->step == 1 && menu->inputLockTime <= 0.0f;
        },
        "the menu");
}

Step GridIdle() {
    return WaitFor(
        [] {
            Node* o = Find("LevelChallenge");
            const LevelGrid* grid = o != nullptr ? o->GetPart<LevelGrid>() : nullptr;
            return grid != nullptr && grid->step == 1003;
        },
        "the level grid");
}

Step FlyInDone() {
    return WaitFor(
        [] {
            const Board* board = FindBoard();
            return board != nullptr && board->State().flyInDone;
        },
        "the fly-in");
}

void TapCell(const std::string& name) {
    if (Board* board = FindBoard()) board->SelectCube(name);
}

// Removes `pairs` pairs of the current group one after another (every pair of the board for
// kAllPairs), each as two taps, as fast as the board takes taps: from the fourth pair on the
// streak earns a combo picture.
constexpr int kAllPairs = -1;
Step RemovePairs(int pairs) {
    return [pairs, done = 0, taps = std::vector<std::string>()](Context& c) mutable {
        Board* board = FindBoard();
        if (board == nullptr) {
            c.error = "no board";
            return false;
        }
        if (board->Select().Locked()) return false;
        if (taps.empty()) {
            if (done == pairs || (pairs == kAllPairs && board->State().cardsLeft <= 0)) return true;
            const int group = board->Hint().Find(board->selectedMode);
            if (group < 0 || board->Hint().FoundCards() != 2) {
                c.error = "no pair left to remove";
                return false;
            }
            if (group != board->Select().Group()) {  // the first tap on another group only moves to it
                TapCell(board->Hint().Found(0).Get()->Name());
                return false;
            }
            taps = {board->Hint().Found(1).Get()->Name(), board->Hint().Found(0).Get()->Name()};
            ++done;
        }
        TapCell(taps.back());
        taps.pop_back();
        return false;
    };
}

// The cube of the hint's group nearest the middle of the view, showing a card, that is not one of
// the hinted pair.
std::string MiddleCube(Board& board) {
    const Node* hint0 = board.Hint().Found(0).Get();
    const Node* hint1 = board.Hint().Found(1).Get();
    const Node* camera = Find("Cameras/FreeLookCameraRig/Pivot/MainCamera");
    if (hint0 == nullptr || camera == nullptr) return "";
    const Vector3 eye = camera->GetTransform().Position();
    const Vector3 ahead = glm::normalize(camera->GetTransform().Forward());
    std::string best;
    float bestCos = -2.0f;
    for (const NodeRef& ref : board.Cubes().objects) {
        const Node* cube = ref.Get();
        if (cube == nullptr || cube == hint0 || cube == hint1 || !cube->IsActiveInTree()) continue;
        if (!IsCellName(cube->Name()) || cube->Parent() != hint0->Parent()) continue;
        const Vector3 towards = glm::normalize(cube->GetTransform().Position() - eye);
        // The card is on four sides, the backs on local up and down: a cube showing a back
        // would make a poor picture of a selection.
        if (std::abs(glm::dot(glm::normalize(cube->GetTransform().Up()), towards)) > 0.5f) continue;
        const float c = glm::dot(towards, ahead);
        if (c > bestCos) {
            bestCos = c;
            best = cube->Name();
        }
    }
    return best;
}

// Right after a combo: the hint, then a tap that selects another cube. The game cuts a hint one
// frame after any tap, so the picture is that frame: the tap has selected, the hint still shows.
Step HintSelectSnap() {
    return [phase = 0](Context& c) mutable {
        Board* board = FindBoard();
        if (board == nullptr || board->Select().Locked()) return false;
        if (phase == 0) {
            board->ShowHint();
            phase = 1;
            return false;
        }
        const std::string cube = MiddleCube(*board);
        if (cube.empty()) {
            c.error = "no cube to select";
            return false;
        }
        TapCell(cube);
        WritePicture(c);
        return true;
    };
}

// [SECTION] the pictures

struct Shot {
    std::string name;
    int width = 540;
    int height = 960;
    int shrink = 1;
    std::string scene;  // empty: a level (theme, level)
    int theme = 0;
    int level = 0;
    bool ads = false;
    std::function<void()> prefs;  // preferences written before the first scene
    std::function<std::vector<Step>()> steps;
};

void Records() {
    // Twenty-two levels cleared, with scores and wins, the grid left on its second page.
    for (int i = 0; i < 22; ++i) {
        const std::string key = "0_" + std::to_string(i);
        PrefsStore::SetInt("RecordScore" + key, 1800 + ((i * 737) % 2400));
        PrefsStore::SetInt("RecordCount" + key, 1 + (i * 5) % 7);
    }
    PrefsStore::SetInt("RecordRunMax0", 22);
    PrefsStore::SetInt("SelPage0", 1);
}

// The first level at its start, mid-game and at its end, and the first adventure with a bonus
// run showing, at one size.
void AddLevelShots(std::vector<Shot>& shots, int w, int h, int shrink) {
    const std::string size = "_" + std::to_string(w / shrink) + "x" + std::to_string(h / shrink);
    Shot start{"level0_start" + size, w, h, shrink};
    start.steps = [] { return std::vector<Step>{FlyInDone(), Wait(0.5f), Snap()}; };
    Shot mid{"level0_mid" + size, w, h, shrink};
    mid.steps = [] { return std::vector<Step>{FlyInDone(), Wait(0.5f), RemovePairs(4), HintSelectSnap()}; };
    Shot adventure{"adventure" + size, w, h, shrink};
    adventure.theme = 1;
    adventure.level = 0;
    adventure.steps = [] { return std::vector<Step>{FlyInDone(), Wait(0.5f), RemovePairs(1), Wait(0.5f), Snap()}; };
    Shot final{"level0_final" + size, w, h, shrink};
    final.steps = [] { return std::vector<Step>{FlyInDone(), RemovePairs(kAllPairs), Wait(1.5f), Snap()}; };
    for (Shot* s : {&start, &mid, &adventure, &final}) shots.push_back(*s);
}

void AddMenuShots(std::vector<Shot>& shots) {
    Shot start{"start_scene"};
    start.scene = "Start";
    start.steps = [] { return std::vector<Step>{Wait(0.5f), Snap()}; };
    shots.push_back(start);

    Shot menu{"menu"};
    menu.scene = "Start";
    menu.steps = [] { return std::vector<Step>{MenuIdle(), Wait(0.5f), Snap()}; };
    shots.push_back(menu);

    Shot help{"menu_help"};
    help.scene = "Start";
    help.steps = [] {
        return std::vector<Step>{MenuIdle(), Wait(0.3f), Tap("MenuGroup/pb_help"), Wait(1.0f), MenuIdle(), Snap()};
    };
    shots.push_back(help);

    Shot mode{"menu_mode"};
    mode.scene = "Start";
    mode.steps = [] {
        return std::vector<Step>{MenuIdle(), Wait(0.3f), Tap("MenuGroup/pb_mode"), Wait(1.0f), MenuIdle(), Snap()};
    };
    shots.push_back(mode);

    Shot grid{"grid_first_page"};
    grid.scene = "Start";
    grid.steps = [] {
        return std::vector<Step>{MenuIdle(), Wait(0.3f), Tap("MenuGroup/pb_challenge"), GridIdle(), Wait(0.5f), Snap()};
    };
    shots.push_back(grid);

    Shot records = grid;
    records.name = "grid_records";
    records.prefs = Records;
    shots.push_back(records);
}

// The banner on the menu and the interstitial before a level, from the simulated adverts.
void AddAdvertShots(std::vector<Shot>& shots) {
    Shot banner{"ads_banner_menu"};
    banner.scene = "Start";
    banner.ads = true;
    banner.steps = [] {
        return std::vector<Step>{MenuIdle(),
                                 WaitRealFor(
                                     [] {
                                         const Node* b = Find("StartScript/AdsOverlay/Banner");
                                         return b != nullptr && b->IsActiveInTree();
                                     },
                                     "the banner"),
                                 Wait(0.3f), Snap()};
    };
    shots.push_back(banner);

    Shot inter{"ads_interstitial"};
    inter.scene = "Start";
    inter.ads = true;
    inter.steps = [] {
        return std::vector<Step>{MenuIdle(),
                                 Wait(0.3f),
                                 Tap("MenuGroup/pb_challenge"),
                                 GridIdle(),
                                 SleepReal(1.0f),  // the interstitial loads meanwhile
                                 Wait(0.2f),
                                 Tap("MenuPanel/Canvas/GellsGroup/Cell0"),
                                 WaitRealFor(
                                     [] {
                                         const Node* i = Find("StartScript/AdsOverlay/Interstitial");
                                         return i != nullptr && i->IsActiveInTree();
                                     },
                                     "the interstitial"),
                                 Wait(0.2f),
                                 Snap()};
    };
    shots.push_back(inter);
}

std::vector<Shot> AllShots() {
    std::vector<Shot> shots;
    AddLevelShots(shots, 540, 960, 1);
    AddLevelShots(shots, 1080, 2436, 2);
    AddLevelShots(shots, 390, 844, 1);  // a tall phone, in CSS pixels
    AddLevelShots(shots, 844, 390, 1);  // the same phone turned

    Shot deck4{"deck4_mid_540x960"};
    deck4.prefs = [] { PrefsStore::SetInt("SelDeck4", 1); };
    deck4.steps = [] { return std::vector<Step>{FlyInDone(), Wait(0.5f), RemovePairs(3), Wait(0.5f), Snap()}; };
    shots.push_back(deck4);

    AddMenuShots(shots);
    AddAdvertShots(shots);

    const std::pair<const char*, const char*> others[] = {
        {"levelview4", "LevelView4"}, {"levelrand", "LevelRand"}, {"scroll_list", "ScrollList"}};
    for (const auto& [name, scene] : others) {
        Shot s{name};
        s.scene = scene;
        s.steps = [] { return std::vector<Step>{Wait(2.0f), Snap()}; };
        shots.push_back(s);
    }
    return shots;
}

// [SECTION] running a shot
// One picture, in this process. Returns the exit status.
int TakeShot(const Shot& shot, const std::string& outDir) {
    const std::filesystem::path prefsFile =
        std::filesystem::temp_directory_path() / ("docs_shots_" + std::to_string(getpid()) + ".json");
    std::filesystem::remove(prefsFile);

    CommandLine options;
    options.headless = true;
    options.seed = 7;
    options.prefsFile = prefsFile.string();
    options.ads = shot.ads ? "demo" : "none";
    options.width = shot.width;
    options.height = shot.height;
    options.theme = shot.theme;
    options.level = shot.level;
    options.scene = shot.scene;

    auto backend = CreateOffscreenBackend();
    BackendConfig config = BackendConfigFor(options);
    config.width = shot.width;
    config.height = shot.height;
    config.frames = static_cast<int>(kTimeLimit / kDt);
    if (!backend->Init(config)) return kNoDisplay;
    GameContext game;
    SetUpGame(game, options);
    int status = 1;
    {
        Engine eng;
        InstallBackend(eng, *backend);
        if (shot.prefs) shot.prefs();
        const bool started = shot.scene.empty() ? StartAskedLevel(game, eng, options) : LoadFirstScene(eng, options);
        if (started) {
            Context ctx{game, eng, *backend, outDir, shot.name, shot.shrink, ""};
            std::vector<Step> steps = shot.steps();
            size_t next = 0;
            backend->Run(eng, [&](float) {
                while (next < steps.size() && ctx.error.empty() && steps[next](ctx)) ++next;
                return next < steps.size() && ctx.error.empty();
            });
            if (next == steps.size() && ctx.error.empty()) {
                status = 0;
            } else {
                std::fprintf(stderr, "%s: %s\n", shot.name.c_str(),
                             ctx.error.empty() ? "ran out of time" : ctx.error.c_str());
            }
        }
    }
    std::filesystem::remove(prefsFile);
    return status;
}

int RunInChild(const Shot& shot, const std::string& outDir) {
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
        const int status = TakeShot(shot, outDir);
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(status);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return 1;
    return WEXITSTATUS(status);
}

}  // namespace

// [SECTION] main
int main(int argc, char** argv) {
    std::string outDir = "docs";
    std::string only;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            outDir = argv[++i];
        } else if (arg == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else if (arg == "--list") {
            list = true;
        } else {
            std::fprintf(stderr, "usage: docs_shots [--out DIR] [--only NAME] [--list]\n");
            return 2;
        }
    }
    std::vector<Shot> shots = AllShots();
    if (list) {
        for (const Shot& s : shots) std::printf("%s\n", s.name.c_str());
        return 0;
    }
    if (!only.empty()) {
        std::erase_if(shots, [&only](const Shot& s) { return s.name != only; });
        if (shots.empty()) {
            std::fprintf(stderr, "no picture named %s (see --list)\n", only.c_str());
            return 2;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    int failed = 0;
    for (const Shot& shot : shots) {
        const int status = RunInChild(shot, outDir);
        if (status == kNoDisplay) {
            std::fprintf(stderr, "docs_shots: no EGL display, no pictures\n");
            return kNoDisplay;
        }
        if (status != 0) ++failed;
    }
    if (failed > 0) std::fprintf(stderr, "docs_shots: %d of %zu pictures failed\n", failed, shots.size());
    return failed > 0 ? 1 : 0;
}
