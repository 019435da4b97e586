#pragma once
// Plays a level the way a player does: it looks at the board through the camera, orbits the rig
// with pointer drags until a removable pair of the current group is in sight, rolls the wheel
// back when a whole orbit shows none while the view is zoomed in, taps cubes inside the play area
// where the play scene says a tap reaches them (the release goes through its tap ray), asks for
// a hint only when nothing is in sight from any orbit position with the whole group in view,
// shuffles once the hints are gone, and waits for the final dialog.
//
// Call Step() once before every engine frame; it injects that frame's input.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Engine;
class Node;
}  // namespace engine

class Board;
struct GameContext;
class PlayScreen;

class AutoPlayer {
public:
    enum class Outcome { Playing, Cleared, Left, Failed };

    struct Options {
        int leaveAfter = -1;               ///< removals before pressing exit; -1 plays to the end
        float timeLimitSeconds = 3600.0f;  ///< of game time, a guard against a stuck run
        bool showProgress = true;          ///< a bar of cards left on stderr
    };

    AutoPlayer(GameContext& context, engine::Engine& eng, Options options);

    /// Injects the input of the next frame; call before Engine::Tick.
    void Step(float dt);

    Outcome GetOutcome() const { return outcome_; }
    /// Why the run failed (empty otherwise).
    const std::string& Reason() const { return reason_; }

    int StartCards() const { return startCards_; }
    /// Cards left on the running board; once the play scene has gone, on the board last seen.
    int CardsLeft() const;
    /// Cards the running board (else the board last seen) was built with.
    int CardsAtStart() const;
    /// The running board's fly-in is over.
    bool FlyInDone() const;
    int Taps() const { return taps_; }
    int HintsUsed() const { return hints_; }
    int Removals() const { return removals_; }
    int ZoomOuts() const { return zooms_; }
    int Shuffles() const { return shuffles_; }

private:
    enum class Phase {
        WaitPlay,
        Settle,
        Plan,
        TapDown,
        TapUp,
        TapWait,
        DragDown,
        DragMove,
        DragUp,
        ZoomOut,
        Hint,
        Shuffle,
        Exit,
        Done
    };

    struct Target {
        engine::NodeRef cube;
        engine::Vector2 pixel{0.0f};
    };

    bool Bind();
    bool RunHasEnded(float dt);
    void CountRemovals();
    void StepWaitPlay();
    void StepTapDown();
    void StepTapUp();
    void StepDrag();
    void StepZoomOut();
    void StepAfterHint();
    void StepAfterShuffle();
    void Plan();
    /// A pixel where a tap reaches `cube` through the camera now, if there is one.
    std::optional<engine::Vector2> TapPixel(engine::Node& cube) const;
    /// A tap at `pixel` selects `cube`, and would still reach it a few pixels to each side (a
    /// shaking neighbour or a settling camera cannot move another cube under the release).
    bool FirmTap(const engine::Vector2& pixel, const std::string& cube) const;
    std::vector<Target> VisibleCubes(int group) const;
    bool PickPair(const std::vector<Target>& visible, std::vector<Target>& taps) const;
    void StartTaps(std::vector<Target> taps);
    void StartOrbitStep();
    /// Wheel steps until the whole group is in view again; false when it is.
    bool StartZoomOut();
    void PressButton(const std::string& name, Phase next);
    void Fail(const std::string& why);
    void ShowProgress(bool last) const;
    bool CameraSettled();
    /// The board of the running play scene, or nullptr.
    static const Board* RunningBoard();

    GameContext& context_;
    engine::Engine& eng_;
    Options options_;
    Outcome outcome_ = Outcome::Playing;
    std::string reason_;
    Phase phase_ = Phase::WaitPlay;

    Board* board_ = nullptr;
    int seenCardsLeft_ = 0;
    int seenCardsAtStart_ = 0;
    PlayScreen* play_ = nullptr;
    engine::NodeRef camera_;

    std::vector<Target> pending_;  // cubes still to tap, in order
    float wait_ = 0.0f;
    float elapsed_ = 0.0f;
    int startCards_ = 0;
    int lastCards_ = -1;
    int taps_ = 0;
    int hints_ = 0;
    int removals_ = 0;

    // orbiting
    int orbitSteps_ = 0;  // views tried since the last removal
    int dragFrames_ = 0;
    engine::Vector2 dragPos_{0.0f};
    engine::Vector2 dragStep_{0.0f};
    engine::Vector3 lastCameraPosition_{0.0f};
    int settleFrames_ = 0;
    float zoomGoal_ = 1.0f;  // zoom the wheel steps go for
    int zooms_ = 0;
    int shuffles_ = 0;
    int shufflesLeft_ = 0;  // before the shuffle button was pressed
    bool hintPending_ = false;
};
