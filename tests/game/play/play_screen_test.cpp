// The play scene controller in a real play scene.
//
// Index
//   start, score and records   the start steps, pending points, record and unlock rules
//   hints and shuffles         what a level gets, and what a saved game brings back
//   sounds                     request order and the sound setting
//   leaving                    exit, pause and next
//   HUD and input              the HUD texts, zoom range, taps and drags

#include "game/play/play_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/screen_cases.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/world.h"
#include "engine/store/memory_prefs.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_extent.h"
#include "game/board/board.h"
#include "game/context/game_context.h"
#include "game/levels/level_catalogue.h"
#include "game/menu/main_menu.h"
#include "game/play/orbit_camera.h"
#include "game/play/tap_reach.h"
#include "game/rules/cell_name.h"
#include "scenes/play_scene_fixture.h"
#include "scenes/scenes.h"

using namespace engine;

namespace {

class PlayScreenTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        SetUpGame(11);
        SceneRegistry::Register("Menu", [] { CreateNode("MenuMarker"); });
        SceneRegistry::Register("LevelChallenge", [] { CreateNode("GridMarker"); });
        Screen::width = 1080;
        Screen::height = 1920;
        context.selection.theme = 0;
        context.selection.level = 0;
        context.selection.mode = 0;
        context.selection.continueSaved = false;
        context.settings.soundOn = true;
        context.progress.recordRunMax = 0;
        context.play.hintsLeft = 0;
        context.play.pendingPoints = 0;
        context.play.authoring = false;
    }
    void StartLevel(int level = 0) {
        context.selection.level = level;
        ASSERT_TRUE(eng.LoadSceneNow("MainGame1"));
        eng.Tick(kFrame);
        Bind();
    }
    /// Runs until play begins (taps and buttons live).
    void StartPlaying(int level = 0) {
        StartLevel(level);
        ASSERT_NO_FATAL_FAILURE(WaitForPlay());
        Run(1.0f);  // the first group is current
    }
    Node* Cube(int index) const { return board->Cubes().objects.at(static_cast<size_t>(index)).Get(); }
    /// Ends the level as the board does, with `points` still pending, and runs to the dialog.
    void FinishLevel(int points) {
        context.play.pendingPoints += points;
        board->State().cleared = true;
        Run(0.7f);
        ASSERT_EQ(play->endStage, 2);
    }
    /// Leaves the current board with one pair, cubes 0 and 1, and taps it away.
    void TapLastPair() {
        for (int i = 2; i < board->State().cardsAtStart; ++i) Cube(i)->SetName("zzz9");
        board->State().cardsLeft = 2;
        board->State().cardsLeftInGroup[0] = 2;
        for (const int face : {107, 307}) {
            const int index = face == 107 ? 0 : 1;
            const std::string name = MakeCellName(index, face);
            Cube(index)->SetName(name);
            board->SelectCube(name);
            Run(0.2f);
        }
    }
    /// A saved game of challenge level `level` (Matching) whose group 0 holds `rp0`.
    void SaveGame(int level, const std::string& rp0, int score) {
        PrefsStore::SetString("RP0", rp0);
        PrefsStore::SetString("RM0", "10000,00000,10000,0000,0000,0000");
        PrefsStore::SetInt("RPAmount", 24);
        PrefsStore::SetInt("RPLevel", level);
        PrefsStore::SetInt("RPThemes", 0);
        PrefsStore::SetInt("RPMode", 0);
        PrefsStore::SetInt("RPScore", score);
        PrefsStore::SetFloat("RPRunTime", 100.0f);
        PrefsStore::SetInt("RPHint", 1);
        PrefsStore::SetInt("RPCount", 2);
        context.play.groupCount = 1;
    }
    /// The menu's continue.
    void ContinueGame() {
        context.play.hintsLeft = PrefsStore::GetInt("RPHint");
        context.selection.continueSaved = true;
        ASSERT_TRUE(eng.LoadSceneNow("MainGame"));
        eng.Tick(kFrame);
        Bind();
    }
    Vector2 PixelOf(int index) const { return CentrePixel(*Cube(index)); }
    /// A cube in play that a tap at its centre's pixel reaches, or -1.
    int TappableCube() const {
        for (int i = 0; i < board->State().cardsAtStart; ++i)
            if (IsCubeInPlay(Cube(i)->Name()) && TapAtCentreReaches(*Cube(i))) return i;
        return -1;
    }
};

// ---- start, score and records ----

TEST_F(PlayScreenTest, NewLevelStepsThroughStartSoundIntoPlay) {
    StartLevel(0);
    EXPECT_EQ(play->step, 1010);  // Start0 went out in the first frame
    EXPECT_EQ(context.play.hintsLeft, 5);
    EXPECT_FLOAT_EQ(context.orbitCamera.zoom, 1.0f);
    Run(1.15f);
    EXPECT_EQ(audio.LastClipName(), "Start");
    EXPECT_FLOAT_EQ(audio.LastVolume(), 0.7f);
    EXPECT_FALSE(play->playStarted);
    Run(6.0f);
    EXPECT_TRUE(play->playStarted);
    EXPECT_TRUE(context.play.overlapCheckOn);
    EXPECT_EQ(play->step, 1101);
}

