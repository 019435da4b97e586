#include "scenes/card_deck_key.h"

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "scenes/card_atlas.h"
#include "state/card_deck_state.h"

using namespace engine;

void CardDeckKey::Update() {
    if (Input::GetKeyDown(KeyCode::C)) Toggle();
}

void CardDeckKey::Toggle() {
    CardDeckState::SelDeck4 = !CardDeckState::SelDeck4;
    Prefs::SetInt("SelDeck4", CardDeckState::SelDeck4 ? 1 : 0);
    CardAtlas::Instance().Sync();
    Log::Debug("deck", CardDeckState::SelDeck4 ? "deck: four colours" : "deck: two colours");
}
