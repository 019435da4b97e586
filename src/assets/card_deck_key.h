#pragma once
// The deck colour key of the play scene: "C" switches between the classic two colours and the
// four-colour deck, keeps the choice in the preferences ("SelDeck4") and redraws the card
// atlas in place, so every face on the board and in the HUD follows at once.

#include "engine/scene/behaviour.h"
#include "game/context/game_context.h"

class CardDeckKey : public engine::Behaviour {
public:
    explicit CardDeckKey(GameContext& context) : context_(context) {}

    void OnUpdate() override;

    /// Switches the deck colours, stores the choice and redraws the atlas.
    static void Toggle(GameContext& context);

private:
    GameContext& context_;
};
