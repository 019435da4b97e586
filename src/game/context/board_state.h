#pragma once
// The board state: what a construction entry sets up and play changes, shared by the board
// with the play scene and across scenes. Board derives from it (Board::FinalFlag).

#include <array>

#include "engine/core/math.h"
#include "engine/core/ref.h"

struct BoardState {
    static inline int DefGroupMax = 6;
    static inline int CardDefAmounts = 0;
    static inline int CardAmounts = 0;
    static inline std::array<int, 32> CardAmountGroup{};
    static inline engine::NodeRef cubeRoot;
    static inline std::array<engine::NodeRef, 32> groupObjects{};
    static inline std::array<engine::Vector3, 32> groupCentres{};
    static inline bool StartRunFlag = false;
    static inline bool FinalFlag = false;
    static inline float ShowHintTime = 0.0f;
    /// The saved game could not be rebuilt into a board that can be cleared, so the continue
    /// path built its level afresh; the play scene then starts it as a new level.
    static inline bool ContinueAfreshFlag = false;

    static void Reset();
    /// Everything but the group count, which the continue path reuses.
    static void ResetLevel();
};

struct OverlapProbeState {
    static inline int OverlapCount = 0;  // shared by every probe

    static void Reset();  // per level as a whole
};
