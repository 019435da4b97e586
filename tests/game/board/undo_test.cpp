// Undo and the same deal again, in a real play scene: the saved game shows the state, so a round
// trip (remove, undo) must leave every saved-game key as it was.
//
// Index
//   fixture             a play scene, its saved game as text, removals by the mode's rule
//   undo                round trips, back to the start, across a shuffle, across Continue
//   same deal           Again, Restart (with its question), after Continue; Next deals afresh
//   keys and vibration  Ctrl+Z and Backspace; the buzz of a pair and of a wrong pair

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/haptics/haptics.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/world.h"
#include "engine/store/memory_prefs.h"
#include "engine/store/prefs_store.h"
#include "game/board/board.h"
#include "game/context/game_context.h"
#include "game/levels/level_catalogue.h"
#include "game/play/play_screen.h"
#include "game/rules/cell_name.h"
#include "game/rules/pairing_rule.h"
#include "scenes/play_scene_fixture.h"
#include "scenes/scenes.h"

using namespace engine;

namespace {

// ---- fixture ----

// A motor that can vibrate, for the setting's button.
class MotorHaptics final : public HapticsBackend {
public:
    bool CanVibrate() const override { return true; }
    void Vibrate(int milliseconds) override { buzzes.push_back(milliseconds); }
    std::vector<int> buzzes;
};

class UndoTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        SetUpGame(5);
        SceneRegistry::Register("Menu", [] { CreateNode("MenuMarker"); });
        SceneRegistry::Register("LevelChallenge", [] { CreateNode("GridMarker"); });
        Screen::width = 1080;
        Screen::height = 1920;
        context.play.authoring = false;
    }
    void TearDown() override {
        PlaySceneFixture::TearDown();
        HapticsBackend::SetCurrent(nullptr);
    }

    void StartPlaying(int theme, int level, int mode) {
        context.selection = {};
        context.selection.theme = theme;
        context.selection.level = level;
        context.selection.mode = mode;
        ASSERT_TRUE(eng.LoadSceneNow(theme == 0 ? "MainGame1" : "MainGame"));
        eng.Tick(kFrame);
        Bind();
        WaitForFirstGroup();
    }
    void WaitForFirstGroup() {
        ASSERT_NO_FATAL_FAILURE(WaitForPlay());
        Run(1.0f);  // the first group is current
    }
    /// Loads the scene a button asked for and waits for play.
    void FollowSceneChange() {
        eng.Tick(kFrame);
        eng.Tick(kFrame);
        Bind();
        WaitForFirstGroup();
    }

    /// Every key of the saved game but the play time, as the play scene writes it now.
    std::map<std::string, std::string> SavedGame() const {
        play->SaveGame();
        std::map<std::string, std::string> out;
        for (int g = 0; g < 10; ++g)
            for (const char* key : {"RP", "RM"})
                out[key + std::to_string(g)] = PrefsStore::GetString(key + std::to_string(g));
        for (const char* key : {"RPUndo", "RPDeal"}) out[key] = PrefsStore::GetString(key);
        for (const char* key :
             {"RPHint", "RPShuffle", "RPAmount", "RPLevel", "RPThemes", "RPMode", "RPScore", "RPCount"})
            out[key] = std::to_string(PrefsStore::GetInt(key));
        return out;
    }

    /// The current group's cubes in play.
    std::vector<Node*> CubesInPlay() const {
        std::vector<Node*> out;
        const Node* group = Find("MastObjs/Group" + std::to_string(board->Select().Group()));
        for (int c = 0; group != nullptr && c < group->ChildCount(); ++c)
            if (IsCubeInPlay(group->GetChild(c)->Name())) out.push_back(group->GetChild(c));
        return out;
    }

    /// Taps away what the mode removes first in the current group: a card it removes alone
    /// when there is one, else the first pair.
    void RemoveOne() {
        const auto cubes = CubesInPlay();
        const auto value = [](const Node* c) { return ParseCellName(c->Name())->value; };
        for (const Node* c : cubes) {
            if (!RemovedAlone(board->selectedMode, value(c))) continue;
            Tap(c->Name());
            return;
        }
        for (size_t i = 0; i < cubes.size(); ++i) {
            for (size_t j = i + 1; j < cubes.size(); ++j) {
                if (!IsPair(board->selectedMode, value(cubes[i]), value(cubes[j]))) continue;
                const std::string second = cubes[j]->Name();
                Tap(cubes[i]->Name());
                Tap(second);
                return;
            }
        }
        FAIL() << "nothing to remove";
    }
    void Tap(const std::string& name) {
        board->SelectCube(name);
        Run(0.2f);
    }
    /// The names of the cubes as dealt: index and face of every card.
    std::vector<std::string> DealtNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < board->State().cardsAtStart; ++i)
            names.push_back(board->Cubes().objects[static_cast<size_t>(i)].Get()->Name());
        return names;
    }
};

// ---- undo ----

