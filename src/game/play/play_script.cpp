// Scene start, the frame step with its step machine, sounds, records, the final dialog, buttons
// and pause handling.

#include "game/play/play_script.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/store/prefs.h"
#include "engine/ui/text.h"
#include "game/board/board.h"

using namespace engine;

namespace {
constexpr int kRecordCountMax = 999999;
constexpr float kClockStop = 6000.0f;

// Levels of a theme; a saved theme out of range reads as the challenge theme's count.
int MaxLevelOf(const Progress& progress, int theme) {
    const auto& counts = progress.levelCounts;
    return theme >= 0 && theme < static_cast<int>(counts.size()) ? counts[static_cast<size_t>(theme)] : counts[0];
}

std::string RecordKey(const char* what, int theme, int level) {
    return std::string(what) + std::to_string(theme) + "_" + std::to_string(level);
}
}  // namespace

void PlayScript::Start() {
    // Nothing of the previous level (pending points, hint cool-down, end flag, turn inputs)
    // reaches this one; the selection state that chose it is kept.
    context_.ResetLevel();
    CubeManager = Find("Scripts");
    RateWH = static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
    ScaleRateX = static_cast<float>(Screen::width) / 1080.0f;
    AlertFont.color = Vector4(1.0f, 0.0f, 0.0f, 0.85f);
    AlertFont.fontSize = static_cast<int>(ScaleRateX * 48.0f);
    context_.ads.closeBanner = true;

    if (context_.selection.continueSaved) {
        CurrentScore = Prefs::GetInt("RPScore");
        context_.play.resumedTime = Prefs::GetFloat("RPRunTime");
        context_.selection.level = Prefs::GetInt("RPLevel");
        SelThemes = context_.selection.theme = Prefs::GetInt("RPThemes");
        SelMode = context_.selection.mode = Prefs::GetInt("RPMode");
        // A game saved before the shuffle existed had no chance to use one: it gets them all.
        context_.play.shufflesLeft = Prefs::HasKey("RPShuffle")
                                         ? std::clamp(Prefs::GetInt("RPShuffle"), 0, LevelPlay::kShufflesPerLevel)
                                         : LevelPlay::kShufflesPerLevel;
    } else {
        CurrentScore = 0;
        context_.play.resumedTime = 0.0f;
        SelThemes = context_.selection.theme;
        SelMode = context_.selection.mode;
    }
    SelLevel = context_.selection.level;
    Log::Info("play", "level " + std::to_string(SelLevel) + " starts");

    InitCam();
    InitFinalDialog();
    InitGuiPanel();
    context_.orbitCamera.closestDistance = 19.0f;
    context_.orbitCamera.tiltInput = 0.0f;
    ReadRecord(SelThemes, SelLevel);
    context_.play.alertText.clear();
    ReadSetting();
    context_.play.overlapCheckOff = false;
    context_.play.overlapCheckOn = false;
    GameOverType = 0;
    CheckTouchTime1 = 3.0f;
    CheckedProgressFlag = false;
    ShowUI_OneTime();
    SetButtonHintStatus(context_.play.hintsLeft);
    SetButtonSoundStatus();

    if (context_.selection.continueSaved) {
        context_.selection.continueSaved = false;
        RunStep = 1002;
    } else {
        context_.play.hintsLeft = 5;
        context_.play.shufflesLeft = LevelPlay::kShufflesPerLevel;
        RunStep = 1001;
    }
    SetButtonShuffleStatus(context_.play.shufflesLeft);
    StepCount = 0.3f;
}

void PlayScript::Update() {
    const float dt = Time::deltaTime;
    CheckPlaySound();
    ZoomUpdate(dt);
    KeepClearedLevel();

    if (GameOverType == 0 && StartRunFlag && Board::FinalFlag) {
        GameOverType = 1;
        if (context_.play.pendingPoints > 0) {
            CurrentScore += context_.play.pendingPoints;
            context_.play.pendingPoints = 0;
        }
        RunStep = 10000;
        return;
    }

    // The shown score counts up by at most 10 per frame.
    const int moved = context_.play.pendingPoints > 10 ? 10 : std::max(context_.play.pendingPoints, 0);
    context_.play.pendingPoints -= moved;
    CurrentScore += moved;

    for (float* timer : {&KeyBusyTime, &BusyTime, &StepCount})
        if (*timer >= 0.0f) *timer -= dt;
    UpdateStepMachine();
}

