#pragma once
// The step of each preview-camera level picker, a static of its behaviour as in the menus.

struct LevelView4ScriptState {
    static inline int RunStep = 0;
    static void Reset() { RunStep = 0; }
};

struct LevelRandScriptState {
    static inline int RunStep = 0;
    static void Reset() { RunStep = 0; }
};