TEST_F(PlayScreenTest, PendingPointsShowAtMostTenPerFrameAndAllAtTheEnd) {
    StartPlaying();
    const int before = play->shownScore;
    context.play.pendingPoints = 35;
    int shown[4];
    for (int& s : shown) {
        eng.Tick(kFrame);
        s = play->shownScore - before;
    }
    EXPECT_EQ(shown[0], 10);
    EXPECT_EQ(shown[1], 20);
    EXPECT_EQ(shown[2], 30);
    EXPECT_EQ(shown[3], 35);

    // At the end every pending point lands in the detection frame, before the record is written.
    context.play.pendingPoints = 77;
    board->State().cleared = true;
    eng.Tick(kFrame);
    EXPECT_EQ(play->endStage, 1);
    EXPECT_EQ(context.play.pendingPoints, 0);
    EXPECT_EQ(play->shownScore, before + 35 + 77);
    Run(0.6f);
    EXPECT_EQ(play->endStage, 2);
    EXPECT_EQ(PrefsStore::GetInt("RecordScore0_0"), before + 35 + 77);
    EXPECT_EQ(audio.LastClipName(), "Completed");
    Node* dialog = Find("Panel/FinalPanel0");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsActiveSelf());
    EXPECT_EQ(Find("Panel/FinalPanel0/Canvas/TextFinal")->GetPart<Text>()->text, std::to_string(play->shownScore));
    EXPECT_TRUE(play->finalParticles);
}

TEST_F(PlayScreenTest, RecordRules) {
    StartLevel(4);
    struct Case {
        int storedBest, storedCount, storedRunMax, score;
        int best, count, unlocked;  // stored afterwards; unlocked -1: key left absent
    };
    const Case cases[] = {
        {0, 0, 0, 4, 0, 0, -1},                 // below 5: nothing at all
        {0, 0, 4, 120, 120, 1, 5},              // first clear of the newest level unlocks the next
        {0, 0, 0, 120, 120, 1, 5},              // the first clear of the theme
        {120, 1, 9, 120, 120, 2, 9},            // equal score keeps the best, counts, no unlock
        {120, 999999, 9, 300, 300, 999999, 9},  // the count stops at its cap
        {3, 0, 9, 7, 7, 1, 9},                  // a stored best below 5 is replaced
    };
    for (const Case& c : cases) {
        PrefsStore::EraseAll();
        if (c.storedBest != 0) PrefsStore::SetInt("RecordScore0_4", c.storedBest);
        if (c.storedCount != 0) PrefsStore::SetInt("RecordCount0_4", c.storedCount);
        if (c.storedRunMax != 0) PrefsStore::SetInt("RecordRunMax0", c.storedRunMax);
        context.progress.recordRunMax = 0;
        play->WriteRecord(0, 4, c.score);
        EXPECT_EQ(PrefsStore::GetInt("RecordScore0_4"), c.best) << c.score;
        EXPECT_EQ(PrefsStore::GetInt("RecordCount0_4"), c.count) << c.score;
        EXPECT_EQ(PrefsStore::GetInt("RecordRunMax0", -1), c.unlocked) << c.score;
        if (c.unlocked > 0) {
            EXPECT_EQ(context.progress.recordRunMax, c.unlocked);
        }
    }
    // A level number no level has, as a damaged saved game may give, earns nothing.
    PrefsStore::EraseAll();
    play->WriteRecord(0, 5000, 300);
    play->WriteRecord(7, 4, 300);
    EXPECT_FALSE(PrefsStore::Contains("RecordScore0_5000"));
    EXPECT_FALSE(PrefsStore::Contains("RecordRunMax0"));
    EXPECT_FALSE(PrefsStore::Contains("RecordScore7_4"));
}

// The unlock is compared with the stored one whichever way the level was reached: from the
// grid, by level number in a process whose menu never ran, or by continuing a saved game.
TEST_F(PlayScreenTest, UnlockOnlyGoesUpWhicheverWayTheLevelWasReached) {
    StartPlaying(20);  // no grid in this process: the in-memory unlock is 0
    FinishLevel(100);
    EXPECT_EQ(PrefsStore::GetInt("RecordRunMax0"), 21);
    StartPlaying(3);
    FinishLevel(100);
    EXPECT_EQ(PrefsStore::GetInt("RecordRunMax0"), 21) << "an earlier level lowered the unlock";

    PrefsStore::SetInt("RecordRunMax0", 50);
    context.progress.recordRunMax = 0;
    SaveGame(10, "0,107,10000,00000,10000,0000,0000,0000*0,307,10100,00000,10000,0000,0000,0000*", 60);
    ContinueGame();
    WaitForPlay();
    FinishLevel(20);
    EXPECT_EQ(PrefsStore::GetInt("RecordScore0_10"), 80);
    EXPECT_EQ(PrefsStore::GetInt("RecordRunMax0"), 50) << "a continued level lowered the unlock";
    EXPECT_EQ(context.progress.recordRunMax, 50);
}