void PlayScript::UpdateStepMachine() {
    const bool elapsed = StepCount <= 0.0f;
    switch (RunStep) {
        case 1001:
            if (Board* board = Board::Of(CubeManager.Get()))
                board->StartLevel(ThemeOfNumber(SelThemes), SelLevel, SelMode);
            GameOverType = 0;
            RunStep = 1010;
            StepCount = 1.1f;
            return;
        case 1002:
            if (Board* board = Board::Of(CubeManager.Get()))
                board->ContinueSavedGame(ThemeOfNumber(SelThemes), SelLevel, SelMode);
            GameOverType = 0;
            if (Board::ContinueAfreshFlag) {
                StartAfresh();
                return;
            }
            RunStep = 1100;
            StepCount = 1.0f;
            return;
        case 1010:
            if (!elapsed) return;
            context_.play.sounds.Request(Sound::Start);
            RunStep = 1011;
            StepCount = 0.2f;
            return;
        case 1011:
            if (!elapsed) return;
            RunStep = 1012;
            StepCount = 1.3f;
            return;
        case 1012:
            if (!elapsed) return;
            BusyTime = 0.1f;
            CheckTouchTime1 = -1.0f;  // pinch zoom allowed at once
            context_.orbitCamera.turnInput = 0.0f;
            RunStep = 1100;
            StepCount = 7.0f;
            return;
        case 1100:
            if (!Board::StartRunFlag && !elapsed) return;
            Log::Info("play", "level " + std::to_string(SelLevel) + ": the cards are in place, play begins");
            StartRunFlag = true;
            context_.play.overlapCheckOn = true;
            RunStep = 1101;
            StepCount = -1.0f;
            return;
        case 10000:
            context_.ads.reloadBanner = true;
            GameOverType = 1;
            RunStep = 10001;
            StepCount = 0.5f;
            return;
        case 10001:
            if (!elapsed) return;
            WriteRecordOnce();
            ReadRecord(SelThemes, SelLevel);
            context_.play.sounds.Request(Sound::Completed);
            GameOverType = 2;
            ShowFinalDialog();
            StartRunFlag = true;
            CreateExpFinal();
            RunStep = 10002;
            StepCount = -1.0f;
            return;
        default:
            return;  // 1101 and 10002 wait for the end detection or a button
    }
}

void PlayScript::OnGUI() {
    // The skin only styles the immediate-mode labels; the alert line carries its own style.
    if (!StartRunFlag) StartRunTime = Time::realtimeSinceStartup;
    if (StartRunFlag && BusyTime <= 0.0f) {
        CheckKeyboard();
        Checkray();
        CheckMouse();
        CheckTouch();
    }
    if (GameOverType == 1) ShowUI_OneTime();
    ShowUI();
    SetButtonHintStatus(context_.play.hintsLeft);
    SetButtonShuffleStatus(context_.play.shufflesLeft);
    GUI::Label(Rect{static_cast<float>(Screen::width) * 0.25f, 100.0f, 200.0f, 100.0f}, context_.play.alertText,
               AlertFont);
}

void PlayScript::OnApplicationPause(bool /*paused*/) {
    KeepClearedLevel();
    if (CheckedProgressFlag || !StartRunFlag) return;
    if (GameOverType == 0 && !LevelCleared()) {
        Log::Debug("play", "Pause: saving the game in progress");
        SaveProgress();
    } else {
        Log::Debug("play", "Pause: level over, clearing the saved game");
        ClearProgress();
    }
}

// ---- sounds ----

const AudioClip* PlayScript::ClipOf(Sound sound, float& volume) const {
    const auto pick = [&volume](const std::shared_ptr<AudioClip>& clip, float clipVolume) {
        volume = clipVolume;
        return clip.get();
    };
    switch (sound) {
        case Sound::Paired:
            return pick(AudioPaired, 0.15f);
        case Sound::Combo:
            return pick(AudioGood, 0.4f);
        case Sound::Bonus:
            return pick(AudioBonus, 0.4f);
        case Sound::Hint:
            return pick(AudioHint, 0.5f);
        case Sound::Reshuffle:
            return pick(AudioReshuffle, 0.5f);
        case Sound::GroupChange:
            return pick(AudioChange, 0.4f);
        case Sound::Start:
            return pick(AudioStart, 0.7f);
        case Sound::Completed:
            return pick(AudioCompleted, 0.7f);
    }
    return nullptr;
}

void PlayScript::CheckPlaySound() {
    // With sound off only the latest request waits, and plays once sound is back on: unmuting
    // gives one sound, not a burst of everything asked for meanwhile.
    SoundQueue& sounds = context_.play.sounds;
    if (!context_.settings.soundOn) {
        sounds.KeepLatest();
        return;
    }
    for (const Sound sound : sounds.TakeAll()) {
        float volume = 0.0f;
        if (const AudioClip* clip = ClipOf(sound, volume)) audio_.PlayOneShot(clip, volume);
    }
}

// ---- records and setting ----

void PlayScript::ReadRecord(int theme, int level) {
    RecordScore = static_cast<float>(Prefs::GetInt(RecordKey("RecordScore", theme, level)));
}

