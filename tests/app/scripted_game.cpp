/*
 * Runs the game's own scenes inside the test process and plays scripted steps on them. The
 * constructor sets the random seed, the preferences and the screen, then registers the scenes; a
 * test starts a level or a scene, plays steps, and reads the reported states back as JSON. Those
 * settings belong to the whole process, so two of these objects must not be alive at once.
 */
#include "app/scripted_game.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/state_report.h"
#include "app/step_player.h"
#include "engine/core/random.h"
#include "engine/render/screen.h"
#include "engine/store/memory_prefs.h"
#include "engine/store/prefs_store.h"
#include "game/levels/level_catalogue.h"
#include "scenes/scenes.h"

using namespace engine;

ScriptedGame::ScriptedGame(int width, int height, std::uint64_t seed) {
    Random::Seed(seed);
    PrefsStore::UseBackend(std::make_unique<MemoryPrefs>());
    Screen::width = width;
    Screen::height = height;
    Screen::safeArea = {};
    context_.progress.levelCounts = LevelCatalogue::Embedded().LevelCountsByTheme();
    RegisterScenes(context_);
}

ScriptedGame::~ScriptedGame() {
    eng_.GetWorld().Clear();  // the behaviours go while the context they hold is still there
    PrefsStore::UseBackend(std::make_unique<MemoryPrefs>());
}

bool ScriptedGame::StartLevel(int theme, int level, int mode) {
    CommandLine options;
    options.theme = theme;
    options.level = level;
    options.mode = mode;
    options.levelAsked = true;
    return StartAskedLevel(context_, eng_, options);
}

bool ScriptedGame::StartScene(const std::string& name) {
    return eng_.LoadSceneNow(name);
}

void ScriptedGame::Play(const std::string& steps, float dt) {
    const ParsedSteps parsed = ParseInputSteps(steps);
    EXPECT_EQ(parsed.error, "") << steps;
    StepPlayer::Services services;
    services.state = [this](const std::string& name) {
        // A state step that reuses a name replaces the earlier report.
        states_[name] = nlohmann::json::parse(StateReport(eng_, context_));
        return true;
    };
    StepPlayer player(parsed.steps, services);
    // A guard against a step that never ends: ten minutes of game time.
    for (int frame = 0; frame < 36000; ++frame) {
        // Input goes in before the tick, so that tick already sees it; once the steps are done, no
        // further tick follows.
        player.Frame(eng_, dt);
        if (player.Done()) return;
        eng_.Tick(dt);
    }
    ADD_FAILURE() << "the steps did not end: " << steps;
}

void ScriptedGame::Run(float seconds, float dt) {
    // Rounds up to whole ticks: 0.05 seconds at a dt of 0.02 gives three. The dt must be above 0,
    // or the loop does not end.
    for (float t = 0.0f; t < seconds; t += dt) eng_.Tick(dt);
}

const nlohmann::json& ScriptedGame::State(const std::string& name) const {
    // Static, because the function returns a reference that must outlive the call.
    static const nlohmann::json kNone = nlohmann::json::object();
    const auto it = states_.find(name);
    return it != states_.end() ? it->second : kNone;
}

nlohmann::json ScriptedGame::StateNow() {
    return nlohmann::json::parse(StateReport(eng_, context_));
}
