#pragma once
// A game on a headless engine for tests that drive it as a player does, with step scripts
// (app/input_steps.h), and read it back through state reports (app/state_report.h):
//
//     ScriptedGame game(390, 844);
//     game.StartLevel(0, 1);                      // as --theme 0 --level 1
//     game.Play("wait 9; tap 200,400; state after");
//     const nlohmann::json& s = game.State("after");
//     EXPECT_EQ(s["selected"].size(), 1u);
//
// The preferences live in memory; the screen's size and insets are put back when it goes.

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/screen_cases.h"
#include "engine/runtime/engine.h"
#include "game/context/game_context.h"

class ScriptedGame {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit ScriptedGame(int width = 540, int height = 960, std::uint64_t seed = 4);
    ~ScriptedGame();
    ScriptedGame(const ScriptedGame&) = delete;
    ScriptedGame& operator=(const ScriptedGame&) = delete;

    /// Starts a level as --theme, --level and --mode do; false when its scene is missing.
    bool StartLevel(int theme, int level, int mode = 0);
    /// Loads a scene as --scene does.
    bool StartScene(const std::string& name);

    /// Plays the steps to their end, a frame of `dt` at a time. A `state NAME` step keeps its
    /// report under NAME (no file is written); a `shot` is refused (no renderer here).
    void Play(const std::string& steps, float dt = kFrame);
    /// Runs frames with no input.
    void Run(float seconds, float dt = kFrame);

    /// The report the step `state NAME` took; an empty object when there was none.
    const nlohmann::json& State(const std::string& name) const;
    /// The report of the game as it stands.
    nlohmann::json StateNow();

    engine::Engine& Eng() { return eng_; }
    GameContext& Context() { return context_; }

private:
    GameContext context_;  // first: outlives the engine and its behaviours
    ScreenRestorer screen_;
    engine::Engine eng_;
    std::map<std::string, nlohmann::json> states_;
};
