// The deck colour key in a running play scene: "C" switches the deck, keeps the choice and
// redraws the one atlas every face material points into.

#include "assets/card_deck_key.h"

#include <gtest/gtest.h>

#include <memory>

#include "assets/card_atlas.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/resources.h"
#include "engine/store/memory_prefs.h"
#include "engine/store/prefs_store.h"
#include "game/context/game_context.h"
#include "scenes/scenes.h"

using namespace engine;

namespace {

class CardDeckKeyTest : public ::testing::Test {
protected:
    GameContext context;  // first: outlives the engine and its behaviours
    void SetUp() override {
        Log::SetQuiet(true);
        PrefsStore::UseBackend(std::make_unique<MemoryPrefs>());
        RegisterScenes(context);
        ASSERT_TRUE(eng.LoadSceneNow("MainGame1"));
        eng.Tick(1.0f / 60.0f);
    }
    void TearDown() override {
        context.settings.fourColourDeck = false;
        CardAtlas::Instance().Sync(false);
        Log::SetQuiet(false);
    }
    void PressC() {
        eng.GetInput().Key(KeyCode::C);
        eng.Tick(1.0f / 60.0f);
    }
    Engine eng;
};

TEST_F(CardDeckKeyTest, KeySwitchesTheDeckBackAndForthAndKeepsTheChoice) {
    ASSERT_NE(Find("DeckKey"), nullptr);
    const auto face = Resources::Load<Material>("CellMaterials/Poker/pk_d7");
    ASSERT_NE(face, nullptr);
    const auto texture = face->texture;
    const auto revision = texture->Revision();

    PressC();
    EXPECT_TRUE(context.settings.fourColourDeck);
    EXPECT_EQ(PrefsStore::GetInt("SelDeck4"), 1);
    EXPECT_TRUE(CardAtlas::Instance().FourColour());
    // The material still shows the same texture, now redrawn.
    EXPECT_EQ(face->texture, texture);
    EXPECT_GT(texture->Revision(), revision);

    eng.Tick(1.0f / 60.0f);  // no key, no change
    EXPECT_TRUE(context.settings.fourColourDeck);

    PressC();
    EXPECT_FALSE(context.settings.fourColourDeck);
    EXPECT_EQ(PrefsStore::GetInt("SelDeck4"), 0);
    EXPECT_FALSE(CardAtlas::Instance().FourColour());
}

// The scenes are registered before the player's preferences are loaded; the saved choice still
// holds on the next board, and a two-colour choice saved later holds too.
TEST(CardDeckSetting, SavedChoiceHoldsOnTheNextBoard) {
    GameContext context;
    Log::SetQuiet(true);
    PrefsStore::UseBackend(std::make_unique<MemoryPrefs>());
    RegisterScenes(context);
    PrefsStore::SetInt("SelDeck4", 1);
    {
        Engine eng;
        ASSERT_TRUE(eng.LoadSceneNow("MainGame1"));
        EXPECT_TRUE(context.settings.fourColourDeck);
        EXPECT_TRUE(CardAtlas::Instance().FourColour());
        PrefsStore::SetInt("SelDeck4", 0);
        ASSERT_TRUE(eng.LoadSceneNow("LevelView4"));
        EXPECT_FALSE(CardAtlas::Instance().FourColour());
    }
    context.settings.fourColourDeck = false;
    CardAtlas::Instance().Sync(false);
    Log::SetQuiet(false);
}

}  // namespace
