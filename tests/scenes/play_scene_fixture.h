#pragma once
// A running engine with the game's real scenes, in-memory preferences and silent audio, for
// tests that load a play scene and play it: the controller and board of the scene, frames run
// by time, and the wait until play begins.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/render/screen_cases.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/store/memory_prefs.h"
#include "engine/store/prefs_store.h"
#include "game/board/board.h"
#include "game/context/game_context.h"
#include "game/levels/level_catalogue.h"
#include "game/play/play_screen.h"
#include "scenes/scenes.h"

class PlaySceneFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    GameContext context;  // first: outlives the engine and its behaviours

    /// Seeds the random numbers and puts the game's scenes, in-memory preferences and silent
    /// audio in place, with the level counts the run's set-up gives.
    void SetUpGame(std::uint64_t seed) {
        engine::Random::Seed(seed);
        engine::PrefsStore::UseBackend(std::make_unique<engine::MemoryPrefs>());
        engine::AudioBackend::SetCurrent(&audio);
        context.progress.levelCounts = LevelCatalogue::Embedded().LevelCountsByTheme();
        RegisterScenes(context);
    }
    void TearDown() override { engine::AudioBackend::SetCurrent(nullptr); }

    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) eng.Tick(kFrame);
    }
    /// The controller and board of the scene now running.
    void Bind() {
        play = engine::Find("PlayControl")->GetPart<PlayScreen>();
        board = engine::Find("Scripts")->GetPart<Board>();
    }
    /// Runs until play begins (taps and buttons live) in whatever play scene is loaded.
    void WaitForPlay() {
        for (int i = 0; i < 900 && !(play->playStarted && play->inputLockTime <= 0.0f); ++i) eng.Tick(kFrame);
        ASSERT_TRUE(play->playStarted);
    }

    ScreenRestorer screen;
    engine::NullAudio audio;
    engine::Engine eng;
    PlayScreen* play = nullptr;
    Board* board = nullptr;
};