TEST_F(UndoTest, ARemovalTakenBackLeavesTheSavedGameAsItWas) {
    struct Case {
        const char* what;
        int theme, level, mode;
        bool kings;        // two cards made Kings, so Pyramid removes one alone
        float beforeUndo;  // the removed cubes still shrink, or are gone
    };
    for (const Case& c :
         {Case{"matching pair, shrinking", 0, 0, 0, false, 0.05f}, Case{"matching pair, gone", 0, 3, 0, false, 1.0f},
          Case{"pyramid King alone", 0, 0, 1, true, 1.0f}, Case{"adventure with a bonus row", 1, 2, 0, false, 0.5f}}) {
        SCOPED_TRACE(c.what);
        StartPlaying(c.theme, c.level, c.mode);
        if (c.kings) {
            const auto cubes = CubesInPlay();
            for (size_t k = 0; k < 2; ++k) {
                const int index = ParseCellName(cubes[k]->Name())->index;
                cubes[k]->SetName(MakeCellName(index, k == 0 ? 113 : 213));
            }
        }
        RemoveOne();  // something in the history, the streak and the bonus row already
        Run(2.0f);    // its points are in the score
        const auto before = SavedGame();
        const int streak = board->Score().Streak();
        const auto row = board->Bonus().SaveRow();

        RemoveOne();
        Run(c.beforeUndo);
        EXPECT_NE(SavedGame(), before);
        ASSERT_TRUE(board->Undo());
        EXPECT_EQ(board->Score().Streak(), streak);
        EXPECT_EQ(board->Bonus().SaveRow(), row);
        Run(2.0f);
        EXPECT_EQ(SavedGame(), before);
        EXPECT_EQ(board->History().Size(), 1);
    }
}

TEST_F(UndoTest, UndoGoesBackToTheStartAndAcrossAShuffle) {
    StartPlaying(0, 2, 0);
    const auto start = SavedGame();
    RemoveOne();
    Run(2.0f);
    const auto afterRemoval = SavedGame();
    play->OnButtonShuffle();
    Run(1.5f);  // past the shuffle's lock
    ASSERT_EQ(context.play.shufflesLeft, 2);
    RemoveOne();
    Run(1.0f);

    ASSERT_TRUE(board->Undo());  // the removal after the shuffle
    Run(0.5f);
    ASSERT_TRUE(board->Undo());  // the shuffle: its faces back, the shuffle given back
    Run(1.0f);
    EXPECT_EQ(SavedGame(), afterRemoval);
    EXPECT_EQ(context.play.shufflesLeft, 3);
    ASSERT_TRUE(board->Undo());
    Run(2.0f);
    EXPECT_EQ(SavedGame(), start);
    EXPECT_FALSE(board->Undo()) << "nothing before the start";
}

TEST_F(UndoTest, AContinuedGameCanStillBeUndone) {
    StartPlaying(0, 1, 0);
    const auto start = SavedGame();
    RemoveOne();
    Run(2.0f);
    const auto afterOne = SavedGame();
    RemoveOne();
    Run(2.0f);
    play->OnButtonExit();  // saves the game
    eng.Tick(kFrame);

    context.selection.continueSaved = true;
    context.play.hintsLeft = PrefsStore::GetInt("RPHint");
    ASSERT_TRUE(eng.LoadSceneNow("MainGame1"));
    eng.Tick(kFrame);
    Bind();
    WaitForFirstGroup();
    ASSERT_EQ(board->History().Size(), 2);
    ASSERT_TRUE(board->Undo());
    Run(2.0f);
    EXPECT_EQ(SavedGame(), afterOne);
    ASSERT_TRUE(board->Undo());
    Run(2.0f);
    EXPECT_EQ(SavedGame(), start);
}

TEST_F(UndoTest, ASaveWithoutAFittingHistoryContinuesWithNothingToUndo) {
    struct Case {
        const char* what;
        bool keep;         // the key stays
        std::string text;  // else its text
    };
    for (const Case& c : {Case{"saved before undo existed", false, ""}, Case{"damaged", true, "U1,22/R,10;zz"},
                          Case{"of another board", true, "U1,20"}}) {
        SCOPED_TRACE(c.what);
        StartPlaying(0, 0, 0);
        RemoveOne();
        Run(1.0f);
        play->OnButtonExit();
        eng.Tick(kFrame);
        if (c.keep)
            PrefsStore::SetString("RPUndo", c.text);
        else
            PrefsStore::Erase("RPUndo");
        context.selection.continueSaved = true;
        ASSERT_TRUE(eng.LoadSceneNow("MainGame1"));
        eng.Tick(kFrame);
        Bind();
        WaitForFirstGroup();
        EXPECT_EQ(board->State().cardsLeft, 22) << "the board comes back whole";
        EXPECT_FALSE(board->History().CanUndo());
        EXPECT_FALSE(board->Undo());
    }
}

// ---- same deal ----

