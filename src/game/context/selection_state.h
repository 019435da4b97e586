#pragma once
// temporary: the board reads these until it takes the context. The selection and the aids
// left, as the board reads them; game code uses GameContext::selection and GameContext::play.

#include "game/context/board_forward.h"

struct MenuScriptState {
    static constexpr BoardContextField<&GameContext::selection, &Selection::theme> SelThemes{};
    static constexpr BoardContextField<&GameContext::selection, &Selection::level> SelLevel{};
    static constexpr BoardContextField<&GameContext::selection, &Selection::mode> SelMode{};
    static constexpr BoardContextField<&GameContext::selection, &Selection::style> SelStyle{};
    static constexpr BoardContextField<&GameContext::play, &LevelPlay::hintsLeft> HintCount{};
    static constexpr BoardContextField<&GameContext::play, &LevelPlay::shufflesLeft> ShuffleCount{};
};