void PlayScript::WriteRecord(int theme, int level, int score) {
    if (score < 5) return;
    // A level number from a damaged saved game names no level: it earns nothing.
    if (theme < 0 || theme > 1 || level < 0 || level >= MaxLevelOf(context_.progress, theme)) {
        Log::Warning("play", "no record for theme " + std::to_string(theme) + " level " + std::to_string(level));
        return;
    }
    const std::string scoreKey = RecordKey("RecordScore", theme, level);
    const int best = Prefs::GetInt(scoreKey);
    if (best < 5 || score > best) {
        Prefs::SetInt(scoreKey, score);
        RecordScore = static_cast<float>(score);
    }
    const std::string countKey = RecordKey("RecordCount", theme, level);
    const int count = Prefs::GetInt(countKey);
    if (count < kRecordCountMax) Prefs::SetInt(countKey, count + 1);
    // The unlock only goes up. It is compared with the stored value, not the in-memory copy,
    // which holds the theme's value only after a level grid has read it (not on continue,
    // --level or another theme).
    const std::string runMaxKey = "RecordRunMax" + std::to_string(theme);
    const int unlocked = Prefs::GetInt(runMaxKey);
    if (unlocked < level + 1) Prefs::SetInt(runMaxKey, level + 1);
    context_.progress.recordRunMax = std::max(unlocked, level + 1);
}

bool PlayScript::LevelCleared() const {
    return StartRunFlag && Board::CardDefAmounts > 0 && Board::CardAmounts <= 0;
}

// The record and unlock of a cleared level go to the store as soon as its last card is gone,
// so that leaving during the end sequence (exit, pause, closing the program) keeps them.
void PlayScript::KeepClearedLevel() {
    if (GameOverType != 0 || LevelCleared()) WriteRecordOnce();
}

// Every point of the level counts, shown or still pending. The best text keeps the record as
// it stood before the level ended until the final step reads it back.
void PlayScript::WriteRecordOnce() {
    if (recordWritten_) return;
    recordWritten_ = true;
    const float shownRecord = RecordScore;
    WriteRecord(SelThemes, SelLevel, CurrentScore + std::max(context_.play.pendingPoints, 0));
    RecordScore = shownRecord;
}

// The saved game could not be rebuilt and the board built its level as a new one: no score,
// time or hints are carried over, the broken saved game is dropped, and the start runs as for
// a new level.
void PlayScript::StartAfresh() {
    CurrentScore = 0;
    context_.play.resumedTime = 0.0f;
    context_.play.hintsLeft = 5;
    context_.play.shufflesLeft = LevelPlay::kShufflesPerLevel;
    SetButtonHintStatus(context_.play.hintsLeft);
    SetButtonShuffleStatus(context_.play.shufflesLeft);
    Prefs::SetInt("RPCount", 0);
    RunStep = 1010;
    StepCount = 1.1f;
}

void PlayScript::ReadSetting() {
    context_.settings.soundOn = Prefs::GetInt("SelSound") != 1;
}

void PlayScript::WriteSetting() {
    Prefs::SetInt("SelSound", context_.settings.soundOn ? 2 : 1);
}

// ---- final dialog and HUD texts ----

void PlayScript::InitFinalDialog() {
    const bool last = SelLevel >= MaxLevelOf(context_.progress, SelThemes) - 1;
    GameObject* hidden = Find(last ? "Panel/FinalPanel0" : "Panel/FinalPanel1");
    if (hidden != nullptr) hidden->SetActive(false);
    const std::string used = last ? "Panel/FinalPanel1" : "Panel/FinalPanel0";
    FinalDialogObject = Find(used);
    if (GameObject* text = Find(used + "/Canvas/TextFinal")) {
        ObjTextFinal = text->GetComponent<Text>();
        if (Text* t = ObjTextFinal.Get()) t->text.clear();
    }
    if (GameObject* dialog = FinalDialogObject.Get()) dialog->SetActive(false);
}

void PlayScript::ShowFinalDialog() {
    GameObject* dialog = FinalDialogObject.Get();
    if (dialog == nullptr) return;
    dialog->SetActive(true);
    dialog->GetTransform().SetLocalPosition(Vector3(0.0f));
    if (Text* t = ObjTextFinal.Get()) t->text = std::to_string(CurrentScore);
}

void PlayScript::ShowUI() {
    if (GameOverType == 0) {
        const float t = Time::realtimeSinceStartup - StartRunTime + context_.play.resumedTime;
        if (t < kClockStop) CurrentRunTime = t;
    }
    if (Text* tiles = ObjTextTiles.Get()) tiles->text = "Card:" + std::to_string(Board::CardAmounts);
    if (Text* score = ObjTextScore.Get()) score->text = "Score:" + std::to_string(CurrentScore);
}

