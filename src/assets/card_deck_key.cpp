/*
 * Flips the deck flag in the shared settings on a key press, then saves it and syncs the atlas
 * from that same flag.
 */
#include "assets/card_deck_key.h"

#include "assets/card_atlas.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/store/prefs_store.h"
#include "game/context/game_context.h"

using namespace engine;

void CardDeckKey::OnUpdate() {
    if (Input::KeyPressed(KeyCode::C)) Toggle(context_);
}

void CardDeckKey::Toggle(GameContext& context) {
    context.settings.fourColourDeck = !context.settings.fourColourDeck;
    PrefsStore::SetInt("SelDeck4", context.settings.fourColourDeck ? 1 : 0);
    // Sync compares its argument with the colours already drawn, so it needs the flipped value.
    CardAtlas::Instance().Sync(context.settings.fourColourDeck);
    Log::Debug("deck", context.settings.fourColourDeck ? "four colours" : "two colours");
}
