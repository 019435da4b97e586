#pragma once
// Points for removals and the streak: every removal scores 10, and the fourth and later removals
// of a streak (each within three seconds of the last) add combo points, shown as a badge in the
// HUD's combo holder.

#include "engine/core/ref.h"

struct GameContext;

class Scoring {
public:
    static constexpr float kStreakSeconds = 3.0f;
    /// How far the combo badge rises while it fades, in the holder's units; the badge takes the
    /// rest of the holder's height (and half that in width, or the holder's width).
    static constexpr float kBadgeRise = 20.0f;

    /// Where the streak stands: what an undo puts back.
    struct StreakState {
        int removals = 0;           ///< Streak()
        float sinceRemoval = 0.0f;  ///< seconds since the streak's last removal
        bool operator==(const StreakState&) const = default;
    };

    explicit Scoring(GameContext& context) : context_(context) {}

    /// Finds the HUD holder the combo badges show in.
    void FindHud();
    /// A removal: its points, the streak's combo points and their picture, and the sound.
    void OnRemoval();
    /// A mismatch, a hint or a shuffle: the next removal starts a new streak.
    void BreakStreak();
    /// Ends the streak once it has waited too long for the next removal.
    void Update(float dt);
    /// Removals in the current streak, less one.
    int Streak() const { return streak_; }
    StreakState SaveStreak() const { return {streak_, sinceRemoval_}; }
    void RestoreStreak(const StreakState& streak);

private:
    /// The combo badge of `points` in the holder; its own behaviour removes it.
    void ShowCombo(int points);

    GameContext& context_;
    engine::NodeRef holder_;
    int streak_ = 0;
    float sinceRemoval_ = 0.0f;
};
