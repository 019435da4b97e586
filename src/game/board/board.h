#pragma once
// The board object: one per play scene, owning every cube of the current board. It builds the
// board from a level string, handles taps (select, match, remove, change group), runs the
// fly-in and the shrinking of removed cubes, and reports to the play scene through its state.
// It reads and writes the level's records in the game context it is made with.

#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "game/board/authoring.h"
#include "game/board/board_groups.h"
#include "game/board/board_state.h"
#include "game/board/bonus_frames.h"
#include "game/board/cube_selection.h"
#include "game/board/cube_table.h"
#include "game/board/dealer.h"
#include "game/board/hints.h"
#include "game/board/overlap_probe.h"
#include "game/board/scoring.h"
#include "game/board/selection_tray.h"
#include "game/board/shuffler.h"
#include "game/board/undo_history.h"
#include "game/context/game_context.h"

class PathFollower;

/// The two kinds of level: the challenge levels are one group each, the adventure levels several
/// groups with bonus frames.
enum class Theme { Challenge, Adventure };

/// A saved or chosen theme number as the board reads it: 0 challenge, any other adventure.
constexpr Theme ThemeOfNumber(int number) {
    return number == 0 ? Theme::Challenge : Theme::Adventure;
}

class Board : public engine::Behaviour {
public:
    /// The board behaviour on `holder` (the play scene's "Scripts" object), or nullptr.
    static Board* Of(engine::Node* holder);

    explicit Board(GameContext& context);

    static constexpr int kCubeCapacity = CubeTable::kCapacity;

    GameContext& Context() { return context_; }
    BoardState& State() { return state_; }
    const BoardState& State() const { return state_; }
    /// Groups of the board (kept in the context: a continued game reads that many).
    int GroupCount() const { return context_.play.groupCount; }
    /// What the probes of this board's cubes have reported.
    const OverlapReports& Overlaps() const { return overlaps_; }
    /// The problems of one load of a saved game, logged as one line (board_progress.cpp).
    class DamageReport;

    // lifecycle
    void OnStart() override;
    void OnUpdate() override;
    /// The tray and bonus pictures on show follow the HUD when it was laid out anew this frame.
    void AfterUpdate() override;

    // construction entries
    /// Level `level` of `levelTheme`, played in `mode` (0 Matching, 1 Pyramid).
    void StartLevel(Theme levelTheme, int level, int mode);
    void StartChallenge(int level);
    /// An adventure level; -1 the header file.
    void StartAdventure(int level);
    /// Developer entry: the layout file as one group.
    void StartFromLayoutFile();

    // construction parts
    CubeTable& Cubes() { return cubes_; }
    BoardGroups& Groups() { return groups_; }
    Dealer& Deal() { return deal_; }

    // taps and matching
    void SelectCube(const std::string& name);
    CubeSelection& Select() { return selection_; }
    const CubeSelection& Select() const { return selection_; }

    // per-frame board work
    void UpdateBoard(float dt);
    void UpdateStepMachine();

    // scoring, selection tray and bonus frames
    Scoring& Score() { return scoring_; }
    SelectionTray& Tray() { return tray_; }

    // hints and shuffle
    void ShowHint() { hints_.Show(selectedMode); }
    void Shuffle() { shuffler_.Shuffle(selectedMode); }
    Hints& Hint() { return hints_; }
    Shuffler& Shuffling() { return shuffler_; }

    // undo
    /// Takes back the last removal or shuffle; false when there is nothing to take back.
    bool Undo() { return undo_.Undo(selection_, hints_, selectedMode); }
    UndoHistory& History() { return undo_; }
    const UndoHistory& History() const { return undo_; }

    // saved games
    /// The saved game of `level` of `theme` in the saved `mode`; built afresh when the save is
    /// unusable.
    void ContinueSavedGame(Theme theme, int level, int mode);
    /// Makes the saved cubes of every group that can come back; returns how many were made.
    int LoadSavedCubes();
    /// Puts the groups at their saved places.
    void LoadGroupPositions();

    /// The mode of the board: 0 Matching, 1 Pyramid. The construction entries deal for it.
    int selectedMode = 0;
    /// The theme of the board built last.
    Theme theme = Theme::Challenge;

    // step machine
    int step = 0;
    float stepDelay = 0.0f;  ///< until the step machine moves on

    // bonus frames
    BonusFrames& Bonus() { return bonusFrames_; }
    const BonusFrames& Bonus() const { return bonusFrames_; }

    /// The layout-authoring mode (the play scene in its authoring set-up).
    Authoring& AuthoringMode() { return authoring_; }
    /// A tap on an authoring cell.
    void SelectAuthoringCell(const std::string& name) { authoring_.SelectCell(name); }

private:
    void BoardStart();
    /// Before a deal: the deal asked to be played again is restored, and the generator's state
    /// the deal starts from is kept as its seed.
    void BeginDeal();
    /// The steps every construction entry ends with: centres, counts, fly-in, step machine.
    void FinishConstruction();
    /// The next cube of the table from a saved game; false when it could not be made.
    bool CreateSavedCube(int group, int code, int faceIndex, const engine::Vector3& position,
                         const engine::Vector3& angles);
    bool EveryGroupClears() const;
    void StartAfreshFromDamagedSave(int level, const std::string& reason);

    GameContext& context_;
    BoardState state_;
    OverlapReports overlaps_{context_.play};
    CubeTable cubes_;
    BoardGroups groups_{cubes_, state_, context_};
    Dealer deal_{cubes_, groups_, state_, context_, overlaps_};
    Authoring authoring_{*this};
    BonusFrames bonusFrames_{context_};
    Scoring scoring_{context_};
    SelectionTray tray_;
    UndoHistory undo_{cubes_, groups_, scoring_, bonusFrames_, state_, context_, overlaps_};
    CubeSelection selection_{cubes_, groups_, scoring_, tray_, bonusFrames_, undo_, state_, context_};
    Hints hints_{selection_, scoring_, groups_, state_, context_};
    Shuffler shuffler_{cubes_, groups_, selection_, hints_, scoring_, undo_, state_, context_};
    bool boardStarted_ = false;
    DamageReport* openDamageReport_ = nullptr;  ///< the outermost report of the load under way
};
