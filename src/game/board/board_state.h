#pragma once
// What the parts of one board share about it: the cards it started with and has left, its
// group objects and their centres, and how far the board has got. The board owns one; its
// parts hold it by reference, and the play scene and the tools read it through the board.

#include <array>

#include "engine/core/math.h"
#include "engine/core/ref.h"

struct BoardState {
    static constexpr int kGroupSlots = 32;

    int cardsAtStart = 0;  ///< cards of the board as built (a continued game: as first built)
    int cardsLeft = 0;     ///< cards still in play
    std::array<int, kGroupSlots> cardsLeftInGroup{};
    std::array<engine::NodeRef, kGroupSlots> groupObjects{};
    std::array<engine::Vector3, kGroupSlots> groupCentres{};
    bool flyInDone = false;     ///< every cube of the build has landed
    bool cleared = false;       ///< the last card is gone and the clear delay is over
    float hintTimeLeft = 0.0f;  ///< the shown hint's time left; no new hint while above 0
    /// The saved game could not be rebuilt into a board that can be cleared, so the continue
    /// path built its level afresh; the play scene then starts it as a new level.
    bool builtAfresh = false;
};
