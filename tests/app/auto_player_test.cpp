// The autoplayer in this process: it removes what the pairing rule removes and nothing else.

#include "app/auto_player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/render/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/store/memory_prefs.h"
#include "engine/store/prefs_store.h"
#include "game/board/board.h"
#include "game/context/game_context.h"
#include "game/menu/main_menu.h"
#include "game/play/play_screen.h"
#include "game/rules/cell_name.h"
#include "game/rules/pairing_cases.h"
#include "scenes/scenes.h"

using namespace engine;

namespace {

class AutoPlayerTest : public ::testing::Test {
protected:
    GameContext context;  // first: outlives the engine and its behaviours
    void SetUp() override {
        PrefsStore::UseBackend(std::make_unique<MemoryPrefs>());
        AudioBackend::SetCurrent(&audio);
        RegisterScenes(context);
        Screen::width = 1080;
        Screen::height = 1920;
    }
    void TearDown() override { AudioBackend::SetCurrent(nullptr); }

    /// Level 0 in `mode` with only cube 0 (value a) and, unless b is 0, cube 1 (value b) left.
    void BoardOf(int mode, int a, int b) {
        Random::Seed(3);
        context.selection.mode = mode;
        context.selection.level = 0;
        ASSERT_TRUE(eng.LoadSceneNow("MainGame1"));
        PlayScreen* play = nullptr;
        for (int i = 0; i < 900 && (play == nullptr || !play->playStarted); ++i) {
            eng.Tick(kFrame);
            play = Find("PlayControl")->GetPart<PlayScreen>();
        }
        ASSERT_TRUE(play->playStarted);
        Board* board = Find("Scripts")->GetPart<Board>();
        const int keep = b == 0 ? 1 : 2;
        for (int i = 0; i < board->State().cardsAtStart; ++i) {
            Node* cube = board->Cubes().objects[static_cast<size_t>(i)].Get();
            if (i < keep) {
                cube->SetName(MakeCellName(i, (i == 0 ? 100 + a : 300 + b)));
                continue;
            }
            cube->SetName("zzz9");
            Destroy(cube);
        }
        board->State().cardsLeft = keep;
        board->State().cardsLeftInGroup[0] = keep;
        eng.Tick(kFrame);
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    NullAudio audio;
    Engine eng;
};

TEST_F(AutoPlayerTest, RemovesWhatThePairingTableRemoves) {
    for (const PairingCase& c : kPairingCases) {
        SCOPED_TRACE(c.what);
        BoardOf(c.mode, c.a, c.b);
        AutoPlayer::Options options;
        options.timeLimitSeconds = 30.0f;  // a lone card ends the run here, orbiting or zooming
        options.showProgress = false;
        AutoPlayer player(context, eng, options);
        while (player.GetOutcome() == AutoPlayer::Outcome::Playing) {
            player.Step(kFrame);
            eng.Tick(kFrame);
        }
        // One removal clears the board exactly when the cards go together (or the one alone),
        // and every tap took a card: the autoplayer never taps cards that the rule keeps.
        const bool together = player.GetOutcome() == AutoPlayer::Outcome::Cleared && player.Removals() == 1;
        EXPECT_EQ(together, c.expected) << player.Reason();
        EXPECT_EQ(player.Taps(), (c.b == 0 ? 1 : 2) - player.CardsLeft());
    }
}

// Two partners far apart on either side of the point the camera orbits, and the view zoomed in
// as far as it goes: the camera re-frames to hold both, and the autoplayer finds them, orbiting
// or rolling the wheel back as a player would.
TEST_F(AutoPlayerTest, FindsPartnersFarApartInAZoomedInView) {
    BoardOf(0, 7, 7);
    Board* board = Find("Scripts")->GetPart<Board>();
    const Vector3 centre = board->State().groupCentres[0];
    board->Cubes().objects[0].Get()->GetTransform().SetPosition(centre + Vector3(12.0f, 4.0f, 0.0f));
    board->Cubes().objects[1].Get()->GetTransform().SetPosition(centre + Vector3(-12.0f, -4.0f, 0.0f));
    context.orbitCamera.zoom = 1000.0f;  // the camera keeps it to its nearest
    AutoPlayer::Options options;
    options.showProgress = false;
    options.timeLimitSeconds = 120.0f;
    AutoPlayer player(context, eng, options);
    while (player.GetOutcome() == AutoPlayer::Outcome::Playing) {
        player.Step(kFrame);
        eng.Tick(kFrame);
    }
    EXPECT_EQ(player.GetOutcome(), AutoPlayer::Outcome::Cleared) << player.Reason();
    EXPECT_EQ(player.Taps(), 2);
}

}  // namespace
