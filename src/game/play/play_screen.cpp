// Scene start, the frame step with its step machine, sounds, records, the final dialog, buttons
// and pause handling.

#include "game/play/play_screen.h"

#include <algorithm>

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/store/prefs_store.h"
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

void PlayScreen::OnStart() {
    // Nothing of the previous level (pending points, hint cool-down, end flag, turn inputs)
    // reaches this one; the selection state that chose it is kept.
    context_.ResetLevel();
    boardObject = Find("Scripts");
    RateWH = static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
    ScaleRateX = static_cast<float>(Screen::width) / 1080.0f;
    AlertFont.color = Vector4(1.0f, 0.0f, 0.0f, 0.85f);
    AlertFont.fontSize = static_cast<int>(ScaleRateX * 48.0f);
    context_.ads.closeBanner = true;

    if (context_.selection.continueSaved) {
        CurrentScore = PrefsStore::GetInt("RPScore");
        context_.play.resumedTime = PrefsStore::GetFloat("RPRunTime");
        context_.selection.level = PrefsStore::GetInt("RPLevel");
        selectedTheme = context_.selection.theme = PrefsStore::GetInt("RPThemes");
        selectedMode = context_.selection.mode = PrefsStore::GetInt("RPMode");
        // A game saved before the shuffle existed had no chance to use one: it gets them all.
        context_.play.shufflesLeft = PrefsStore::Contains("RPShuffle")
                                         ? std::clamp(PrefsStore::GetInt("RPShuffle"), 0, LevelPlay::kShufflesPerLevel)
                                         : LevelPlay::kShufflesPerLevel;
    } else {
        CurrentScore = 0;
        context_.play.resumedTime = 0.0f;
        selectedTheme = context_.selection.theme;
        selectedMode = context_.selection.mode;
    }
    selectedLevel = context_.selection.level;
    Log::Info("play", "level " + std::to_string(selectedLevel) + " starts");

    InitCamera();
    InitFinalDialog();
    InitGuiPanel();
    context_.orbitCamera.closestDistance = 19.0f;
    context_.orbitCamera.tiltInput = 0.0f;
    ReadRecord(selectedTheme, selectedLevel);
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
        step = 1002;
    } else {
        context_.play.hintsLeft = 5;
        context_.play.shufflesLeft = LevelPlay::kShufflesPerLevel;
        step = 1001;
    }
    SetButtonShuffleStatus(context_.play.shufflesLeft);
    stepDelay = 0.3f;
}

void PlayScreen::OnUpdate() {
    const float dt = FrameClock::frameTime;
    CheckPlaySound();
    ZoomUpdate(dt);
    KeepClearedLevel();

    if (GameOverType == 0 && StartRunFlag && Board::FinalFlag) {
        GameOverType = 1;
        if (context_.play.pendingPoints > 0) {
            CurrentScore += context_.play.pendingPoints;
            context_.play.pendingPoints = 0;
        }
        step = 10000;
        return;
    }

    // The shown score counts up by at most 10 per frame.
    const int moved = context_.play.pendingPoints > 10 ? 10 : std::max(context_.play.pendingPoints, 0);
    context_.play.pendingPoints -= moved;
    CurrentScore += moved;

    for (float* timer : {&KeyBusyTime, &BusyTime, &stepDelay})
        if (*timer >= 0.0f) *timer -= dt;
    UpdateStepMachine();
}

