// Two game contexts side by side: a board played on one of them leaves the other context, and
// a second board made on it, exactly as they were.

#include <string>

#include "board_fixture.h"
#include "engine/scene/world.h"
#include "game/context/game_context.h"

using namespace engine;

namespace {

using TwoContextsTest = BoardFixture;

TEST_F(TwoContextsTest, ABoardChangesOnlyItsOwnContextAndState) {
    GameContext other;
    other.play.hintsLeft = 4;
    other.play.shufflesLeft = 2;
    other.play.groupCount = 7;
    Board* second = CreateNode("SecondBoard")->AddPart<Board>(other);
    context.play.hintsLeft = 5;
    context.play.shufflesLeft = 3;

    BuildLevel(0);
    const std::string a = SetFace(0, 107);
    const std::string b = SetFace(1, 307);
    Tap(a);
    Tap(b);
    board->ShowHint();
    ASSERT_GT(board->State().hintTimeLeft, 0.0f);
    Run(0.2f);
    board->Shuffle();
    Run(0.2f);

    // The played board and its context took every step.
    EXPECT_EQ(board->State().cardsLeft, 22);
    EXPECT_EQ(board->State().cardsAtStart, 24);
    EXPECT_GT(context.play.pendingPoints, 0);
    EXPECT_EQ(context.play.hintsLeft, 4);
    EXPECT_EQ(context.play.shufflesLeft, 2);
    EXPECT_EQ(context.play.groupCount, 1);

    // The other context and the board made on it saw none of it.
    EXPECT_EQ(other.play.pendingPoints, 0);
    EXPECT_EQ(other.play.hintsLeft, 4);
    EXPECT_EQ(other.play.shufflesLeft, 2);
    EXPECT_EQ(other.play.groupCount, 7);
    EXPECT_TRUE(other.play.sounds.Pending().empty());
    EXPECT_EQ(other.play.alertText, "");
    EXPECT_EQ(second->GroupCount(), 7);
    EXPECT_EQ(second->State().cardsLeft, 0);
    EXPECT_EQ(second->State().cardsAtStart, 0);
    EXPECT_EQ(second->State().cardsLeftInGroup[0], 0);
    EXPECT_EQ(second->State().hintTimeLeft, 0.0f);
    EXPECT_FALSE(second->State().cleared);
    EXPECT_EQ(second->Overlaps().counted, 0);
}

}  // namespace
