// PlayScreen: scene start, the frame step and the level's start and end steps, sounds, records,
// the final dialog and buttons. Input is in play_screen_input.cpp, the HUD look-up in
// play_screen_hud.cpp, the saved game in play_screen_progress.cpp.
//
// Index
//   start and steps            Start, Update, the start and end steps, the Gui pass, pause
//   sounds                     the clip and volume of each requested sound
//   records and setting        best score, clear count, unlock, and the sound setting
//   final dialog and HUD texts
//   buttons

#include "game/play/play_screen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/haptics/haptics.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_extent.h"
#include "engine/ui/ui_events.h"
#include "game/board/board.h"
#include "game/board/saved_game_check.h"
#include "game/rules/saturating_add.h"

using namespace engine;

namespace {
constexpr int kRecordCountMax = 999999;
constexpr float kClockStop = 6000.0f;
// The message line's font, layout units: the scene fits it between these.
constexpr int kMessageFont = 36;
constexpr int kSmallestMessageFont = 16;

// Steps of the level's start and end. A new level is dealt, a saved one rebuilt; both wait for
// the fly-in, then play runs until the board reports its last card gone.
enum LevelStep : int {
    kStepDeal = 1001,
    kStepRebuildSaved = 1002,
    kStepStartSound = 1010,
    kStepSettle = 1011,
    kStepFreeInput = 1012,
    kStepAwaitFlyIn = 1100,
    kStepPlaying = 1101,
    kStepLevelOver = 10000,
    kStepShowFinal = 10001,
    kStepFinalShown = 10002,
};

// Levels of a theme; a saved theme out of range reads as the challenge theme's count.
int LevelCountOf(const Progress& progress, int theme) {
    const auto& counts = progress.levelCounts;
    return theme >= 0 && theme < static_cast<int>(counts.size()) ? counts[static_cast<size_t>(theme)] : counts[0];
}

std::string RecordKey(const char* what, int theme, int level) {
    return std::string(what) + std::to_string(theme) + "_" + std::to_string(level);
}

// Play time as the final dialog shows it: "Time 4:07".
std::string PlayTimeText(float seconds) {
    const int whole = std::max(0, static_cast<int>(seconds));
    const int s = whole % 60;
    return "Time " + std::to_string(whole / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}
}  // namespace

// ---- start and steps ----

const BoardState& PlayScreen::BoardNow() const {
    static const BoardState kNoBoard{};
    const Board* board = Board::Of(boardHolder.Get());
    return board != nullptr ? board->State() : kNoBoard;
}

void PlayScreen::OnStart() {
    // Nothing of the previous level (pending points, hint cool-down, end flag, turn inputs)
    // reaches this one; the selection state that chose it is kept.
    context_.ResetLevel();
    boardHolder = Find("Scripts");
    context_.ads.closeBanner = true;
    context_.play.alertText.clear();

    ReadLevelChoice();

    FindCamera();
    FindFinalDialog();
    FindHud();
    context_.orbitCamera.zoom = 1.0f;
    context_.orbitCamera.tiltInput = 0.0f;
    ReadBestScore(selectedTheme, selectedLevel);
    ReadSoundSetting();
    ReadVibrationSetting();
    context_.play.overlapCheckOff = false;
    context_.play.overlapCheckOn = false;
    endStage = 0;
    pinchLockTime = 3.0f;
    ownsSavedGame = false;
    leavingLevel = false;
    ShowLevelAndBest();
    ShowHintButton(context_.play.hintsLeft);
    ShowSoundButton();
    ShowVibrationButton();
    if (Node* dialog = restartDialog.Get()) dialog->SetActive(false);

    if (context_.selection.continueSaved) {
        context_.selection.continueSaved = false;
        ownsSavedGame = true;
        step = kStepRebuildSaved;
    } else {
        context_.play.hintsLeft = LevelPlay::kHintsPerLevel;
        context_.play.shufflesLeft = LevelPlay::kShufflesPerLevel;
        step = kStepDeal;
    }
    ShowShuffleButton(context_.play.shufflesLeft);
    stepDelay = 0.3f;
}

// Theme, mode and level come from the saved game when continuing it, else from the menus.
void PlayScreen::ReadLevelChoice() {
    if (context_.selection.continueSaved) {
        // The menu and the command line check the saved game before they come here; this is
        // the last guard: a game of no known level is dropped, and a new one of the selection
        // starts, so nothing is ever credited to a level that was not played.
        if (const std::string problem = SavedGameProblem(context_.progress); !problem.empty()) {
            Log::Warning("save", "saved game dropped: " + problem);
            context_.play.alertText += "\nSaved game dropped";  // why, in the log: the line is short
            DropSavedGame();
            context_.selection.continueSaved = false;
        }
    }
    if (context_.selection.continueSaved) {
        shownScore = PrefsStore::GetInt("RPScore");
        const float savedTime = PrefsStore::GetFloat("RPRunTime");
        context_.play.resumedTime = std::isfinite(savedTime) ? std::clamp(savedTime, 0.0f, kClockStop) : 0.0f;
        context_.selection.level = PrefsStore::GetInt("RPLevel");
        selectedTheme = context_.selection.theme = PrefsStore::GetInt("RPThemes");
        selectedMode = context_.selection.mode = PrefsStore::GetInt("RPMode");
        // A game saved before the shuffle existed had no chance to use one: it gets them all.
        context_.play.shufflesLeft = PrefsStore::Contains("RPShuffle")
                                         ? std::clamp(PrefsStore::GetInt("RPShuffle"), 0, LevelPlay::kShufflesPerLevel)
                                         : LevelPlay::kShufflesPerLevel;
    } else {
        shownScore = 0;
        context_.play.resumedTime = 0.0f;
        selectedTheme = context_.selection.theme;
        selectedMode = context_.selection.mode;
    }
    selectedLevel = context_.selection.level;
    Log::Info("play", "level " + std::to_string(selectedLevel) + " starts");
}

void PlayScreen::OnUpdate() {
    const float dt = FrameClock::frameTime;
    PlayRequestedSounds();
    Vibrate();
    CheckUndoKeys();
    if (playStarted && inputLockTime <= 0.0f && !UiEvents::ModalOpen()) CheckZoomSteps();
    KeepClearedLevel();

    if (endStage == 0 && playStarted && BoardNow().cleared) {
        endStage = 1;
        if (context_.play.pendingPoints > 0) {
            shownScore = SaturatingAdd(shownScore, context_.play.pendingPoints);
            context_.play.pendingPoints = 0;
        }
        step = kStepLevelOver;
        return;
    }

    // Points an undo took back leave the shown score at once; new ones count up by at most 10
    // per frame.
    if (context_.play.pendingPoints < 0) {
        shownScore = std::max(0, shownScore + context_.play.pendingPoints);
        context_.play.pendingPoints = 0;
    }
    const int moved = context_.play.pendingPoints > 10 ? 10 : std::max(context_.play.pendingPoints, 0);
    context_.play.pendingPoints -= moved;
    shownScore = SaturatingAdd(shownScore, moved);

    for (float* timer : {&buttonLockTime, &inputLockTime, &stepDelay})
        if (*timer >= 0.0f) *timer -= dt;
    UpdateStepMachine();
}

void PlayScreen::UpdateStepMachine() {
    const bool elapsed = stepDelay <= 0.0f;
    if (step >= kStepLevelOver)
        StepLevelEnd(elapsed);
    else
        StepLevelStart(elapsed);
}

// Deal or rebuild, the start sound, then play once the fly-in is over (or has taken too long).
void PlayScreen::StepLevelStart(bool elapsed) {
    switch (step) {
        case kStepDeal:
            if (Board* board = Board::Of(boardHolder.Get()))
                board->StartLevel(ThemeOfNumber(selectedTheme), selectedLevel, selectedMode);
            endStage = 0;
            step = kStepStartSound;
            stepDelay = 1.1f;
            return;
        case kStepRebuildSaved:
            if (Board* board = Board::Of(boardHolder.Get()))
                board->ContinueSavedGame(ThemeOfNumber(selectedTheme), selectedLevel, selectedMode);
            endStage = 0;
            if (BoardNow().builtAfresh) {
                StartAfresh();
                return;
            }
            step = kStepAwaitFlyIn;
            stepDelay = 1.0f;
            return;
        case kStepStartSound:
            if (!elapsed) return;
            context_.play.sounds.Request(Sound::Start);
            step = kStepSettle;
            stepDelay = 0.2f;
            return;
        case kStepSettle:
            if (!elapsed) return;
            step = kStepFreeInput;
            stepDelay = 1.3f;
            return;
        case kStepFreeInput:
            if (!elapsed) return;
            inputLockTime = 0.1f;
            pinchLockTime = -1.0f;  // pinch zoom allowed at once
            context_.orbitCamera.turnInput = 0.0f;
            step = kStepAwaitFlyIn;
            stepDelay = 7.0f;
            return;
        case kStepAwaitFlyIn:
            if (!BoardNow().flyInDone && !elapsed) return;
            Log::Info("play", "level " + std::to_string(selectedLevel) + ": the cards are in place, play begins");
            playStarted = true;
            context_.play.overlapCheckOn = true;
            step = kStepPlaying;
            stepDelay = -1.0f;
            return;
        default:
            return;  // playing waits for the end detection
    }
}

// The record is kept, the final dialog shows with the particles; then the buttons take over.
void PlayScreen::StepLevelEnd(bool elapsed) {
    switch (step) {
        case kStepLevelOver:
            context_.ads.reloadBanner = true;
            endStage = 1;
            step = kStepShowFinal;
            stepDelay = 0.5f;
            return;
        case kStepShowFinal:
            if (!elapsed) return;
            WriteRecordOnce();
            ReadBestScore(selectedTheme, selectedLevel);
            context_.play.sounds.Request(Sound::Completed);
            endStage = 2;
            ShowFinalDialog();
            playStarted = true;
            SpawnFinalParticles();
            step = kStepFinalShown;
            stepDelay = -1.0f;
            return;
        default:
            return;  // the final dialog waits for a button
    }
}

void PlayScreen::OnDrawGui() {
    if (!playStarted) runStartTime = FrameClock::realTime;
    if (playStarted && inputLockTime <= 0.0f && UiEvents::ModalOpen()) {
        LeavePointerToDialog();
    } else if (playStarted && inputLockTime <= 0.0f) {
        CheckTap();
        CheckMouseDrag();
        CheckPinch();
    }
    if (endStage == 1) ShowLevelAndBest();
    ShowRunningTexts();
    ShowHintButton(context_.play.hintsLeft);
    ShowShuffleButton(context_.play.shufflesLeft);
    ShowUndoButton();
    ShowMessage();
    // The bonus row's label names the frames while they show.
    if (Node* label = bonusLabel.Get()) {
        const Board* board = Board::Of(boardHolder.Get());
        label->SetActive(board != nullptr && board->Bonus().RunShowing());
    }
}

// Every pause keeps the game as it stands (the program may not come back); a level that is over
// leaves no game to continue.
void PlayScreen::OnPause(bool paused) {
    KeepClearedLevel();
    if (!paused || !playStarted || leavingLevel) return;
    if (endStage == 0 && !LevelCleared()) {
        Log::Debug("play", "Pause: saving the game in progress");
        SaveGame();
    } else {
        Log::Debug("play", "Pause: level over, clearing the saved game");
        ClearSavedGame();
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
            return pick(pairedClip, 0.15f);
        case Sound::Combo:
            return pick(comboClip, 0.4f);
        case Sound::Bonus:
            return pick(bonusClip, 0.4f);
        case Sound::Hint:
            return pick(hintClip, 0.5f);
        case Sound::Reshuffle:
            return pick(reshuffleClip, 0.5f);
        case Sound::GroupChange:
            return pick(groupChangeClip, 0.4f);
        case Sound::Start:
            return pick(startClip, 0.7f);
        case Sound::Completed:
            return pick(completedClip, 0.7f);
        case Sound::Mismatch:
            return pick(mismatchClip, 0.3f);
    }
    return nullptr;
}

void PlayScreen::PlayRequestedSounds() {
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

void PlayScreen::ReadBestScore(int theme, int level) {
    bestScore = static_cast<float>(PrefsStore::GetInt(RecordKey("RecordScore", theme, level)));
}

void PlayScreen::WriteRecord(int theme, int level, int score) {
    if (score < 5) return;
    // A level number from a damaged saved game names no level: it earns nothing.
    if (theme < 0 || theme > 1 || level < 0 || level >= LevelCountOf(context_.progress, theme)) {
        Log::Warning("play", "no record for theme " + std::to_string(theme) + " level " + std::to_string(level));
        return;
    }
    const std::string scoreKey = RecordKey("RecordScore", theme, level);
    const int best = PrefsStore::GetInt(scoreKey);
    if (best < 5 || score > best) {
        PrefsStore::SetInt(scoreKey, score);
        bestScore = static_cast<float>(score);
        newRecord = true;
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
    return playStarted && BoardNow().cardsAtStart > 0 && BoardNow().cardsLeft <= 0;
}

// The record and unlock of a cleared level go to the store as soon as its last card is gone,
// so that leaving during the end sequence (exit, pause, closing the program) keeps them.
void PlayScreen::KeepClearedLevel() {
    if (endStage != 0 || LevelCleared()) WriteRecordOnce();
}

// Every point of the level counts, shown or still pending. The best text keeps the record as
// it stood before the level ended until the final step reads it back.
void PlayScreen::WriteRecordOnce() {
    if (recordWritten_) return;
    recordWritten_ = true;
    const float shownRecord = bestScore;
    WriteRecord(selectedTheme, selectedLevel, SaturatingAdd(shownScore, std::max(context_.play.pendingPoints, 0)));
    bestScore = shownRecord;
    // A cleared game cannot be continued, or its clear would count again.
    if (ownsSavedGame) ClearSavedGame();
}

// The saved game could not be rebuilt and the board built its level as a new one: no score,
// time or hints are carried over, the broken saved game is dropped, and the start runs as for
// a new level.
void PlayScreen::StartAfresh() {
    shownScore = 0;
    context_.play.resumedTime = 0.0f;
    context_.play.hintsLeft = LevelPlay::kHintsPerLevel;
    context_.play.shufflesLeft = LevelPlay::kShufflesPerLevel;
    ShowHintButton(context_.play.hintsLeft);
    ShowShuffleButton(context_.play.shufflesLeft);
    PrefsStore::SetInt("RPCount", 0);
    step = kStepStartSound;
    stepDelay = 1.1f;
}

void PlayScreen::ReadSoundSetting() {
    context_.settings.soundOn = PrefsStore::GetInt("SelSound") != 1;
}

void PlayScreen::WriteSoundSetting() {
    PrefsStore::SetInt("SelSound", context_.settings.soundOn ? 2 : 1);
}

// "Vibration": 1 on, 0 off; on until the player turns it off.
void PlayScreen::ReadVibrationSetting() {
    context_.settings.vibrationOn = !PrefsStore::Contains("Vibration") || PrefsStore::GetInt("Vibration") != 0;
}

void PlayScreen::Vibrate() {
    const int ms = std::exchange(context_.play.vibrationMilliseconds, 0);
    if (ms > 0 && context_.settings.vibrationOn) HapticsBackend::Current().Vibrate(ms);
}

// ---- final dialog and HUD texts ----

void PlayScreen::FindFinalDialog() {
    const bool last = selectedLevel >= LevelCountOf(context_.progress, selectedTheme) - 1;
    Node* hidden = Find(last ? "Panel/FinalPanel0" : "Panel/FinalPanel1");
    if (hidden != nullptr) hidden->SetActive(false);
    const std::string used = last ? "Panel/FinalPanel1" : "Panel/FinalPanel0";
    finalDialog = Find(used);
    if (Node* text = Find(used + "/Canvas/TextFinal")) {
        finalScoreText = text->GetPart<Text>();
        if (Text* t = finalScoreText.Get()) t->text.clear();
    }
    if (Node* text = Find(used + "/Canvas/TextRecord")) {
        recordText = text->GetPart<Text>();
        if (Text* t = recordText.Get()) t->text.clear();
    }
    if (Node* text = Find(used + "/Canvas/TextTime")) {
        finalTimeText = text->GetPart<Text>();
        if (Text* t = finalTimeText.Get()) t->text.clear();
    }
    if (Node* dialog = finalDialog.Get()) dialog->SetActive(false);
}

void PlayScreen::ShowFinalDialog() {
    Node* dialog = finalDialog.Get();
    if (dialog == nullptr) return;
    dialog->SetActive(true);
    dialog->GetTransform().SetLocalPosition(Vector3(0.0f));
    if (Text* t = finalScoreText.Get()) t->text = std::to_string(shownScore);
    if (Text* t = recordText.Get()) t->text = newRecord ? "New record!" : "";
    if (Text* t = finalTimeText.Get()) t->text = PlayTimeText(runTime);
    ShowLevelAndBest();
}

void PlayScreen::ShowRunningTexts() {
    if (endStage == 0) {
        const float t = FrameClock::realTime - runStartTime + context_.play.resumedTime;
        if (t < kClockStop) runTime = t;
    }
    if (Text* tiles = cardsText.Get()) tiles->text = "Card:" + std::to_string(BoardNow().cardsLeft);
    if (Text* score = scoreText.Get()) score->text = "Score:" + std::to_string(shownScore);
}

void PlayScreen::ShowLevelAndBest() {
    const std::string mode = selectedMode == 0 ? "Matching" : "Pyramid";
    if (Text* level = levelText.Get()) {
        if (selectedTheme == 1)
            level->text = "A:" + std::to_string(selectedLevel + 1) + " " + mode;
        else if (selectedTheme == 0)
            level->text = "C:" + std::to_string(selectedLevel + 1) + " " + mode;
    }
    // Scores under 5 are never kept as records: before the first one the record shows a dash.
    if (Text* best = bestText.Get())
        best->text = bestScore >= 5.0f ? "Best:" + std::to_string(static_cast<int>(bestScore)) : "Best:\u2013";
}

void PlayScreen::ShowMessage() {
    Text* text = messageText.Get();
    const auto* rect = text != nullptr ? text->Owner().GetPart<RectTransform>() : nullptr;
    if (rect == nullptr) return;
    // Again when the text changed or the HUD was laid out anew.
    const Rect box = rect->WorldRect();
    if (context_.play.alertText == shownMessage_ && box.w == messageBox_.w && box.h == messageBox_.h) return;
    shownMessage_ = context_.play.alertText;
    messageBox_ = box;
    // Messages are added as "\nline"; the oldest lines go first when they do not all fit.
    std::string shown = shownMessage_.substr(std::min(shownMessage_.find_first_not_of('\n'), shownMessage_.size()));
    const float scale = std::abs(text->Owner().GetTransform().LossyScale().y);
    const auto fits = [&] {
        text->text = shown;
        text->fontSize = FittingFontSize(*text, box, scale, kMessageFont, kSmallestMessageFont);
        const Rect r = TextExtent(*text, box, scale);
        return r.h <= box.h + 0.5f && r.w <= box.w + 0.5f;
    };
    while (!fits() && shown.find('\n') != std::string::npos) shown.erase(0, shown.find('\n') + 1);
}

// Out of shuffles the greyed face shows; it takes no taps.
void PlayScreen::ShowShuffleButton(int shuffles) {
    if (Node* none = noShufflesButton.Get()) none->SetActive(shuffles <= 0);
    if (Node* some = shuffleButton.Get()) some->SetActive(shuffles > 0);
    if (Text* t = shuffleCountText.Get()) t->text = shuffles <= 0 ? std::string() : std::to_string(shuffles);
}

void PlayScreen::ShowHintButton(int hints) {
    Node* none = noHintsButton.Get();
    Node* some = hintButton.Get();
    if (none != nullptr) none->SetActive(hints == 0);
    if (some != nullptr) some->SetActive(hints != 0);
    if (Text* t = hintCountText.Get()) t->text = hints == 0 ? std::string() : std::to_string(hints);
}

void PlayScreen::ShowSoundButton() {
    if (Node* on = soundOnButton.Get()) on->SetActive(context_.settings.soundOn);
    if (Node* off = soundOffButton.Get()) off->SetActive(!context_.settings.soundOn);
}

// Only where the device can vibrate is there a setting for it.
void PlayScreen::ShowVibrationButton() {
    const bool can = HapticsBackend::Current().CanVibrate();
    if (Node* on = vibrationOnButton.Get()) on->SetActive(can && context_.settings.vibrationOn);
    if (Node* off = vibrationOffButton.Get()) off->SetActive(can && !context_.settings.vibrationOn);
}

void PlayScreen::ShowUndoButton() {
    Node* undo = undoButton.Get();
    if (undo == nullptr) return;
    const Board* board = Board::Of(boardHolder.Get());
    const bool can = board != nullptr && board->History().CanUndo() && endStage == 0 && playStarted;
    if (auto* button = undo->GetPart<Button>()) button->interactable = can;
    if (auto* image = undo->GetPart<Image>()) image->color = can ? Vector4(1.0f) : Vector4(0.55f, 0.55f, 0.55f, 1.0f);
}

// ---- buttons ----

void PlayScreen::LoadPlayScene() const {
    LoadScene(selectedTheme == 0 ? "MainGame1" : "MainGame");
}

void PlayScreen::OnButtonHint() {
    if (!playStarted || endStage >= 1 || buttonLockTime > 0.0f || BoardNow().hintTimeLeft > 0.0f) return;
    tapLockTime = 0.25f;
    buttonLockTime = 1.5f;
    if (Board* board = Board::Of(boardHolder.Get()); board != nullptr && context_.play.hintsLeft != 0)
        board->ShowHint();
}

// The board cancels the selection and the hint, deals the faces of the cubes in play again,
// uses up one shuffle and asks for the reshuffle sound.
void PlayScreen::OnButtonShuffle() {
    if (!playStarted || endStage >= 1 || buttonLockTime > 0.0f) return;
    tapLockTime = 0.25f;
    buttonLockTime = 1.5f;
    if (Board* board = Board::Of(boardHolder.Get()); board != nullptr && context_.play.shufflesLeft > 0)
        board->Shuffle();
}

// The button shown while the sound is on turns it off, and the other way round.
void PlayScreen::OnButtonSoundOn() {
    SetSound(false);
}
void PlayScreen::OnButtonSoundOff() {
    SetSound(true);
}

void PlayScreen::SetSound(bool on) {
    if (endStage >= 1) return;
    tapLockTime = 0.25f;
    if (buttonLockTime > 0.0f) return;
    buttonLockTime = 0.2f;
    context_.settings.soundOn = on;
    WriteSoundSetting();
    ShowSoundButton();
}

void PlayScreen::SetVibration(bool on) {
    if (endStage >= 1) return;
    tapLockTime = 0.25f;
    if (buttonLockTime > 0.0f) return;
    buttonLockTime = 0.2f;
    context_.settings.vibrationOn = on;
    PrefsStore::SetInt("Vibration", on ? 1 : 0);
    ShowVibrationButton();
}

// The button shown while vibration is on turns it off, and the other way round.
void PlayScreen::OnButtonVibrationOn() {
    SetVibration(false);
}
void PlayScreen::OnButtonVibrationOff() {
    SetVibration(true);
}

void PlayScreen::OnButtonUndo() {
    tapLockTime = 0.25f;  // the tap on the button is no tap on the board
    if (!playStarted || endStage >= 1 || leavingLevel) return;
    if (Board* board = Board::Of(boardHolder.Get())) board->Undo();
}

// Ctrl+Z (Cmd+Z) and Backspace, once a frame; the authoring mode keeps its own keys.
void PlayScreen::CheckUndoKeys() {
    if (context_.play.authoring || !playStarted || inputLockTime > 0.0f || UiEvents::ModalOpen()) return;
    const bool command = Input::ModifiersHeld(kModifierCtrl) || Input::ModifiersHeld(kModifierSuper);
    if (Input::KeyPressed(KeyCode::Backspace) || (Input::KeyPressed(KeyCode::Z) && command)) OnButtonUndo();
}

void PlayScreen::OnButtonRestart() {
    tapLockTime = 0.25f;
    if (!playStarted || endStage >= 1 || leavingLevel || buttonLockTime > 0.0f) return;
    if (Node* dialog = restartDialog.Get()) dialog->SetActive(true);
}

void PlayScreen::OnButtonRestartNo() {
    tapLockTime = 0.25f;
    if (Node* dialog = restartDialog.Get()) dialog->SetActive(false);
}

// The game in progress is given up: its saved game goes, the same deal starts again.
void PlayScreen::OnButtonRestartYes() {
    tapLockTime = 0.25f;
    if (Node* dialog = restartDialog.Get()) dialog->SetActive(false);
    if (buttonLockTime > 0.0f || leavingLevel) return;
    if (ownsSavedGame) ClearSavedGame();
    ReplayDeal();
}

void PlayScreen::ReplayDeal() {
    leavingLevel = true;
    KeepClearedLevel();
    // A game continued from a save that did not keep its seed is dealt afresh.
    context_.selection.replayDeal = context_.play.dealSeed;
    context_.selection.continueSaved = false;
    buttonLockTime = 0.5f;
    LoadPlayScene();
    buttonLockTime = 0.75f;
}

void PlayScreen::OnButtonNext() {
    leavingLevel = true;
    KeepClearedLevel();
    selectedLevel += 1;
    if (selectedLevel >= LevelCountOf(context_.progress, selectedTheme)) selectedLevel = 0;
    context_.selection.level = selectedLevel;
    buttonLockTime = 0.5f;
    LoadPlayScene();
    buttonLockTime = 0.75f;
}

// The same deal again.
void PlayScreen::OnButtonAgain() {
    tapLockTime = 0.25f;
    if (buttonLockTime > 0.0f) return;
    ReplayDeal();
}

void PlayScreen::OnButtonExit() {
    if (buttonLockTime > 0.0f) return;
    buttonLockTime = 0.5f;
    leavingLevel = true;
    KeepClearedLevel();
    const BoardState& board = BoardNow();
    const bool removedSome = board.cardsAtStart > 0 && board.cardsLeft != board.cardsAtStart;
    // A level whose last card has gone is over, even before its final dialog shows.
    if (endStage == 0 && removedSome && !LevelCleared()) {
        SaveGame();
        context_.ads.reloadBanner = true;
        LoadScene("Menu");
        return;
    }
    context_.ads.reloadBanner = true;
    context_.selection.continueSaved = false;
    ClearSavedGame();
    LoadScene("LevelChallenge");
    buttonLockTime = 0.75f;
}
