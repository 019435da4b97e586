#pragma once
// The sound request the board and the play scene controller share, and (temporary: the board
// reads these until it takes the context) the level records as the board reads them; game code
// uses GameContext::play. PlayScript derives from it, so they read as PlayScript::PlayAudioIndex.

#include "state/board_forward.h"

struct PlayScriptState {
    static inline int PlayAudioIndex = 0;

    // temporary: the board reads these until it takes the context
    static constexpr BoardContextField<&GameContext::play, &LevelPlay::authoring> DEMO_FLAG{};
    static constexpr BoardContextField<&GameContext::play, &LevelPlay::alertText> ErrorMessage{};
    static constexpr BoardContextField<&GameContext::play, &LevelPlay::pendingPoints> CurrentTempScore{};
    static constexpr BoardContextField<&GameContext::play, &LevelPlay::overlapCheckOn> StartCheckTigger{};
    static constexpr BoardContextField<&GameContext::play, &LevelPlay::overlapCheckOff> DisCheckTigger{};

    // sound requests
    static constexpr int AudioIdPaired = 1;
    static constexpr int AudioIdDick = 2;
    static constexpr int AudioIdReshuffle = 3;
    static constexpr int AudioIdCompleted = 4;
    static constexpr int AudioIdGameOver = 5;
    static constexpr int AudioIdGood = 6;
    static constexpr int AudioIdFail = 7;
    static constexpr int AudioIdStart = 8;
    static constexpr int AudioIdHint = 9;
    static constexpr int AudioIdNoPair = 10;
    static constexpr int AudioIdChange = 11;
    static constexpr int AudioIdFinalOne = 12;
    static constexpr int AudioIdBonus = 13;
};
