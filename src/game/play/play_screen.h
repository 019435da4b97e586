#pragma once
// The play scene controller: starts the level from the selection state, runs the start and end
// step machine, moves pending points into the shown score, plays requested sounds, keeps the
// records and the sound setting, serves the scene's buttons, saves the game on pause or exit,
// and in every Gui pass turns pointer, touch and keys into taps, orbit and zoom.
//
// It shares the level's records in the game context with the board (the authoring switch, the
// on-screen error text, the sound requests, pending points and the overlap-check window) and
// reads the board's own state through the board object.

#include <array>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/screen.h"
#include "engine/scene/behaviour.h"
#include "game/context/game_context.h"

namespace engine {
class Camera;
class Node;
class Text;
}  // namespace engine
struct BoardState;

class PlayScreen : public engine::Behaviour {
public:
    explicit PlayScreen(GameContext& context) : context_(context) {}

    // lifecycle
    void OnStart() override;
    void OnUpdate() override;
    void OnDrawGui() override;
    void OnPause(bool paused) override;

    // buttons
    void OnButtonNext();
    void OnButtonAgain();
    void OnButtonExit();
    void OnButtonHint();
    void OnButtonShuffle();
    void OnButtonSoundOn();
    void OnButtonSoundOff();
    void SetSound(bool on);
    /// Takes back the last removal or shuffle (also Ctrl+Z and Backspace).
    void OnButtonUndo();
    /// Asks whether to play this deal again from the start.
    void OnButtonRestart();
    void OnButtonRestartYes();
    void OnButtonRestartNo();
    void OnButtonVibrationOn();
    void OnButtonVibrationOff();
    void SetVibration(bool on);

    // records and setting
    void ReadBestScore(int theme, int level);
    void WriteRecord(int theme, int level, int score);
    void ReadSoundSetting();
    void WriteSoundSetting();
    void ReadVibrationSetting();

    // sounds, final dialog and HUD texts
    void PlayRequestedSounds();
    void FindFinalDialog();
    void ShowFinalDialog();
    void ShowRunningTexts();
    void ShowLevelAndBest();
    /// The on-screen error text in the HUD's message line, the latest lines where all do not fit.
    void ShowMessage();
    void ShowHintButton(int hints);
    void ShowShuffleButton(int shuffles);
    void ShowSoundButton();
    void ShowVibrationButton();
    /// The undo button takes taps only while there is something to take back.
    void ShowUndoButton();

    // saved games
    void SaveGame();
    void SaveGroupPositions();
    void ClearSavedGame();

    // input and camera
    void FindCamera();
    /// Follows the press: whether it is still a tap.
    void TrackPress();
    void CheckTap();
    void CheckMouseDrag();
    void CheckPinch();
    /// The wheel and the zoom keys, once a frame.
    void CheckZoomSteps();
    void LeavePointerToDialog();
    /// The object a tap at `pixel` (bottom left) reaches through the camera: the first collider
    /// the ray meets, when it belongs to something; nullptr otherwise.
    const engine::Node* ObjectUnder(const engine::Vector2& pixel) const;
    /// The name of the card cube a tap at `pixel` reaches; empty when it reaches none.
    std::string CubeUnder(const engine::Vector2& pixel) const;
    /// Play has begun, its input lock is over, no dialog is open and the mode is not authoring:
    /// a tap on the board now goes to the board.
    bool TakesBoardTaps() const;
    void CheckUndoKeys();
    /// The card cube a tap at `pixel` (bottom left) would go to now: the board takes taps, no UI
    /// widget takes this one, the tap ray meets the cube first and the board's rules take it.
    /// Empty when a tap there selects nothing. The state report and the autoplayer ask this.
    std::string CubeATapSelects(const engine::Vector2& pixel) const;

    // HUD look-up and the cleared level's particles
    void FindHud();
    void SpawnFinalParticles();

    // scene data
    std::shared_ptr<engine::AudioClip> pairedClip, reshuffleClip, completedClip, comboClip, startClip, hintClip,
        groupChangeClip, bonusClip, mismatchClip;

    engine::NodeRef boardHolder;
    /// The state of the scene's board; an empty board's when the scene has none.
    const BoardState& BoardNow() const;
    engine::Ref<engine::Text> levelText, cardsText, scoreText, bestText, hintCountText, finalScoreText;
    engine::Ref<engine::Text> messageText, recordText;
    engine::NodeRef bonusLabel;
    engine::NodeRef noHintsButton, hintButton, soundOnButton, soundOffButton;
    engine::NodeRef vibrationOnButton, vibrationOffButton, undoButton, restartDialog;
    engine::Ref<engine::Text> finalTimeText;
    engine::NodeRef noShufflesButton, shuffleButton;
    engine::Ref<engine::Text> shuffleCountText;

    float buttonLockTime = 0.5f;
    float inputLockTime = 0.5f;
    int endStage = 0;  ///< 0 while playing, 1 once the level is over, 2 once the final dialog shows
    float runStartTime = 0.0f;
    bool playStarted = false;
    float runTime = 0.0f;
    int shownScore = 0;
    float bestScore = 0.0f;
    bool newRecord = false;  ///< this visit's score went into the store as the level's record
    int selectedMode = 0;
    int selectedLevel = 0;
    int selectedTheme = 0;
    bool ownsSavedGame = false;  ///< the stored saved game is this visit's: continued or saved here
    bool leavingLevel = false;   ///< Next, Again or Exit has been pressed: the scene is on its way out
    float stepDelay = 0.0f;
    int step = 0;
    engine::NodeRef finalDialog;

    // input state
    engine::Ref<engine::Camera> playerCamera;
    float tapLockTime = 0.0f;
    float dragLockTime = 0.0f;
    float pinchLockTime = 0.0f;
    float dragThreshold = 0.3f;
    bool pointerDown = false;  ///< a press these checks saw is held
    bool pressIsTap = false;   ///< it has kept still, short and to one finger so far
    engine::Vector2 pressPosition{0.0f};
    float pressTime = 0.0f;  ///< real time of the press
    bool pinching = false;
    float pinchDistance = 0.0f;

    engine::NodeRef finalParticles;

private:
    const engine::AudioClip* ClipOf(Sound sound, float& volume) const;
    /// Play has begun and the board's last card is gone (the end sequence may still run).
    bool LevelCleared() const;
    void KeepClearedLevel();
    void WriteRecordOnce();
    void StartAfresh();
    void ReadLevelChoice();
    void UpdateStepMachine();
    void StepLevelStart(bool elapsed);
    void StepLevelEnd(bool elapsed);
    void LoadPlayScene() const;
    /// Loads the play scene again with the same deal of the level.
    void ReplayDeal();
    /// Buzzes what the board asked for this frame, where the device can and the player wants.
    void Vibrate();

    engine::AudioSource audio_;
    bool recordWritten_ = false;  // this visit's record and unlock are stored
    std::string shownMessage_;    // the error text the message line was last filled from
    engine::Rect messageBox_{};   // and the line's rect then
    GameContext& context_;
};
