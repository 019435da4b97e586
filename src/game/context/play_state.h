#pragma once
// temporary: the board reads these until it takes the context; game code uses
// GameContext::play. PlayScreen derives from it, so they read as PlayScreen::Sounds.

#include "game/context/board_forward.h"

struct PlayScreenState {
    // temporary: the board reads these until it takes the context
    static constexpr BoardContextField<&GameContext::play, &LevelPlay::authoring> DEMO_FLAG{};
    static constexpr BoardContextField<&GameContext::play, &LevelPlay::alertText> ErrorMessage{};
    static constexpr BoardContextField<&GameContext::play, &LevelPlay::sounds> Sounds{};
    static constexpr BoardContextField<&GameContext::play, &LevelPlay::pendingPoints> CurrentTempScore{};
    static constexpr BoardContextField<&GameContext::play, &LevelPlay::overlapCheckOn> overlapCheckOn{};
    static constexpr BoardContextField<&GameContext::play, &LevelPlay::overlapCheckOff> overlapCheckOff{};
};
