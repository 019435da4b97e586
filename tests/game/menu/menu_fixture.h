#pragma once
// A running engine with the game's scenes, in-memory preferences, and marker scenes in place of
// the ones a test leaves to.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/main_thread_executor.h"
#include "engine/render/screen.h"
#include "engine/render/screen_cases.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/world.h"
#include "engine/store/memory_prefs.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/text.h"
#include "game/context/game_context.h"
#include "game/levels/level_catalogue.h"
#include "scenes/scenes.h"

class MenuFixture : public ::testing::Test {
protected:
    GameContext context;  // first: outlives the engine and its behaviours
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        engine::PrefsStore::UseBackend(std::make_unique<engine::MemoryPrefs>());
        engine::Screen::width = 1080;
        engine::Screen::height = 1920;
        context.progress.levelCounts = LevelCatalogue::Embedded().LevelCountsByTheme();  // as the run's set-up does
        RegisterScenes(context);
    }
    void TearDown() override {
        eng.GetWorld().Clear();
        engine::MainThreadExecutor::Instance().Clear();  // advert answers still on their way
        RegisterScenes(context);                         // the real scenes again, for whoever runs next
    }

    /// Replaces the named scenes with empty ones, so a test sees where the game went.
    void StubScenes(std::initializer_list<const char*> names) {
        for (const char* name : names) engine::SceneRegistry::Register(name, [] {});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng.Tick(kDt);
    }
    static std::string TextAt(const std::string& path) {
        engine::Node* o = engine::Find(path);
        const engine::Text* t = o != nullptr ? o->GetPart<engine::Text>() : nullptr;
        return t != nullptr ? t->text : "<missing " + path + ">";
    }
    static bool Active(const std::string& path) {
        engine::Node* o = engine::Find(path);
        return o != nullptr && o->IsActiveInTree();
    }

    ScreenRestorer screen;
    engine::Engine eng;
};