void PlayScript::ShowUI_OneTime() {
    const std::string mode = SelMode == 0 ? "Matching" : "Pyramid";
    if (Text* level = ObjTextLevel.Get()) {
        if (SelThemes == 1)
            level->text = "A:" + std::to_string(SelLevel + 1) + " " + mode;
        else if (SelThemes == 0)
            level->text = "C:" + std::to_string(SelLevel + 1) + " " + mode;
    }
    if (Text* best = ObjTextBest.Get())
        best->text = RecordScore >= 5.0f ? "Best:" + std::to_string(static_cast<int>(RecordScore)) : "Best:";
}

// Out of shuffles the greyed face shows; it takes no taps.
void PlayScript::SetButtonShuffleStatus(int shuffles) {
    if (GameObject* none = ObjButtonShuffle0.Get()) none->SetActive(shuffles <= 0);
    if (GameObject* some = ObjButtonShuffle1.Get()) some->SetActive(shuffles > 0);
    if (Text* t = ObjTextShuffle.Get()) t->text = shuffles <= 0 ? std::string() : std::to_string(shuffles);
}

void PlayScript::SetButtonHintStatus(int hints) {
    GameObject* none = ObjButtonHint0.Get();
    GameObject* some = ObjButtonHint1.Get();
    if (none != nullptr) none->SetActive(hints == 0);
    if (some != nullptr) some->SetActive(hints != 0);
    if (Text* t = ObjTextHint.Get()) t->text = hints == 0 ? std::string() : std::to_string(hints);
}

void PlayScript::SetButtonSoundStatus() {
    if (GameObject* on = ObjButtonSoundOn.Get()) on->SetActive(context_.settings.soundOn);
    if (GameObject* off = ObjButtonSoundOff.Get()) off->SetActive(!context_.settings.soundOn);
}

// ---- buttons ----

void PlayScript::LoadPlayScene() const {
    LoadScene(SelThemes == 0 ? "MainGame1" : "MainGame");
}

void PlayScript::OnButtonHint() {
    if (!StartRunFlag || GameOverType >= 1 || KeyBusyTime > 0.0f || Board::ShowHintTime > 0.0f) return;
    CheckRayTime = 0.25f;
    KeyBusyTime = 1.5f;
    if (Board* board = Board::Of(CubeManager.Get()); board != nullptr && context_.play.hintsLeft != 0)
        board->ShowHint();
}

// The board cancels the selection and the hint, deals the faces of the cubes in play again,
// uses up one shuffle and asks for the reshuffle sound.
void PlayScript::OnButtonShuffle() {
    if (!StartRunFlag || GameOverType >= 1 || KeyBusyTime > 0.0f) return;
    CheckRayTime = 0.25f;
    KeyBusyTime = 1.5f;
    if (Board* board = Board::Of(CubeManager.Get()); board != nullptr && context_.play.shufflesLeft > 0)
        board->Shuffle();
}

void PlayScript::OnButtonSoundOn() {
    if (GameOverType >= 1) return;
    CheckRayTime = 0.25f;
    if (KeyBusyTime > 0.0f) return;
    KeyBusyTime = 0.2f;
    context_.settings.soundOn = false;
    WriteSetting();
    SetButtonSoundStatus();
}

void PlayScript::OnButtonSoundOff() {
    if (GameOverType >= 1) return;
    CheckRayTime = 0.25f;
    if (KeyBusyTime > 0.0f) return;
    KeyBusyTime = 0.2f;
    context_.settings.soundOn = true;
    WriteSetting();
    SetButtonSoundStatus();
}

void PlayScript::OnButtonNext() {
    KeepClearedLevel();
    SelLevel += 1;
    if (SelLevel >= MaxLevelOf(context_.progress, SelThemes)) SelLevel = 0;
    context_.selection.level = SelLevel;
    KeyBusyTime = 0.5f;
    LoadPlayScene();
    KeyBusyTime = 0.75f;
}

void PlayScript::OnButtonAgain() {
    CheckRayTime = 0.25f;
    if (KeyBusyTime > 0.0f) return;
    KeepClearedLevel();
    KeyBusyTime = 0.5f;
    LoadPlayScene();
    KeyBusyTime = 0.75f;
}

void PlayScript::OnButtonExit() {
    if (KeyBusyTime > 0.0f) return;
    KeyBusyTime = 0.5f;
    KeepClearedLevel();
    const bool removedSome = Board::CardDefAmounts > 0 && Board::CardAmounts != Board::CardDefAmounts;
    // A level whose last card has gone is over, even before its final dialog shows.
    if (GameOverType == 0 && removedSome && !LevelCleared()) {
        SaveProgress();
        context_.ads.reloadBanner = true;
        LoadScene("Menu");
        return;
    }
    context_.ads.reloadBanner = true;
    context_.selection.continueSaved = false;
    ClearProgress();
    LoadScene("LevelChallenge");
    KeyBusyTime = 0.75f;
}
