#include "app/game_setup.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "menu/menu_script.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/prefs/json_file_prefs.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_registry.h"
#include "scenes/scenes.h"
#include "startup/start_script.h"
#include "state/play_state.h"

namespace {
constexpr std::string_view kCannotSave = "\nProgress cannot be saved";
}  // namespace

void SetUpGame(const CommandLine& options) {
    if (options.seed) engine::Random::Seed(*options.seed);
    const std::filesystem::path prefsPath =
        options.prefsFile.empty() ? engine::DefaultPrefsPath() : std::filesystem::path(options.prefsFile);
    // A second copy on the same preferences would overwrite the first one's progress with its
    // own older view of it: it stops before it reads them.
    std::string lockError;
    if (!engine::LockPrefsFile(prefsPath, lockError)) {
        std::fprintf(stderr, "orbitpairs: %s; is the game already running? Close it first.\n", lockError.c_str());
        std::exit(3);
    }
    engine::Prefs::UseBackend(std::make_unique<engine::JsonFilePrefs>(prefsPath));
    RegisterScenes();
}

void ShowSaveTrouble() {
    std::string& alert = PlayScriptState::ErrorMessage;
    const size_t at = alert.find(kCannotSave);
    if (engine::Prefs::CannotSave() && at == std::string::npos)
        alert += kCannotSave;
    else if (!engine::Prefs::CannotSave() && at != std::string::npos)
        alert.erase(at, kCannotSave.size());
}

bool LoadFirstScene(engine::Engine& eng, const CommandLine& options) {
    eng.AddEndOfFrameHook([] {
        engine::Prefs::Save();
        ShowSaveTrouble();
    });
    const auto names = engine::SceneRegistry::Names();
    if (names.empty()) {
        engine::Debug::Log("no scenes registered yet: running an empty scene");
        return true;
    }
    // Until the start scene exists the game opens straight into the first challenge level.
    std::string first = options.scene;
    if (first.empty()) first = engine::SceneRegistry::Get("Start") != nullptr ? "Start" : "MainGame1";
    if (engine::SceneRegistry::Get(first) == nullptr) {
        std::string known;
        for (const auto& n : names) known += " " + n;
        engine::Debug::LogError("scene not registered: " + first + " (known:" + known + ")");
        return false;
    }
    return eng.LoadSceneNow(first);
}

bool ContinueSavedGame(engine::Engine& eng) {
    if (engine::Prefs::GetInt("RPCount") == 0) {
        engine::Debug::LogError("there is no saved game to continue");
        return false;
    }
    // As the menu's continue does: restore the hints, mark the continue, show the advert.
    MenuScript::HintCount = engine::Prefs::GetInt("RPHint");
    MenuScript::SelContinue = true;
    StartScript::InterstitialShowFlag = true;
    return eng.LoadSceneNow("MainGame");
}