void PlayScreen::UpdateStepMachine() {
    const bool elapsed = stepDelay <= 0.0f;
    switch (step) {
        case 1001:
            if (Board* board = Board::Of(boardObject.Get()))
                board->StartLevel(ThemeOfNumber(selectedTheme), selectedLevel, selectedMode);
            GameOverType = 0;
            step = 1010;
            stepDelay = 1.1f;
            return;
        case 1002:
            if (Board* board = Board::Of(boardObject.Get()))
                board->ContinueSavedGame(ThemeOfNumber(selectedTheme), selectedLevel, selectedMode);
            GameOverType = 0;
            if (Board::ContinueAfreshFlag) {
                StartAfresh();
                return;
            }
            step = 1100;
            stepDelay = 1.0f;
            return;
        case 1010:
            if (!elapsed) return;
            context_.play.sounds.Request(Sound::Start);
            step = 1011;
            stepDelay = 0.2f;
            return;
        case 1011:
            if (!elapsed) return;
            step = 1012;
            stepDelay = 1.3f;
            return;
        case 1012:
            if (!elapsed) return;
            BusyTime = 0.1f;
            CheckTouchTime1 = -1.0f;  // pinch zoom allowed at once
            context_.orbitCamera.turnInput = 0.0f;
            step = 1100;
            stepDelay = 7.0f;
            return;
        case 1100:
            if (!Board::StartRunFlag && !elapsed) return;
            Log::Info("play", "level " + std::to_string(selectedLevel) + ": the cards are in place, play begins");
            StartRunFlag = true;
            context_.play.overlapCheckOn = true;
            step = 1101;
            stepDelay = -1.0f;
            return;
        case 10000:
            context_.ads.reloadBanner = true;
            GameOverType = 1;
            step = 10001;
            stepDelay = 0.5f;
            return;
        case 10001:
            if (!elapsed) return;
            WriteRecordOnce();
            ReadRecord(selectedTheme, selectedLevel);
            context_.play.sounds.Request(Sound::Completed);
            GameOverType = 2;
            ShowFinalDialog();
            StartRunFlag = true;
            CreateExpFinal();
            step = 10002;
            stepDelay = -1.0f;
            return;
        default:
            return;  // 1101 and 10002 wait for the end detection or a button
    }
}

void PlayScreen::OnDrawGui() {
    // The skin only styles the immediate-mode labels; the alert line carries its own style.
    if (!StartRunFlag) StartRunTime = FrameClock::realTime;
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
    Gui::Label(Rect{static_cast<float>(Screen::width) * 0.25f, 100.0f, 200.0f, 100.0f}, context_.play.alertText,
               AlertFont);
}

