#pragma once
// The play scene's shared fields: what the board reports to the play scene controller (the
// sound request, pending points, the on-screen error text), the authoring switch and the
// overlap-check window. PlayScript derives from it, so they read as PlayScript::PlayAudioIndex.

#include <string>

struct PlayScriptState {
    static inline bool DEMO_FLAG = false;
    static inline std::string ErrorMessage;
    static inline int PlayAudioIndex = 0;
    static inline int CurrentTempScore = 0;
    static inline float ProgressLastTime = 0.0f;
    static inline bool StartCheckTigger = false;
    static inline bool DisCheckTigger = false;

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

    /// Back to the values the process starts with; DEMO_FLAG, a build switch, is kept.
    static void Reset();
    /// The fields of one level: sound request, pending points, resumed time, check window.
    /// The alert text is left to the play scene's start, which empties it itself.
    static void ResetLevel();
};
