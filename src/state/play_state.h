#pragma once
// The play scene's shared fields: what the board reports to the play scene controller (the
// sound requests, pending points, the on-screen error text), the authoring switch and the
// overlap-check window. PlayScript derives from it, so they read as PlayScript::Sounds.

#include <string>

#include "state/sound_queue.h"

struct PlayScriptState {
    static inline bool DEMO_FLAG = false;
    static inline std::string ErrorMessage;
    /// Sounds asked for by the board and the play scene, played by the play scene each frame.
    static inline SoundQueue Sounds;
    static inline int CurrentTempScore = 0;
    static inline float ProgressLastTime = 0.0f;
    static inline bool StartCheckTigger = false;
    static inline bool DisCheckTigger = false;

    /// Back to the values the process starts with; DEMO_FLAG, a build switch, is kept.
    static void Reset();
    /// The fields of one level: sound requests, pending points, resumed time, check window.
    /// The alert text is left to the play scene's start, which empties it itself.
    static void ResetLevel();
};
