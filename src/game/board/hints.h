#pragma once
// Hints: the first removable pair (or a card the mode removes alone) of the current group, else
// of the first group that has one, marked for ten seconds; the group becomes current first.

#include <array>

#include "engine/core/ref.h"

class BoardGroups;
class CubeSelection;
class Scoring;
struct BoardState;
struct GameContext;

class Hints {
public:
    static constexpr float kShowSeconds = 10.5f;

    Hints(CubeSelection& selection, Scoring& scoring, BoardGroups& groups, BoardState& state, GameContext& context);

    /// Marks the next removable cards and uses up a hint; nothing while a hint shows, while taps
    /// are locked or when nothing can be removed.
    void Show(int mode);
    /// Finds the cards a hint would mark; their group, or -1 when nothing can be removed.
    int Find(int mode);
    /// Removes the markers.
    void RemoveMarkers();
    /// Counts down the hint on show; its markers go when it is over.
    void Update(float dt);

    /// Cube `k` (0 or 1) of the last hint found; both the same for a card removed alone.
    const engine::NodeRef& Found(int k) const { return found_[static_cast<size_t>(k)]; }
    /// Cards the last hint found: 2 a pair, 1 a card removed alone, 0 none.
    int FoundCards() const { return foundCards_; }
    const engine::NodeRef& Marker(int k) const { return markers_[static_cast<size_t>(k)]; }

private:
    /// The first removable pair of the group in child order.
    bool FindPair(int group, int mode);
    /// The group's first card that the mode removes alone: a King in Pyramid, none in Matching.
    bool FindSingle(int group, int mode);

    CubeSelection& selection_;
    Scoring& scoring_;
    BoardGroups& groups_;
    BoardState& state_;
    GameContext& context_;
    std::array<engine::NodeRef, 2> found_{};
    std::array<engine::NodeRef, 2> markers_{};
    int foundCards_ = 0;
};
