#pragma once
// temporary: the board reads these until it takes the context; game code uses
// GameContext::play. PlayScript derives from it, so they read as PlayScript::Sounds.

#include "game/context/board_forward.h"

struct PlayScriptState {
    // temporary: the board reads these until it takes the context
    static constexpr BoardContextField<&GameContext::play, &LevelPlay::authoring> DEMO_FLAG{};
    static constexpr BoardContextField<&GameContext::play, &LevelPlay::alertText> ErrorMessage{};
    static constexpr BoardContextField<&GameContext::play, &LevelPlay::sounds> Sounds{};
    static constexpr BoardContextField<&GameContext::play, &LevelPlay::pendingPoints> CurrentTempScore{};
    static constexpr BoardContextField<&GameContext::play, &LevelPlay::overlapCheckOn> StartCheckTigger{};
    static constexpr BoardContextField<&GameContext::play, &LevelPlay::overlapCheckOff> DisCheckTigger{};
};
