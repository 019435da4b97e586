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

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/text.h"
#include "game/board/board.h"
#include "game/board/saved_game_check.h"
#include "game/rules/saturating_add.h"

using namespace engine;

namespace {
constexpr int kRecordCountMax = 999999;
constexpr float kClockStop = 6000.0f;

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
    aspectRatio = static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
    widthScale = static_cast<float>(Screen::width) / 1080.0f;
    alertStyle.color = Vector4(1.0f, 0.0f, 0.0f, 0.85f);
    alertStyle.fontSize = static_cast<int>(widthScale * 48.0f);
    context_.ads.closeBanner = true;
    context_.play.alertText.clear();

    ReadLevelChoice();

    FindCamera();
    FindFinalDialog();
    FindHud();
    context_.orbitCamera.closestDistance = 19.0f;
    context_.orbitCamera.tiltInput = 0.0f;
    ReadBestScore(selectedTheme, selectedLevel);
    ReadSoundSetting();
    context_.play.overlapCheckOff = false;
    context_.play.overlapCheckOn = false;
    endStage = 0;
    pinchLockTime = 3.0f;
    ownsSavedGame = false;
    leavingLevel = false;
    ShowLevelAndBest();
    ShowHintButton(context_.play.hintsLeft);
    ShowSoundButton();

    if (context_.selection.continueSaved) {
        context_.selection.continueSaved = false;
        ownsSavedGame = true;
        step = kStepRebuildSaved;
    } else {
        context_.play.hintsLeft = 5;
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
    StepZoom(dt);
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

    // The shown score counts up by at most 10 per frame.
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
    if (playStarted && inputLockTime <= 0.0f) {
        CheckZoomKeys();
        CheckTap();
        CheckMouseDrag();
        CheckPinch();
    }
    if (endStage == 1) ShowLevelAndBest();
    ShowRunningTexts();
    ShowHintButton(context_.play.hintsLeft);
    ShowShuffleButton(context_.play.shufflesLeft);
    Gui::Label(Rect{static_cast<float>(Screen::width) * 0.25f, 100.0f, 200.0f, 100.0f}, context_.play.alertText,
               alertStyle);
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
    context_.play.hintsLeft = 5;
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
    if (Node* dialog = finalDialog.Get()) dialog->SetActive(false);
}

void PlayScreen::ShowFinalDialog() {
    Node* dialog = finalDialog.Get();
    if (dialog == nullptr) return;
    dialog->SetActive(true);
    dialog->GetTransform().SetLocalPosition(Vector3(0.0f));
    if (Text* t = finalScoreText.Get()) t->text = std::to_string(shownScore);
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
    if (Text* best = bestText.Get())
        best->text = bestScore >= 5.0f ? "Best:" + std::to_string(static_cast<int>(bestScore)) : "Best:";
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

void PlayScreen::OnButtonAgain() {
    tapLockTime = 0.25f;
    if (buttonLockTime > 0.0f) return;
    leavingLevel = true;
    KeepClearedLevel();
    buttonLockTime = 0.5f;
    LoadPlayScene();
    buttonLockTime = 0.75f;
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
