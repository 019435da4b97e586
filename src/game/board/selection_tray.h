#pragma once
// The selection tray on the HUD: the face of the selected card waits in place 0; a removal puts
// the face of the card that completed it in its place and sends every waiting face up and out.
// The places are the two hidden templates under the tray holder; when the HUD is laid out anew
// the pictures on show follow them.

#include <array>

#include "engine/core/math.h"
#include "engine/core/ref.h"

class Tween;

class SelectionTray {
public:
    static constexpr int kCapacity = 12;
    /// How far a removed face rises while it fades, in the holder's units (the HUD keeps that
    /// room above the places).
    static constexpr float kRise = 40.0f;

    /// Records the places of the two tray templates and hides them.
    void FindHud();
    /// A new selection: its face waits in place 0 instead of the one selected before.
    void ShowSelected(int faceIndex);
    /// A removal: the face shows in place `place` (0 or 1) and rises with every waiting face.
    void ShowRemoved(int place, int faceIndex);
    /// Drops the face waiting in place 0 (a selection the board has dropped with its cube's face):
    /// the tray is back at rest, with only rising faces left.
    void ClearWaiting() { DropWaiting(); }
    /// Where place `place` (0 or 1) is, in the tray's space.
    const engine::Vector3& Place(int place) const { return places_[static_cast<size_t>(place)]; }
    /// Moves the pictures on show by as much as their templates moved since the last look.
    void FollowTemplates();

private:
    /// The face in place `place` in the first free slot; false when the tray is full, which
    /// takes nothing and raises nothing either.
    bool Add(int place, int faceIndex);
    /// Every waiting item rises now and goes when its delay and move are over.
    void RaiseWaiting();
    /// Drops the waiting item of a selection that was replaced.
    void DropWaiting();

    engine::NodeRef holder_;
    std::array<engine::NodeRef, 2> templates_{};
    std::array<engine::Vector3, 2> places_{};
    std::array<engine::Vector3, 2> scales_{};
    std::array<engine::NodeRef, kCapacity> items_{};
    std::array<engine::Ref<Tween>, kCapacity> faders_{};
    std::array<int, kCapacity> itemPlaces_{};
};
