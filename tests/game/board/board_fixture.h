#pragma once
// A play scene without its controller, with the board started: tests call the construction
// entries and tap themselves.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/random.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/world.h"
#include "game/board/board.h"
#include "game/context/game_context.h"
#include "game/menu/main_menu.h"
#include "game/play/play_screen.h"
#include "game/rules/cell_name.h"
#include "scenes/play_scene.h"
#include "scenes/scenes.h"

class BoardFixture : public ::testing::Test {
protected:
    GameContext context;  // first: outlives the engine and its behaviours
    void SetUp() override {
        engine::Random::Seed(7);
        RegisterScenes(context);
        engine::SceneRegistry::Register("BoardOnly", [this] { BuildBoardScene(context); });
        context.selection.theme = 0;
        context.selection.mode = 0;
        context.selection.level = 0;
        context.play.authoring = false;
        context.play.alertText.clear();
        ASSERT_TRUE(eng.LoadSceneNow("BoardOnly"));
        eng.Tick(kFrame);  // board start
        board = engine::Find("Scripts")->GetPart<Board>();
        ASSERT_NE(board, nullptr);
    }

    /// Builds challenge level `level` and runs until the first group is current.
    void BuildLevel(int level) {
        board->StartChallenge(level);
        Run(1.0f);
    }

    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) eng.Tick(kFrame);
    }

    engine::Node* Cube(int index) const { return board->Cubes().objects.at(static_cast<size_t>(index)).Get(); }

    /// Gives cube `index` another face, as if it had been dealt that way.
    std::string SetFace(int index, int code) {
        const std::string name = MakeCellName(index, code);
        Cube(index)->SetName(name);
        return name;
    }

    /// Taps a cube by name and lets the tap lock run out.
    void Tap(const std::string& name) {
        board->SelectCube(name);
        Run(0.2f);
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    engine::Engine eng;
    Board* board = nullptr;
};
