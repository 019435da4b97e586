#pragma once
// The selection state: the player's choices carried from the menus into the play scene and
// back. MenuScript derives from it, so the game reads these as MenuScript::SelLevel and so on.

#include <array>

struct MenuScriptState {
    static inline int SelThemes = 0;  ///< 0 challenge levels, 1 adventure levels
    static inline int SelLevel = 0;   ///< 0-based level of the theme, 0..179
    static inline int SelMode = 0;    ///< 0 Matching, 1 Pyramid
    static inline int SelStyle = 0;   ///< card style 0..2; boards always use style 0
    static inline bool SelContinue = false;
    static inline int HintCount = 0;
    static inline int ShuffleCount = 0;  ///< shuffles left in the level being played
    static constexpr int ShufflesPerLevel = 3;
    static inline std::array<int, 3> MaxLevel{180, 180, 180};
    static inline int RecordRunMax = 0;
    static inline int SelPage = 0;
    static inline int SelPageMax = 0;
    static inline bool SelSound = true;
    static inline bool InternetExistFlag = false;
    static inline int RunStep = 0;

    /// Back to the values the process starts with.
    static void Reset();
};
