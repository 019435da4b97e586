#pragma once
// temporary: the board reads these until it takes the context. The aids left, as the board
// reads them; game code uses GameContext::play. The board is handed the theme, level and mode
// with its construction calls.

#include "game/context/board_forward.h"

struct MainMenuState {
    static constexpr BoardContextField<&GameContext::play, &LevelPlay::hintsLeft> HintCount{};
    static constexpr BoardContextField<&GameContext::play, &LevelPlay::shufflesLeft> ShuffleCount{};
};