void PlayScreen::OnPause(bool /*paused*/) {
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

const AudioClip* PlayScreen::ClipOf(Sound sound, float& volume) const {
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

void PlayScreen::CheckPlaySound() {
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

void PlayScreen::ReadRecord(int theme, int level) {
    RecordScore = static_cast<float>(PrefsStore::GetInt(RecordKey("RecordScore", theme, level)));
}

void PlayScreen::WriteRecord(int theme, int level, int score) {
    if (score < 5) return;
    // A level number from a damaged saved game names no level: it earns nothing.
    if (theme < 0 || theme > 1 || level < 0 || level >= MaxLevelOf(context_.progress, theme)) {
        Log::Warning("play", "no record for theme " + std::to_string(theme) + " level " + std::to_string(level));
        return;
    }
    const std::string scoreKey = RecordKey("RecordScore", theme, level);
    const int best = PrefsStore::GetInt(scoreKey);
    if (best < 5 || score > best) {
        PrefsStore::SetInt(scoreKey, score);
        RecordScore = static_cast<float>(score);
    }
    const std::string countKey = RecordKey("RecordCount", theme, level);
    const int count = PrefsStore::GetInt(countKey);
    if (count < kRecordCountMax) PrefsStore::SetInt(countKey, count + 1);
    // The unlock only goes up. It is compared with the stored value, not the in-memory copy,
    // which holds the theme's value only after a level grid has read it (not on continue,
    // --level or another theme).
    const std::string runMaxKey = "RecordRunMax" + std::to_string(theme);
    const int unlocked = PrefsStore::GetInt(runMaxKey);
    if (unlocked < level + 1) PrefsStore::SetInt(runMaxKey, level + 1);
    context_.progress.recordRunMax = std::max(unlocked, level + 1);
}

bool PlayScreen::LevelCleared() const {
    return StartRunFlag && Board::CardDefAmounts > 0 && Board::CardAmounts <= 0;
}

// The record and unlock of a cleared level go to the store as soon as its last card is gone,
// so that leaving during the end sequence (exit, pause, closing the program) keeps them.
void PlayScreen::KeepClearedLevel() {
    if (GameOverType != 0 || LevelCleared()) WriteRecordOnce();
}

// Every point of the level counts, shown or still pending. The best text keeps the record as
// it stood before the level ended until the final step reads it back.
void PlayScreen::WriteRecordOnce() {
    if (recordWritten_) return;
    recordWritten_ = true;
    const float shownRecord = RecordScore;
    WriteRecord(selectedTheme, selectedLevel, CurrentScore + std::max(context_.play.pendingPoints, 0));
    RecordScore = shownRecord;
}

// The saved game could not be rebuilt and the board built its level as a new one: no score,
// time or hints are carried over, the broken saved game is dropped, and the start runs as for
// a new level.
void PlayScreen::StartAfresh() {
    CurrentScore = 0;
    context_.play.resumedTime = 0.0f;
    context_.play.hintsLeft = 5;
    context_.play.shufflesLeft = LevelPlay::kShufflesPerLevel;
    SetButtonHintStatus(context_.play.hintsLeft);
    SetButtonShuffleStatus(context_.play.shufflesLeft);
    PrefsStore::SetInt("RPCount", 0);
    step = 1010;
    stepDelay = 1.1f;
}

void PlayScreen::ReadSetting() {
    context_.settings.soundOn = PrefsStore::GetInt("SelSound") != 1;
}

void PlayScreen::WriteSetting() {
    PrefsStore::SetInt("SelSound", context_.settings.soundOn ? 2 : 1);
}

// ---- final dialog and HUD texts ----

void PlayScreen::InitFinalDialog() {
    const bool last = selectedLevel >= MaxLevelOf(context_.progress, selectedTheme) - 1;
    Node* hidden = Find(last ? "Panel/FinalPanel0" : "Panel/FinalPanel1");
    if (hidden != nullptr) hidden->SetActive(false);
    const std::string used = last ? "Panel/FinalPanel1" : "Panel/FinalPanel0";
    FinalDialogObject = Find(used);
    if (Node* text = Find(used + "/Canvas/TextFinal")) {
        ObjTextFinal = text->GetPart<Text>();
        if (Text* t = ObjTextFinal.Get()) t->text.clear();
    }
    if (Node* dialog = FinalDialogObject.Get()) dialog->SetActive(false);
}

void PlayScreen::ShowFinalDialog() {
    Node* dialog = FinalDialogObject.Get();
    if (dialog == nullptr) return;
    dialog->SetActive(true);
    dialog->GetTransform().SetLocalPosition(Vector3(0.0f));
    if (Text* t = ObjTextFinal.Get()) t->text = std::to_string(CurrentScore);
}

void PlayScreen::ShowUI() {
    if (GameOverType == 0) {
        const float t = FrameClock::realTime - StartRunTime + context_.play.resumedTime;
        if (t < kClockStop) CurrentRunTime = t;
    }
    if (Text* tiles = ObjTextTiles.Get()) tiles->text = "Card:" + std::to_string(Board::CardAmounts);
    if (Text* score = ObjTextScore.Get()) score->text = "Score:" + std::to_string(CurrentScore);
}

void PlayScreen::ShowUI_OneTime() {
    const std::string mode = selectedMode == 0 ? "Matching" : "Pyramid";
    if (Text* level = ObjTextLevel.Get()) {
        if (selectedTheme == 1)
            level->text = "A:" + std::to_string(selectedLevel + 1) + " " + mode;
        else if (selectedTheme == 0)
            level->text = "C:" + std::to_string(selectedLevel + 1) + " " + mode;
    }
    if (Text* best = ObjTextBest.Get())
        best->text = RecordScore >= 5.0f ? "Best:" + std::to_string(static_cast<int>(RecordScore)) : "Best:";
}

// Out of shuffles the greyed face shows; it takes no taps.
void PlayScreen::SetButtonShuffleStatus(int shuffles) {
    if (Node* none = ObjButtonShuffle0.Get()) none->SetActive(shuffles <= 0);
    if (Node* some = ObjButtonShuffle1.Get()) some->SetActive(shuffles > 0);
    if (Text* t = ObjTextShuffle.Get()) t->text = shuffles <= 0 ? std::string() : std::to_string(shuffles);
}

void PlayScreen::SetButtonHintStatus(int hints) {
    Node* none = ObjButtonHint0.Get();
    Node* some = ObjButtonHint1.Get();
    if (none != nullptr) none->SetActive(hints == 0);
    if (some != nullptr) some->SetActive(hints != 0);
    if (Text* t = ObjTextHint.Get()) t->text = hints == 0 ? std::string() : std::to_string(hints);
}

void PlayScreen::SetButtonSoundStatus() {
    if (Node* on = ObjButtonSoundOn.Get()) on->SetActive(context_.settings.soundOn);
    if (Node* off = ObjButtonSoundOff.Get()) off->SetActive(!context_.settings.soundOn);
}

// ---- buttons ----

void PlayScreen::LoadPlayScene() const {
    LoadScene(selectedTheme == 0 ? "MainGame1" : "MainGame");
}

void PlayScreen::OnButtonHint() {
    if (!StartRunFlag || GameOverType >= 1 || KeyBusyTime > 0.0f || Board::ShowHintTime > 0.0f) return;
    CheckRayTime = 0.25f;
    KeyBusyTime = 1.5f;
    if (Board* board = Board::Of(boardObject.Get()); board != nullptr && context_.play.hintsLeft != 0)
        board->ShowHint();
}

// The board cancels the selection and the hint, deals the faces of the cubes in play again,
// uses up one shuffle and asks for the reshuffle sound.
void PlayScreen::OnButtonShuffle() {
    if (!StartRunFlag || GameOverType >= 1 || KeyBusyTime > 0.0f) return;
    CheckRayTime = 0.25f;
    KeyBusyTime = 1.5f;
    if (Board* board = Board::Of(boardObject.Get()); board != nullptr && context_.play.shufflesLeft > 0)
        board->Shuffle();
}

void PlayScreen::OnButtonSoundOn() {
    if (GameOverType >= 1) return;
    CheckRayTime = 0.25f;
    if (KeyBusyTime > 0.0f) return;
    KeyBusyTime = 0.2f;
    context_.settings.soundOn = false;
    WriteSetting();
    SetButtonSoundStatus();
}

void PlayScreen::OnButtonSoundOff() {
    if (GameOverType >= 1) return;
    CheckRayTime = 0.25f;
    if (KeyBusyTime > 0.0f) return;
    KeyBusyTime = 0.2f;
    context_.settings.soundOn = true;
    WriteSetting();
    SetButtonSoundStatus();
}

void PlayScreen::OnButtonNext() {
    KeepClearedLevel();
    selectedLevel += 1;
    if (selectedLevel >= MaxLevelOf(context_.progress, selectedTheme)) selectedLevel = 0;
    context_.selection.level = selectedLevel;
    KeyBusyTime = 0.5f;
    LoadPlayScene();
    KeyBusyTime = 0.75f;
}

void PlayScreen::OnButtonAgain() {
    CheckRayTime = 0.25f;
    if (KeyBusyTime > 0.0f) return;
    KeepClearedLevel();
    KeyBusyTime = 0.5f;
    LoadPlayScene();
    KeyBusyTime = 0.75f;
}

void PlayScreen::OnButtonExit() {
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
