#pragma once
// Selection and matching: a tap selects a card, a second tap on its partner removes the pair (a
// card the mode removes alone goes at once), a tap on another group makes that group current.
// Removed cubes shrink away in a few removal slots; the last removal starts the short delay
// after which the board reports itself clear.

#include <array>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Node;
}
class BoardGroups;
class BonusFrames;
class Scoring;
class SelectionTray;
class UndoHistory;
struct BoardState;
struct CubeTable;
struct GameContext;

class CubeSelection {
public:
    static constexpr int kRemovalSlots = 24;

    CubeSelection(CubeTable& cubes, BoardGroups& groups, Scoring& scoring, SelectionTray& tray, BonusFrames& bonus,
                  UndoHistory& undo, BoardState& state, GameContext& context);

    /// A new board: no selection, no group, every removal slot free.
    void Reset();
    /// The two masks that mark the selected cube; out of sight until used.
    void CreateMasks();
    void DestroyMasks();

    /// A tap on the cube named `name`; `bonusRun` when the board keeps bonus frames.
    void Tap(const std::string& name, int mode, bool bonusRun);
    /// A tap on the cube named `name` would be taken: it is a card cube of a group (the lock
    /// after a tap aside).
    bool TakesTap(const std::string& name) const { return TappedCube(name) != nullptr; }
    /// Makes `group` current: the camera aims at its cubes left, its cards show, the selection
    /// goes.
    void ChangeToGroup(int group, int mode);
    /// Drops the selection and its masks (a hint): the face stays waiting in the tray.
    void Cancel();
    /// Drops the selection, its masks and the face waiting in the tray (a shuffle: the face
    /// shown no longer belongs to the cube that was selected).
    void Drop();
    /// The shrink of removed cubes, the tap lock and the delay before the board reports clear.
    void Update(float dt);

    bool Locked() const { return lock_ > 0.0f; }
    float LockLeft() const { return lock_; }
    /// Taps are ignored for `seconds`.
    void Lock(float seconds) { lock_ = seconds; }
    int Group() const { return group_; }
    /// The current group without the change of view (the board's first group after a build).
    void SetGroup(int group) { group_ = group; }
    /// Cards selected: 0 or 1.
    int Count() const { return count_; }
    const std::string& SelectedName() const { return selectedName_; }

    /// Starts the shrink of a removed cube in the first free removal slot; with none free the
    /// cube stays as it is.
    void StartRemoval(engine::Node* cube);
    /// Frees the removal slot of `cube` (an undo brings it back): it shrinks no further.
    void CancelRemoval(const engine::Node* cube);
    bool SlotInUse(int slot) const { return removing_[static_cast<size_t>(slot)].status != 0; }

private:
    // What a tap found: the cell's fields and its group.
    struct Tapped {
        int index = -1;
        int value = -1;
        int faceCode = -1;
        int group = -1;
    };
    struct Removal {
        engine::NodeRef cube;
        int status = 0;
        float timeLeft = -0.01f;
    };

    /// The card cube of a tapped name, or nullptr when the tap is not on a card of a group.
    engine::Node* TappedCube(const std::string& name) const;
    /// The tapped card's fields and group into tapped_.
    void ReadTapped(const engine::Node& cube, const std::string& name);
    /// Removes what the tap removes: a card the mode takes alone, or the selected card's
    /// partner. True when the tap has been dealt with.
    bool RemoveByTap(engine::Node& cube, const std::string& name, const engine::Vector3& p, int mode, bool bonusRun);
    /// Makes the tapped card the selected one.
    void SelectTapped(engine::Node& cube, const std::string& name, const engine::Vector3& p, const engine::Vector3& r);
    void RemovePair(engine::Node& tapped, const engine::Vector3& p, bool bonusRun);
    void RemoveSingle(engine::Node& tapped, const engine::Vector3& p, bool bonusRun);
    /// A second card that does not pair with the selected one: both cubes shake and the
    /// mismatch sound is asked for (the tapped card is then selected instead, as before).
    void ShowMismatch(engine::Node& tapped);
    /// Card counts after a removal of `cards`, and the clear delay after the last.
    void CountRemoval(int cards);
    /// Moves the camera target to the current group's remaining cubes once they have drifted
    /// away from the centre it orbits.
    void FollowRemainingCubes();
    void ShowMask(const engine::Vector3& euler, const engine::Vector3& position);
    void HideMasks();
    void UpdateRemovals(float dt);

    CubeTable& cubes_;
    BoardGroups& groups_;
    Scoring& scoring_;
    SelectionTray& tray_;
    BonusFrames& bonus_;
    UndoHistory& undo_;
    BoardState& state_;
    GameContext& context_;

    int count_ = 0;
    int group_ = -1;
    int value_ = -1;
    int index_ = -1;
    int faceCode_ = -1;
    std::string selectedName_;
    engine::NodeRef selected_;
    engine::Vector3 selectedPlace_{0.0f};
    Tapped tapped_;

    float lock_ = 0.0f;
    float clearDelay_ = -1.0f;
    std::array<Removal, kRemovalSlots> removing_{};
    std::array<engine::NodeRef, 2> masks_{};
    std::array<engine::NodeRef, 2> waves_{};
};