TEST_F(UndoTest, AgainAndRestartDealTheSameCardsAndNextDealsAfresh) {
    StartPlaying(0, 4, 0);
    const auto dealt = DealtNames();

    board->State().cleared = true;  // the level is over: the final dialog
    Run(0.7f);
    ASSERT_EQ(play->endStage, 2);
    play->buttonLockTime = 0.0f;
    play->OnButtonAgain();
    FollowSceneChange();
    EXPECT_EQ(DealtNames(), dealt) << "Again";

    Run(1.0f);  // past the button lock
    play->OnButtonRestart();
    ASSERT_TRUE(Find("Panel/RestartPanel")->IsActiveSelf()) << "Restart asks first";
    play->OnButtonRestartNo();
    EXPECT_FALSE(Find("Panel/RestartPanel")->IsActiveSelf());
    EXPECT_FALSE(play->leavingLevel);
    play->OnButtonRestart();
    play->OnButtonRestartYes();
    FollowSceneChange();
    EXPECT_EQ(DealtNames(), dealt) << "Restart";

    // The same level chosen again, as Next or the grid choose one: a fresh deal.
    StartPlaying(0, 4, 0);
    EXPECT_NE(DealtNames(), dealt);
}

TEST_F(UndoTest, RestartAfterContinueDealsTheSavedDealAndDropsTheSave) {
    StartPlaying(0, 6, 0);
    const auto dealt = DealtNames();
    RemoveOne();
    Run(1.0f);
    play->OnButtonExit();
    eng.Tick(kFrame);
    ASSERT_GT(PrefsStore::GetInt("RPCount"), 0);

    Random::Seed(99);  // another run of the program
    context.selection.continueSaved = true;
    ASSERT_TRUE(eng.LoadSceneNow("MainGame1"));
    eng.Tick(kFrame);
    Bind();
    WaitForFirstGroup();
    play->buttonLockTime = 0.0f;
    play->OnButtonRestart();
    play->OnButtonRestartYes();
    EXPECT_EQ(PrefsStore::GetInt("RPCount"), 0) << "the game given up cannot be continued";
    FollowSceneChange();
    EXPECT_EQ(DealtNames(), dealt);
}

// ---- keys and vibration ----

TEST_F(UndoTest, BackspaceAndCtrlZUndoButAUsedHintStaysUsed) {
    StartPlaying(0, 0, 0);
    struct Case {
        KeyCode key;
        bool control;
        bool undoes;
    };
    for (const Case& c :
         {Case{KeyCode::Backspace, false, true}, Case{KeyCode::Z, true, true}, Case{KeyCode::Z, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.key) * 2 + c.control);
        RemoveOne();
        Run(0.5f);
        const int steps = board->History().Size();
        eng.GetInput().Next().modifiers = c.control ? kModifierCtrl : 0u;
        eng.GetInput().Key(c.key);
        Run(0.5f);
        eng.GetInput().Next().modifiers = 0u;
        EXPECT_EQ(board->History().Size(), c.undoes ? steps - 1 : steps);
    }
    // A hint once used is not given back.
    play->buttonLockTime = 0.0f;
    play->OnButtonHint();
    ASSERT_EQ(context.play.hintsLeft, 4);
    RemoveOne();
    Run(0.5f);
    eng.GetInput().Key(KeyCode::Backspace);
    Run(0.5f);
    EXPECT_EQ(context.play.hintsLeft, 4);
}

TEST_F(UndoTest, APairBuzzesShortAWrongPairLongUnlessTurnedOff) {
    MotorHaptics motor;
    HapticsBackend::SetCurrent(&motor);
    StartPlaying(0, 0, 0);
    EXPECT_TRUE(Find("Panel/MenuPanel/Canvas/ButtonVibrationOn")->IsActiveSelf()) << "a device that can vibrate";
    RemoveOne();
    ASSERT_EQ(motor.buzzes.size(), 1u);
    const auto cubes = CubesInPlay();
    for (size_t j = 1; j < cubes.size(); ++j) {
        const auto value = [](const Node* c) { return ParseCellName(c->Name())->value; };
        if (IsPair(0, value(cubes[0]), value(cubes[j]))) continue;
        const std::string second = cubes[j]->Name();
        Tap(cubes[0]->Name());
        Tap(second);
        break;
    }
    ASSERT_EQ(motor.buzzes.size(), 2u);
    EXPECT_GT(motor.buzzes[1], motor.buzzes[0]) << "the wrong pair buzzes longer";

    play->buttonLockTime = 0.0f;
    play->OnButtonVibrationOn();  // the face shown while on turns it off
    EXPECT_EQ(PrefsStore::GetInt("Vibration", -1), 0);
    EXPECT_TRUE(Find("Panel/MenuPanel/Canvas/ButtonVibrationOff")->IsActiveSelf());
    board->Select().Cancel();
    RemoveOne();
    EXPECT_EQ(motor.buzzes.size(), 2u);

    HapticsBackend::SetCurrent(nullptr);  // no motor: no setting to show
    StartPlaying(0, 0, 0);
    EXPECT_EQ(Find("Panel/MenuPanel/Canvas/ButtonVibrationOn"), nullptr);
    EXPECT_EQ(Find("Panel/MenuPanel/Canvas/ButtonVibrationOff"), nullptr);
}

}  // namespace
