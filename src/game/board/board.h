#pragma once
// The board object: one per play scene, owning every cube of the current board. It builds the
// board from a level string, handles taps (select, match, remove, change group), runs the
// fly-in and the shrinking of removed cubes, and reports to the play scene through its statics.

#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "game/board/authoring.h"
#include "game/board/board_groups.h"
#include "game/board/bonus_frames.h"
#include "game/board/cube_selection.h"
#include "game/board/cube_table.h"
#include "game/board/dealer.h"
#include "game/board/hints.h"
#include "game/board/scoring.h"
#include "game/board/selection_tray.h"
#include "game/board/shuffler.h"
#include "game/context/board_state.h"

class PathFollower;

/// The two kinds of level: the challenge levels are one group each, the adventure levels several
/// groups with bonus frames.
enum class Theme { Challenge, Adventure };

/// A saved or chosen theme number as the board reads it: 0 challenge, any other adventure.
constexpr Theme ThemeOfNumber(int number) {
    return number == 0 ? Theme::Challenge : Theme::Adventure;
}

class Board : public engine::Behaviour, public BoardState {
public:
    /// The board behaviour on `holder` (the play scene's "Scripts" object), or nullptr.
    static Board* Of(engine::Node* holder);

    static constexpr int BonusFrameAboveMax = BonusFrames::kFrameCount;
    static constexpr int DefChildCubeObjectsObjMax = CubeTable::kCapacity;

    // lifecycle
    void OnStart() override;
    void OnUpdate() override;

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

    // saved games
    /// The saved game of `level` of `theme` in the saved `mode`; built afresh when the save is
    /// unusable.
    void ContinueSavedGame(Theme theme, int level, int mode);
    int LoadProgress();
    void LoadGroupPositions();
    void CreateCardFromProgress(int group, int ignored, const std::string& record);

    /// The mode of the board: 0 Matching, 1 Pyramid. The construction entries deal for it.
    int selectedMode = 0;
    /// The theme of the board built last.
    Theme theme = Theme::Challenge;

    // step machine
    int step = 0;
    float RunTime = 0.0f;

    // bonus frames
    BonusFrames& Bonus() { return bonusFrames_; }

    /// The layout-authoring mode (the play scene in its authoring set-up).
    Authoring& AuthoringMode() { return authoring_; }
    /// A tap on an authoring cell.
    void SelectAuthoringCell(const std::string& name) { authoring_.SelectCell(name); }

private:
    /// "mjdef/" + the panel's file name + ".txt", or "" (with a message) when the name is refused.
    std::string DemoNamedFile();
    void BoardStart();
    /// The steps every construction entry ends with: centres, counts, fly-in, step machine.
    void FinishConstruction();
    /// The next cube of the table from a saved game; false when it could not be made.
    bool CreateSavedCube(int group, int code, int faceIndex, const engine::Vector3& position,
                         const engine::Vector3& angles);
    bool EveryGroupClears() const;
    void StartAfreshFromDamagedSave(int level);

    CubeTable cubes_;
    BoardGroups groups_;
    Dealer deal_{cubes_, groups_};
    Authoring authoring_{*this};
    BonusFrames bonusFrames_;
    Scoring scoring_;
    SelectionTray tray_;
    CubeSelection selection_{cubes_, groups_, scoring_, tray_, bonusFrames_};
    Hints hints_{selection_, scoring_};
    Shuffler shuffler_{cubes_, selection_, hints_, scoring_};
    bool boardStarted_ = false;
};
