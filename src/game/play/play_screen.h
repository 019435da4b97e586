#pragma once
// The play scene controller: starts the level from the selection state, runs the start and end
// step machine, moves pending points into the shown score, plays requested sounds, keeps the
// records and the sound setting, serves the scene's buttons, saves the game on pause or exit,
// and in every Gui pass turns pointer, touch and keys into taps, orbit and zoom.
//
// Its statics are shared with the board: the authoring switch, the on-screen error text, the
// sound request, pending points and the overlap-check window.

#include <array>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/gui.h"
#include "game/context/game_context.h"
#include "game/context/play_state.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

class PlayScreen : public engine::Behaviour, public PlayScreenState {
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

    // records and setting
    void ReadRecord(int theme, int level);
    void WriteRecord(int theme, int level, int score);
    void ReadSetting();
    void WriteSetting();

    void CheckPlaySound();
    void InitFinalDialog();
    void ShowFinalDialog();
    void ShowUI();
    void ShowUI_OneTime();
    void SetButtonHintStatus(int hints);
    void SetButtonShuffleStatus(int shuffles);
    void SetButtonSoundStatus();

    // saved games
    void SaveProgress();
    void SaveGroupPositions();
    void ClearProgress();
    static std::string PositionToString(const engine::Vector3& p);
    static std::string RotateToString(const engine::Vector3& euler);

    // input and camera
    void InitCamera();
    void Checkray();
    void CheckMouse();
    void CheckTouch();
    void CheckKeyboard();
    void ZoomUpdate(float dt);

    // HUD
    void InitGuiPanel();
    void CreateExpFinal();

    // scene data
    engine::GuiStyle skin;
    std::shared_ptr<engine::AudioClip> AudioPaired, AudioClick, AudioReshuffle, AudioCompleted, AudioGameOver,
        AudioGood, AudioFail, AudioStart, AudioHint, AudioNoPair, AudioChange, AudioFinalOne, AudioBonus;

    engine::NodeRef boardObject;
    engine::Ref<engine::Text> ObjTextLevel, ObjTextTiles, ObjTextScore, ObjTextBest, ObjTextHint, ObjTextFinal;
    engine::NodeRef ObjButtonHint0, ObjButtonHint1, ObjButtonSoundOn, ObjButtonSoundOff;
    engine::NodeRef ObjButtonShuffle0, ObjButtonShuffle1;
    engine::Ref<engine::Text> ObjTextShuffle;

    float RateWH = 0.0f;
    float ScaleRateX = 0.0f;
    float KeyBusyTime = 0.5f;
    float BusyTime = 0.5f;
    int GameOverType = 0;
    float StartRunTime = 0.0f;
    bool StartRunFlag = false;
    float CurrentRunTime = 0.0f;
    int CurrentScore = 0;
    engine::GuiStyle AlertFont;
    float RecordScore = 0.0f;
    int selectedMode = 0;
    int selectedLevel = 0;
    int selectedTheme = 0;
    bool CheckedProgressFlag = false;
    float stepDelay = 0.0f;
    int step = 0;
    engine::NodeRef FinalDialogObject;

    // input state
    engine::Ref<engine::Camera> playerCamera;
    float CheckRayTime = 0.0f;
    float CheckTouchTime = 0.0f;
    float CheckTouchTime1 = 0.0f;
    float MoveEnableVal = 0.3f;
    bool MouseDownFlag = false;
    bool ScrZoom = false;
    float ScrTouchDistanceo = 0.0f;
    float SetZoomInTime = 0.0f;
    float SetZoomOutTime = 0.0f;

    engine::NodeRef finalEffect;

private:
    const engine::AudioClip* ClipOf(Sound sound, float& volume) const;
    /// Play has begun and the board's last card is gone (the end sequence may still run).
    bool LevelCleared() const;
    void KeepClearedLevel();
    void WriteRecordOnce();
    void StartAfresh();
    void UpdateStepMachine();
    void LoadPlayScene() const;

    engine::AudioSource audio_;
    bool recordWritten_ = false;  // this visit's record and unlock are stored
    GameContext& context_;
};
