/*
 * Turns the command line into a game ready to run: backend settings, random seed, preferences
 * lock, adverts and scenes, then the scene to start in. SetUpGame must run before StartFirstScene,
 * which finds its scenes in the registry. The choice of level or saved game travels through the
 * shared GameContext, which is filled in before the scene is loaded.
 */
#include "app/game_setup.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/ads_setup.h"
#include "app/system_language.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_registry.h"
#include "engine/store/json_file_prefs.h"
#include "engine/store/prefs_store.h"
#include "game/board/saved_game_check.h"
#include "game/context/game_context.h"
#include "game/levels/level_catalogue.h"
#include "scenes/scenes.h"

// Width and height keep their defaults here; OpenFrontEnd sets them according to the kind of
// backend it opens.
engine::BackendConfig BackendConfigFor(const CommandLine& options) {
    engine::BackendConfig config;
    config.dt = options.dt;
    config.frames = options.frames;
    config.prefsFile = options.prefsFile;
    config.simulatedAds = options.ads == "demo";
    return config;
}

namespace {
constexpr std::string_view kCannotSave = "\nProgress cannot be saved";
}  // namespace

void SetUpGame(GameContext& context, const CommandLine& options, SceneSetUp scenes) {
    // This tests whether a seed was given, not its value, so a seed of 0 is applied too.
    if (options.seed) engine::Random::Seed(*options.seed);
    const std::filesystem::path prefsPath =
        options.prefsFile.empty() ? engine::DefaultPrefsPath() : std::filesystem::path(options.prefsFile);
    // A second copy on the same preferences would overwrite the first one's progress with its
    // own older view of it: it stops before the backend reads them.
    std::string lockError;
    switch (engine::LockPrefsFile(prefsPath, lockError)) {
        case engine::PrefsLock::Held:
            break;
        case engine::PrefsLock::HeldElsewhere:
            std::fprintf(stderr, "orbitpairs: %s; is the game already running? Close it first.\n", lockError.c_str());
            std::exit(3);
        // This case breaks out instead of exiting, so the rest of the set-up runs just as it does
        // with the lock held.
        case engine::PrefsLock::Unavailable:
            // A read-only place still plays; the store refuses every save of that file.
            std::fprintf(stderr, "orbitpairs: %s; playing on without saving progress\n", lockError.c_str());
            break;
    }
    context.play.authoring = options.author;
    context.progress.levelCounts = LevelCatalogue::Embedded().LevelCountsByTheme();
    DetectSystemLanguage();
    SetUpAds(context, options, prefsPath);
    if (scenes == SceneSetUp::StartOnly)
        RegisterStartScene(context);
    else
        RegisterScenes(context);
}

// These conditions mirror the choices in StartFirstScene and LoadFirstScene; a new way to start
// elsewhere has to be added here as well.
bool StartsOnStartScene(const CommandLine& options) {
    return !options.continueGame && !options.levelAsked && options.scene.empty() && !options.author;
}

// Runs every frame, so it searches for the notice first and adds it only once. With the alert
// "Hi", a failing save gives "Hi" plus the notice on a second line; when saving works again, the
// erase starts at index 2 and leaves "Hi" as it was.
void ShowSaveTrouble(GameContext& context) {
    std::string& alert = context.play.alertText;
    const size_t at = alert.find(kCannotSave);
    if (engine::PrefsStore::CannotSave() && at == std::string::npos)
        alert += kCannotSave;
    else if (!engine::PrefsStore::CannotSave() && at != std::string::npos)
        alert.erase(at, kCannotSave.size());
}

namespace {
// The level grid's choice, as --theme, --level and --mode give it.
void SelectAskedLevel(GameContext& context, const CommandLine& options) {
    context.selection.theme = options.theme;
    context.selection.level = options.level;
    context.selection.mode = options.mode;
    // Clears the mark ContinueSavedGame sets, so the level asked for is not taken for a continued
    // one.
    context.selection.continueSaved = false;
}
}  // namespace

// The order sets the precedence: a continued game wins over a level, and a level starts directly
// only when no scene is named. The hook is added before any of these returns, so it covers every
// kind of start. Status 1 means the saved game or level did not start, 2 that the first scene did
// not.
int StartFirstScene(GameContext& context, engine::Engine& eng, const CommandLine& options) {
    eng.AddEndOfFrameHook([&context] { ShowSaveTrouble(context); });  // after the backend's save
    if (options.continueGame) return ContinueSavedGame(context, eng) ? 0 : 1;
    // A scene named with --scene still sees the level chosen.
    if (options.levelAsked && options.scene.empty()) return StartAskedLevel(context, eng, options) ? 0 : 1;
    if (options.levelAsked) SelectAskedLevel(context, options);
    return LoadFirstScene(eng, options) ? 0 : 2;
}

bool StartAskedLevel(GameContext& context, engine::Engine& eng, const CommandLine& options) {
    SelectAskedLevel(context, options);
    // Theme 0 has a play scene of its own; the other themes share "MainGame".
    return eng.LoadSceneNow(options.theme == 0 ? "MainGame1" : "MainGame");
}

bool LoadFirstScene(engine::Engine& eng, const CommandLine& options) {
    const auto names = engine::SceneRegistry::Names();
    if (names.empty()) {
        engine::Log::Info("app", "no scenes registered yet: running an empty scene");
        // An empty registry counts as success, so the run goes on with no scene loaded.
        return true;
    }
    std::string first = options.scene;
    if (first.empty() && options.author) first = "MainGame1";  // authoring works in the play scene
    if (first.empty()) first = engine::SceneRegistry::Get("Start") != nullptr ? "Start" : "MainGame1";
    // The fallback names are checked here as well, so a missing "MainGame1" is reported along with
    // the list of known scenes.
    if (engine::SceneRegistry::Get(first) == nullptr) {
        std::string known;
        for (const auto& n : names) known += " " + n;
        engine::Log::Error("app", "scene not registered: " + first + " (known:" + known + ")");
        return false;
    }
    return eng.LoadSceneNow(first);
}

// Also returns false when the saved game fails its check or its scene does not load. A game that
// fails the check is dropped, so the next attempt finds none.
bool ContinueSavedGame(GameContext& context, engine::Engine& eng) {
    if (engine::PrefsStore::GetInt("RPCount") == 0) {
        engine::Log::Error("app", "there is no saved game to continue");
        return false;
    }
    if (const std::string problem = SavedGameProblem(context.progress); !problem.empty()) {
        engine::Log::Error("app", "the saved game cannot be continued: " + problem + "; it is dropped");
        DropSavedGame();
        engine::PrefsStore::Save();  // no frame runs to save it
        return false;
    }
    // As the menu's continue does: restore the hints, mark the continue, show the advert.
    context.play.hintsLeft = engine::PrefsStore::GetInt("RPHint");
    context.selection.continueSaved = true;
    context.ads.showInterstitial = true;
    // The load comes last so that the hints and both flags are already set when the scene starts.
    return eng.LoadSceneNow("MainGame");
}