TEST_F(PlayScreenTest, PendingPointsOfALevelLeftDoNotReachTheNext) {
    StartPlaying();
    TapLastPair();  // 10 points pending, the end sequence running
    ASSERT_GT(context.play.pendingPoints + play->shownScore, 0);
    context.play.pendingPoints += 50;  // as if the last removal paid a combo
    play->OnButtonNext();
    eng.Tick(kFrame);
    Bind();
    for (int i = 0; i < 120; ++i) {
        eng.Tick(kFrame);
        ASSERT_EQ(play->shownScore, 0) << "frame " << i;
    }
    EXPECT_EQ(context.play.pendingPoints, 0);
}

// Exit, pause or a closed program right after the last pair, before the final dialog: the
// cleared level keeps its record and unlock, written once.
TEST_F(PlayScreenTest, LeavingDuringTheEndSequenceKeepsRecordAndUnlock) {
    enum class Leave { Exit, Pause, Close };
    struct Case {
        const char* what;
        Leave leave;
        float after;  // seconds after the last pair
    };
    const Case cases[] = {
        {"exit before the end flag", Leave::Exit, 0.0f},
        {"exit during the end steps", Leave::Exit, 0.35f},
        {"pause before the end flag", Leave::Pause, 0.0f},
        {"pause during the end steps", Leave::Pause, 0.35f},
        {"program closed", Leave::Close, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrefsStore::EraseAll();
        PrefsStore::SetInt("RecordScore0_4", 7);
        PrefsStore::SetInt("RecordRunMax0", 4);
        PrefsStore::SetInt("RPCount", 9);  // an older saved game
        StartPlaying(4);
        EXPECT_EQ(FindByName("TextBest")->GetPart<Text>()->text, "Best:7");
        TapLastPair();
        ASSERT_EQ(board->State().cardsLeft, 0);
        const int score = play->shownScore + context.play.pendingPoints;
        Run(c.after);
        ASSERT_LT(play->endStage, 2);
        if (c.leave == Leave::Exit) play->OnButtonExit();
        if (c.leave == Leave::Pause) eng.SetPaused(true);
        EXPECT_EQ(PrefsStore::GetInt("RecordScore0_4"), score);
        EXPECT_EQ(PrefsStore::GetInt("RecordCount0_4"), 1);
        EXPECT_EQ(PrefsStore::GetInt("RecordRunMax0"), 5);
        if (c.leave != Leave::Close) {
            EXPECT_EQ(PrefsStore::GetInt("RPCount"), 0) << "a cleared level is no game to continue";
        }
        if (c.leave == Leave::Exit) {
            eng.Tick(kFrame);
            EXPECT_NE(Find("GridMarker"), nullptr);
            continue;
        }
        // Staying on: the dialog comes as before, the best text showed the old record until
        // then, and nothing is counted twice.
        Run(0.2f);
        if (play->endStage == 1) {
            EXPECT_EQ(FindByName("TextBest")->GetPart<Text>()->text, "Best:7");
        }
        Run(0.6f);
        EXPECT_EQ(play->endStage, 2);
        EXPECT_EQ(play->shownScore, score);
        EXPECT_FLOAT_EQ(play->bestScore, static_cast<float>(score));
        EXPECT_EQ(PrefsStore::GetInt("RecordCount0_4"), 1);
    }
}

// ---- hints and shuffles ----

TEST_F(PlayScreenTest, HintsAreReadyWhenTheNextLevelBegins) {
    context.play.hintsLeft = 5;
    StartPlaying();
    play->OnButtonHint();
    ASSERT_GT(board->State().hintTimeLeft, 10.0f);
    play->OnButtonNext();
    eng.Tick(kFrame);
    Bind();
    WaitForPlay();
    Run(0.1f);
    play->OnButtonHint();
    EXPECT_GT(board->State().hintTimeLeft, 10.0f) << "the hint button was still locked";
    EXPECT_EQ(context.play.hintsLeft, 4);
}

// A saved game from which nothing can be rebuilt is no cleared level: it starts afresh, with
// no score, time or hints carried over, and says so in the alert line.
TEST_F(PlayScreenTest, DamagedSaveWithNothingToRebuildStartsTheLevelAfresh) {
    SaveGame(4, "0,999,10000,00000,10000,0000,0000,0000*0,0x1,10000,00000,10000,0000,0000,0000*", 500);
    ContinueGame();
    WaitForPlay();
    Run(3.0f);
    EXPECT_EQ(play->endStage, 0);
    EXPECT_FALSE(PrefsStore::Contains("RecordScore0_4"));
    EXPECT_FALSE(PrefsStore::Contains("RecordCount0_4"));
    EXPECT_FALSE(PrefsStore::Contains("RecordRunMax0"));
    EXPECT_GT(board->State().cardsLeft, 0);
    EXPECT_EQ(board->State().cardsLeft, board->State().cardsAtStart);
    EXPECT_EQ(play->selectedLevel, 4);
    EXPECT_EQ(play->shownScore, 0);
    EXPECT_EQ(context.play.hintsLeft, 5);
    EXPECT_LT(play->runTime, 50.0f);
    EXPECT_EQ(PrefsStore::GetInt("RPCount"), 0);
    EXPECT_NE(context.play.alertText.find("Saved game damaged: level started afresh"), std::string::npos);
    EXPECT_EQ(FindByName("TextLevel")->GetPart<Text>()->text, "C:5 Matching");
}

// Three shuffles a new level: each press reaches the board, the count shows on the button, and
// at 0 the greyed face takes over and the board hears nothing more.
TEST_F(PlayScreenTest, ShufflesAreLimitedAndCountedOnTheButton) {
    context.play.shufflesLeft = 0;
    StartPlaying();
    ASSERT_EQ(context.play.shufflesLeft, 3);
    Node* some = Find("Panel/MenuPanel/Canvas/ButtonShuffle1");
    Node* none = Find("Panel/MenuPanel/Canvas/ButtonShuffle0");
    ASSERT_NE(some, nullptr);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(some->FindPart<Text>()->text, "3");
    for (int left = 2; left >= 0; --left) {
        context.play.sounds.Clear();
        play->OnButtonShuffle();
        EXPECT_EQ(context.play.shufflesLeft, left);
        EXPECT_EQ(context.play.sounds.Latest(), Sound::Reshuffle);
        play->OnButtonShuffle();
        EXPECT_EQ(context.play.shufflesLeft, left) << "the button lock holds a second press";
        Run(1.6f);
        EXPECT_EQ(some->IsActiveSelf(), left > 0);
        EXPECT_EQ(none->IsActiveSelf(), left == 0);
        if (left > 0) {
            EXPECT_EQ(some->FindPart<Text>()->text, std::to_string(left));
        }
    }
    EXPECT_FALSE(none->GetPart<Button>()->IsInteractable());
    context.play.sounds.Clear();
    play->OnButtonShuffle();
    EXPECT_FALSE(context.play.sounds.Latest()) << "no shuffle left: the board is not shuffled";
}

// The shuffles left go with the saved game; a game saved before there were shuffles, or with a
// count out of range, comes back with the full three.
TEST_F(PlayScreenTest, ShufflesLeftComeBackWithTheSavedGame) {
    StartPlaying();
    play->OnButtonShuffle();
    Run(1.6f);                      // past the button lock
    board->State().cardsLeft -= 2;  // as if a pair had gone, so exit saves
    play->OnButtonExit();
    EXPECT_EQ(PrefsStore::GetInt("RPShuffle"), 2);
    eng.Tick(kFrame);
    context.play.shufflesLeft = 3;
    ContinueGame();
    WaitForPlay();
    EXPECT_EQ(context.play.shufflesLeft, 2);

    struct Case {
        bool stored;
        int value;
        int expected;
    };
    for (const Case& c : {Case{false, 0, 3}, Case{true, 0, 0}, Case{true, 1, 1}, Case{true, 9, 3}}) {
        SCOPED_TRACE(std::to_string(c.stored) + " " + std::to_string(c.value));
        SaveGame(10, "0,107,10000,00000,10000,0000,0000,0000*0,307,10100,00000,10000,0000,0000,0000*", 60);
        if (c.stored)
            PrefsStore::SetInt("RPShuffle", c.value);
        else
            PrefsStore::Erase("RPShuffle");
        ContinueGame();
        WaitForPlay();
        EXPECT_EQ(context.play.shufflesLeft, c.expected);
    }
    // A level started without the grid (command line, continue) has not read the unlocks.
    PrefsStore::EraseAll();
    PrefsStore::SetInt("RecordRunMax0", 9);
    context.progress.recordRunMax = 0;
    play->WriteRecord(0, 4, 120);
    EXPECT_EQ(PrefsStore::GetInt("RecordRunMax0"), 9) << "a stored unlock is never lowered";
}

// ---- sounds ----

TEST_F(PlayScreenTest, SoundsAskedForInOneFrameAllPlayInOrder) {
    StartPlaying();
    Run(3.0f);  // past the start sound
    audio.Reset();
    context.play.sounds.Request(Sound::GroupChange);
    context.play.sounds.Request(Sound::Reshuffle);
    eng.Tick(kFrame);
    EXPECT_EQ(audio.PlayCount(), 2);
    EXPECT_EQ(audio.LastClipName(), "Reshuffle");
    EXPECT_FLOAT_EQ(audio.LastVolume(), 0.5f);
    EXPECT_TRUE(context.play.sounds.Pending().empty());
    eng.Tick(kFrame);
    EXPECT_EQ(audio.PlayCount(), 2) << "each request plays once";
}

TEST_F(PlayScreenTest, SoundOffHoldsOnlyTheLatestRequestUntilSoundIsBack) {
    StartPlaying();
    Run(3.0f);
    audio.Reset();
    context.settings.soundOn = false;
    context.play.sounds.Request(Sound::Combo);
    Run(0.2f);
    EXPECT_EQ(audio.PlayCount(), 0);
    context.play.sounds.Request(Sound::Bonus);
    eng.Tick(kFrame);
    EXPECT_EQ(context.play.sounds.Pending(), std::vector<Sound>{Sound::Bonus}) << "a later request replaces it";
    context.settings.soundOn = true;
    eng.Tick(kFrame);
    EXPECT_EQ(audio.PlayCount(), 1);
    EXPECT_EQ(audio.LastClipName(), "Bonus");
    EXPECT_FLOAT_EQ(audio.LastVolume(), 0.4f);
}

TEST_F(PlayScreenTest, SoundButtonsStoreTheSettingAndSwapFaces) {
    StartPlaying();
    Run(0.6f);
    play->OnButtonSoundOn();
    EXPECT_FALSE(context.settings.soundOn);
    EXPECT_EQ(PrefsStore::GetInt("SelSound"), 1);
    EXPECT_FALSE(FindByName("ButtonSoundOn")->IsActiveSelf());
    EXPECT_TRUE(FindByName("ButtonSoundOff")->IsActiveSelf());
    play->OnButtonSoundOff();  // refused: the lock-out of the first press runs
    EXPECT_FALSE(context.settings.soundOn);
    Run(0.25f);
    play->OnButtonSoundOff();
    EXPECT_TRUE(context.settings.soundOn);
    EXPECT_EQ(PrefsStore::GetInt("SelSound"), 2);
}

// ---- leaving ----

TEST_F(PlayScreenTest, ExitSavesAfterARemovalAndClearsOtherwise) {
    StartPlaying();
    Run(0.6f);
    PrefsStore::SetInt("RPCount", 55);  // an older saved game
    play->OnButtonExit();
    eng.Tick(kFrame);
    EXPECT_EQ(PrefsStore::GetInt("RPCount"), 0);
    EXPECT_NE(Find("GridMarker"), nullptr);

    StartPlaying();
    Run(0.6f);
    board->State().cardsLeft -= 2;  // as if a pair had gone
    play->OnButtonExit();
    EXPECT_EQ(PrefsStore::GetInt("RPCount"), board->State().cardsAtStart);  // the cubes are all still named
    eng.Tick(kFrame);
    EXPECT_NE(Find("MenuMarker"), nullptr);
}

TEST_F(PlayScreenTest, EveryPauseSavesButNotBeforePlayNorOnResume) {
    StartLevel(0);
    eng.SetPaused(true);
    EXPECT_EQ(PrefsStore::GetInt("RPCount"), 0);  // play has not begun
    eng.SetPaused(false);
    StartPlaying();
    eng.SetPaused(true);
    EXPECT_EQ(PrefsStore::GetInt("RPCount"), board->State().cardsLeft);
    PrefsStore::SetInt("RPCount", 3);
    eng.SetPaused(false);
    EXPECT_EQ(PrefsStore::GetInt("RPCount"), 3);  // coming back writes nothing
    eng.SetPaused(true);                          // a second focus loss saves again
    EXPECT_EQ(PrefsStore::GetInt("RPCount"), board->State().cardsLeft);
    EXPECT_TRUE(play->ownsSavedGame);
}

// A continued game that is cleared is dropped however the player leaves it, so that continuing
// again cannot replay it and count its clear twice; another level's saved game stays.
TEST_F(PlayScreenTest, AClearedContinuedGameIsDroppedWhereverItIsLeft) {
    const std::string pair = "0,107,10000,00000,10000,0000,0000,0000*0,307,10100,00000,10000,0000,0000,0000*";
    enum class Leave { Dialog, Next, Again, Exit, Pause };
    for (const Leave leave : {Leave::Dialog, Leave::Next, Leave::Again, Leave::Exit, Leave::Pause}) {
        SCOPED_TRACE(static_cast<int>(leave));
        PrefsStore::EraseAll();
        SaveGame(10, pair, 60);
        ContinueGame();
        WaitForPlay();
        board->State().cleared = true;
        eng.Tick(kFrame);             // the level is over
        play->buttonLockTime = 0.0f;  // the buttons answer at once
        if (leave == Leave::Dialog) Run(0.7f);
        if (leave == Leave::Next) play->OnButtonNext();
        if (leave == Leave::Again) play->OnButtonAgain();
        if (leave == Leave::Exit) play->OnButtonExit();
        if (leave == Leave::Pause) eng.SetPaused(true);
        EXPECT_EQ(PrefsStore::GetInt("RPCount"), 0);
        EXPECT_EQ(PrefsStore::GetInt("RecordCount0_10"), 1);
        eng.SetPaused(false);
        eng.Tick(kFrame);  // a scene change asked for takes place
    }
    PrefsStore::EraseAll();
    SaveGame(10, pair, 60);
    StartPlaying(3);
    FinishLevel(0);
    EXPECT_EQ(PrefsStore::GetInt("RPCount"), 2) << "clearing level 3 dropped level 10's saved game";
}

// A saved game whose level cannot be read is dropped with a word when it reaches the play
// scene, and its score is never credited to level 0 (what an unreadable number reads as): the
// level of the selection starts as a new game.
TEST_F(PlayScreenTest, ASavedGameOfNoKnownLevelIsDroppedNotCreditedElsewhere) {
    SaveGame(3, "0,107,10000,00000,10000,0000,0000,0000*0,307,10100,00000,10000,0000,0000,0000*", 2820);
    PrefsStore::SetString("RPLevel", "3");
    context.selection.level = 0;
    LogCapture cap;
    ContinueGame();
    EXPECT_EQ(cap.Count("saved game dropped: its level (RPLevel) cannot be read"), 1);
    EXPECT_NE(context.play.alertText.find("Saved game dropped"), std::string::npos) << context.play.alertText;
    EXPECT_EQ(PrefsStore::GetInt("RPCount"), 0);
    WaitForPlay();
    EXPECT_EQ(play->shownScore, 0);
    EXPECT_EQ(board->State().cardsLeft, 24) << "level 0, dealt afresh";
    FinishLevel(100);
    EXPECT_EQ(PrefsStore::GetInt("RecordScore0_0"), 100) << "the new game's score only";
}

// A stored score at the top of int's range: every sum saturates there (no signed overflow,
// which wrapped round to a negative final score).
TEST_F(PlayScreenTest, ScoresSaturateInsteadOfOverflowing) {
    SaveGame(10, "0,107,10000,00000,10000,0000,0000,0000*0,307,10100,00000,10000,0000,0000,0000*", INT_MAX);
    ContinueGame();
    WaitForPlay();
    EXPECT_EQ(play->shownScore, INT_MAX);
    context.play.pendingPoints = INT_MAX - 3;
    for (const int face : {107, 307}) {
        board->SelectCube(MakeCellName(face == 107 ? 0 : 1, face));  // the removal's 10 points
        Run(0.2f);
    }
    Run(1.0f);
    ASSERT_EQ(play->endStage, 2);
    EXPECT_EQ(play->shownScore, INT_MAX);
    EXPECT_EQ(PrefsStore::GetInt("RecordScore0_10"), INT_MAX);
}

TEST_F(PlayScreenTest, NextWrapsAfterTheLastLevel) {
    StartLevel(179);
    // The last level shows the other dialog.
    EXPECT_FALSE(Find("Panel/FinalPanel0")->IsActiveSelf());
    play->OnButtonNext();
    EXPECT_EQ(context.selection.level, 0);
}

// ---- HUD and input ----

// The best text shows the level's record, a dash before there is one, and the new record once
// the level is cleared; the dialog says when the score beat the record.
TEST_F(PlayScreenTest, BestTextAndTheNewRecordLine) {
    struct Case {
        const char* what;
        int stored;  // 0: no record yet
        int points;  // of the clear, all pending at the end
        const char* bestBefore;
        bool newRecord;
    };
    const Case cases[] = {
        {"first clear", 0, 200, "Best:\u2013", true},
        {"beaten", 150, 300, "Best:150", true},
        {"not beaten", 5000, 100, "Best:5000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrefsStore::EraseAll();
        if (c.stored > 0) PrefsStore::SetInt("RecordScore0_11", c.stored);
        StartPlaying(11);
        EXPECT_EQ(FindByName("TextLevel")->GetPart<Text>()->text, "C:12 Matching");
        EXPECT_EQ(FindByName("TextBest")->GetPart<Text>()->text, c.bestBefore);
        EXPECT_FALSE(Find("Panel/MenuPanel/Canvas/DebugPanel")->IsActiveSelf());
        FinishLevel(c.points);
        const int score = play->shownScore;
        const std::string best = "Best:" + std::to_string(std::max(score, c.stored));
        EXPECT_EQ(FindByName("TextBest")->GetPart<Text>()->text, best);
        EXPECT_EQ(Find("Panel/FinalPanel0/Canvas/TextRecord")->GetPart<Text>()->text, c.newRecord ? "New record!" : "");
    }
}

// Warnings go to the HUD's message line: without the newline they are added with, wrapped inside
// the line's widget, and only the latest of them where they do not all fit.
TEST_F(PlayScreenTest, TheMessageLineWrapsAndKeepsTheLatestLines) {
    Screen::width = 390;
    Screen::height = 844;
    StartPlaying();
    Node* line = Find("Panel/MenuPanel/Canvas/TextMessage");
    ASSERT_NE(line, nullptr);
    const Text* text = line->GetPart<Text>();
    const Rect box = line->GetPart<RectTransform>()->WorldRect();
    context.play.alertText = "\nSaved game damaged: 3 cards could not be placed and were left out";
    Run(0.1f);
    EXPECT_EQ(text->text, "Saved game damaged: 3 cards could not be placed and were left out");
    Rect block = TextExtent(*text);
    EXPECT_GE(block.x, box.x - 0.5f);
    EXPECT_LE(block.x + block.w, box.x + box.w + 0.5f);
    EXPECT_GT(block.h, 1.5f * static_cast<float>(text->fontSize) * line->GetTransform().LossyScale().y)
        << "wrapped onto more than one line";
    for (int i = 0; i < 40; ++i) context.play.alertText += "\nOverlaps\nG" + std::to_string(i);
    Run(0.1f);
    block = TextExtent(*text);
    EXPECT_LE(block.h, box.h + 0.5f);
    EXPECT_TRUE(text->text.ends_with("Overlaps\nG39")) << text->text;
    EXPECT_EQ(text->text.find("G0\n"), std::string::npos) << "the oldest lines give way";
}

// From the whole group to a card a third of the screen wide and no further either way, in
// portrait and in landscape; the wheel, the keys and a pinch all move it, eased.
TEST_F(PlayScreenTest, ZoomRunsFromTheWholeGroupToACardAThirdOfTheScreenWide) {
    for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{844, 390}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        Screen::width = w;
        Screen::height = h;
        StartPlaying(40);
        const auto* orbit = Find("Cameras/FreeLookCameraRig")->GetPart<OrbitCamera>();
        const float whole = orbit->Distance();
        ASSERT_GT(orbit->Framing().MostZoom(), 2.0f);
        float& zoom = context.orbitCamera.zoom;

        // One notch: the camera glides there over several frames.
        eng.GetInput().Scroll(1.0f);
        float last = orbit->Distance();
        float largestStep = 0.0f;
        for (int i = 0; i < 60; ++i) {
            eng.Tick(kFrame);
            largestStep = std::max(largestStep, std::fabs(orbit->Distance() - last));
            last = orbit->Distance();
        }
        EXPECT_NEAR(zoom, 1.2f, 1e-4f);
        EXPECT_LT(largestStep, 0.4f * (whole - last)) << "eased, not a jump";

        // Eighty notches in stop at the nearest: a card about a third of the screen wide.
        for (int i = 0; i < 80; ++i) {
            eng.GetInput().Scroll(1.0f);
            eng.Tick(kFrame);
        }
        Run(1.0f);
        EXPECT_NEAR(zoom, orbit->Framing().MostZoom(), 1e-3f);
        const Camera* cam = Camera::Primary();
        const Vector3 forward = cam->GetTransform().Forward();
        float nearestDepth = std::numeric_limits<float>::infinity();
        Vector3 nearest(0.0f);
        for (int i = 0; i < board->State().cardsAtStart; ++i) {
            const Vector3 p = Cube(i)->GetTransform().Position();
            const float depth = glm::dot(p - cam->GetTransform().Position(), forward);
            if (depth < nearestDepth) {
                nearestDepth = depth;
                nearest = p;
            }
        }
        const float edge = 0.34f;  // the card cube's
        const Vector3 right = cam->GetTransform().Right() * (edge * 0.5f);
        const float card = cam->WorldToPixel(nearest + right).x - cam->WorldToPixel(nearest - right).x;
        EXPECT_GT(card / static_cast<float>(w), 0.27f);
        EXPECT_LT(card / static_cast<float>(w), 0.37f);

        // Eighty notches out stop at the whole group.
        for (int i = 0; i < 80; ++i) {
            eng.GetInput().Scroll(-1.0f);
            eng.Tick(kFrame);
        }
        Run(1.0f);
        EXPECT_FLOAT_EQ(zoom, 1.0f);
        EXPECT_NEAR(orbit->Distance(), whole, 0.01f * whole);

        // + and - step like a notch; fingers twice as far apart make it twice as large.
        for (const KeyCode key : {KeyCode::Plus, KeyCode::Plus, KeyCode::Minus}) {
            eng.GetInput().Key(key);
            eng.Tick(kFrame);
        }
        EXPECT_NEAR(zoom, 1.2f, 1e-4f);
        Input& in = eng.GetInput();
        in.PointerDown({300.0f, 200.0f});
        in.SetTouches({Touch{0, {300.0f, 200.0f}}, Touch{1, {400.0f, 200.0f}}});
        Run(0.3f);
        in.SetTouches({Touch{0, {300.0f, 200.0f}}, Touch{1, {500.0f, 200.0f}}});
        Run(0.1f);
        EXPECT_NEAR(zoom, 2.4f, 1e-3f);
        in.SetTouches({});
        in.PointerUp({300.0f, 200.0f});
        Run(0.3f);
        EXPECT_EQ(board->Select().Count(), 0) << "a pinch selects nothing";
    }
}

// A press on a cube selects it only when it stays within a few pixels, is let go within a tap's
// time and has no second finger; a drag never selects, even when it ends over a cube.
TEST_F(PlayScreenTest, OnlyAPressThatStaysStillAndShortSelects) {
    struct Case {
        const char* name;
        float move;  // pixels to the right, in steps of 10
        float hold;  // seconds held before the release
        bool twoFingers;
        float dpi;
        bool selects;
    };
    const Case cases[] = {
        {"a tap", 0.0f, 0.0f, false, 160.0f, true},
        {"a tap that wobbles a few pixels", 5.0f, 0.2f, false, 160.0f, true},
        {"the same 20 pixels are a drag on a desktop screen", 20.0f, 0.0f, false, 160.0f, false},
        {"and a wobble on a dense phone screen", 20.0f, 0.0f, false, 480.0f, true},
        {"a drag of 40 pixels, let go over a cube", 40.0f, 0.0f, false, 160.0f, false},
        {"a hold", 0.0f, 0.5f, false, 160.0f, false},
        {"a second finger", 0.0f, 0.1f, true, 160.0f, false},
    };
    StartPlaying();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::dpi = c.dpi;
        board->Select().Cancel();
        Run(0.3f);
        const int index = TappableCube();
        ASSERT_GE(index, 0);
        const std::string name = Cube(index)->Name();
        Input& in = eng.GetInput();
        const Vector2 start = PixelOf(index);
        in.PointerDown(start);
        eng.Tick(kFrame);
        if (c.twoFingers) in.SetTouches({Touch{0, start}, Touch{1, start + Vector2(120.0f, 0.0f)}});
        bool turned = false;
        for (float moved = 0.0f; moved < c.move;) {
            moved = std::min(c.move, moved + 10.0f);
            in.PointerMove(start + Vector2(moved, 0.0f));
            for (int i = 0; i < 8; ++i) {
                eng.Tick(kFrame);
                turned = turned || context.orbitCamera.turnInput != 0.0f;
            }
        }
        Run(c.hold);
        // A drag ends where a cube is under the pointer now.
        Vector2 end = c.move > 0.0f ? start + Vector2(c.move, 0.0f) : start;
        if (c.move > 20.0f) {
            const int under = TappableCube();
            ASSERT_GE(under, 0);
            end = PixelOf(under);
            EXPECT_TRUE(turned) << "the drag turned the rig";
        }
        in.PointerUp(end);
        eng.Tick(kFrame);
        in.SetTouches({});
        Run(0.3f);
        EXPECT_EQ(board->Select().Count(), c.selects ? 1 : 0);
        if (c.selects) {
            EXPECT_EQ(board->Select().SelectedName(), name);
        }
    }
    Screen::dpi = 160.0f;
}

