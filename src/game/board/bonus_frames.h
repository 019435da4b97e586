#pragma once
// The bonus frames of an adventure board: a run of five wanted ranks over the HUD, filled by the
// cards removed in rank order; a run of two or more filled frames pays extra points. The frames'
// places are hidden templates under the bonus holder; when the HUD is laid out anew the frames
// on show follow them.

#include <array>

#include "engine/core/math.h"
#include "engine/core/ref.h"

class Tween;
struct GameContext;

class BonusFrames {
public:
    static constexpr int kFrameCount = 5;
    /// How far finished frames and the "+points" rise while they fade, in the holder's units.
    static constexpr float kRise = 30.0f;

    /// The row as it stands: what an undo puts back.
    struct Row {
        bool showing = false;
        int filledCount = 0;
        std::array<int, kFrameCount> wanted{};
        std::array<int, kFrameCount> filledCodes{};  ///< face codes of the filled frames
        bool operator==(const Row&) const = default;
    };

    explicit BonusFrames(GameContext& context) : context_(context) {}

    Row SaveRow() const { return {runShowing_, filledCount_, wanted_, filledCodes_}; }
    /// Shows `row` instead of what shows now: its wanted frames and its filled ones, no points.
    void RestoreRow(const Row& row);

    /// Finds the HUD holder, records the places of its frame and text templates and hides them.
    void FindHud();
    /// A removal of the cards of these fill values: fills the next frame, or ends the run.
    void OnRemoval(int faceCode0, int faceCode1);
    /// Starts a run wanting the five ranks after the seed's, wrapping from King to Ace.
    void StartRun(int seed);
    /// Removes the wanted frames: no run shows.
    void RemoveWantedFrames();

    bool RunShowing() const { return runShowing_; }
    int FilledCount() const { return filledCount_; }
    int Wanted(int frame) const { return wanted_[static_cast<size_t>(frame)]; }
    engine::Node* FilledFrame(int frame) const;
    /// Moves the frames and points on show by as much as their templates moved since the last look.
    void FollowTemplates();

private:
    /// Starts a run wanting these ranks: the wanted frames show, none filled.
    void ShowWanted(const std::array<int, kFrameCount>& wanted);
    void FillNext(int faceCode);
    void EndRun(int filled);
    void ShowPoints(int points);

    GameContext& context_;
    engine::NodeRef holder_;
    std::array<engine::NodeRef, kFrameCount> templates_{};
    engine::NodeRef pointsTemplate_;
    engine::NodeRef points_;
    std::array<engine::NodeRef, kFrameCount> filled_{};
    std::array<engine::Vector3, kFrameCount> places_{};
    std::array<engine::Vector3, kFrameCount> scales_{};
    std::array<engine::NodeRef, kFrameCount> wantedFrames_{};
    std::array<engine::Ref<Tween>, kFrameCount> faders_{};
    std::array<int, kFrameCount> wanted_{};
    std::array<int, kFrameCount> filledCodes_{};
    int filledCount_ = 0;
    bool runShowing_ = false;
    engine::Vector3 pointsPlace_{0.0f};
    engine::Vector3 pointsScale_{0.0f};
};