TEST_F(PlayScreenTest, TappingTheSelectedCubeAgainKeepsItSelected) {
    StartPlaying();
    const int index = TappableCube();
    ASSERT_GE(index, 0);
    for (int tap = 0; tap < 2; ++tap) {
        eng.GetInput().PointerDown(PixelOf(index));
        eng.Tick(kFrame);
        eng.GetInput().PointerUp(PixelOf(index));
        Run(0.3f);
        EXPECT_EQ(board->Select().Count(), 1) << "tap " << tap;
        EXPECT_EQ(board->Select().SelectedName(), Cube(index)->Name()) << "tap " << tap;
    }
}

TEST_F(PlayScreenTest, ATapOnAButtonOverACubeGoesToTheButtonAlone) {
    StartPlaying();
    const int index = TappableCube();
    ASSERT_GE(index, 0);
    const Vector2 target = PixelOf(index);
    const std::string name = Cube(index)->Name();
    EXPECT_EQ(play->CubeATapSelects(target), name);

    Node* over = CreateNode("Over", Find("Panel/MenuPanel/Canvas"));
    over->AddPart<RectTransform>()->size = Vector2(80.0f, 80.0f);
    over->GetTransform().SetPosition(Vector3(target.x, target.y, 0.0f));
    int presses = 0;
    over->AddPart<Button>()->OnPress([&presses] { presses += 1; });
    EXPECT_EQ(play->CubeATapSelects(target), "");
    Input& in = eng.GetInput();
    in.PointerDown(target);
    eng.Tick(kFrame);
    in.PointerUp(target);
    eng.Tick(kFrame);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(board->Select().Count(), 0);

    // Without the button the same tap selects the cube.
    Destroy(over);
    Run(0.3f);
    EXPECT_EQ(play->CubeATapSelects(target), name);
    in.PointerDown(target);
    eng.Tick(kFrame);
    in.PointerUp(target);
    eng.Tick(kFrame);
    EXPECT_EQ(board->Select().SelectedName(), name);
}

}  // namespace
