// The pairing rule: the functions themselves, and the taps and the hint search checked against
// the same table (the autoplayer's check is in tests/app/auto_player_test.cpp).

#include "game/rules/pairing_rule.h"

#include <vector>

#include "game/board/board_fixture.h"
#include "game/context/game_context.h"
#include "pairing_cases.h"

using namespace engine;

namespace {

TEST(PairingRuleTest, FunctionsFollowTheTable) {
    for (const PairingCase& c : kPairingCases) {
        SCOPED_TRACE(c.what);
        // A zero b turns the row into a question about one card, so the same table drives both
        // functions.
        EXPECT_EQ(c.b == 0 ? RemovedAlone(c.mode, c.a) : IsPair(c.mode, c.a, c.b), c.expected);
    }
    EXPECT_FALSE(IsPair(1, 0, 13)) << "0 is no card";
    EXPECT_FALSE(IsPair(0, 14, 14));
}

TEST(PairingRuleTest, EveryDealtPartnerIsRemovedWithItsCard) {
    for (const int mode : {0, 1}) {
        for (int suit = 1; suit <= 4; ++suit) {
            for (int v = 1; v <= 13; ++v) {
                const int face = suit * 100 + v;
                const int partner = PartnerFace(mode, face);
                EXPECT_EQ(partner / 100, suit) << face;
                // The second condition is for the pyramid King: 13 has no partner that adds up to
                // 13, so it counts as covered by leaving alone.
                EXPECT_TRUE(IsPair(mode, v, partner % 100) || RemovedAlone(mode, v)) << mode << " " << face;
            }
        }
    }
}

// The result lists positions, not values. In the pyramid row 6, 7, 7, 5, 8, 8 the 6 takes the
// first 7 and the 5 takes the first 8, which leaves positions 2 and 5.
TEST(PairingRuleTest, UnpairedCardsAreWhatNoRemovalCanTake) {
    struct Case {
        int mode;
        std::vector<int> values;
        std::vector<size_t> lone;
    };
    const Case cases[] = {
        {0, {}, {}},
        {0, {7, 3, 7, 3}, {}},
        {0, {7, 7, 7}, {2}},
        {0, {13}, {0}},
        {1, {13, 13, 13}, {}},
        {1, {6, 6, 7}, {1}},
        {1, {6, 7, 7, 5, 8, 8}, {2, 5}},
        {1, {1, 12, 12, 1}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(UnpairedCards(c.mode, c.values), c.lone) << c.mode << " " << c.values.size();
}

class PairingBoardTest : public BoardFixture {
protected:
    /// A fresh challenge board of level 0 in `mode`, its first group current.
    void FreshBoard(int mode) {
        // One test body runs through all the cases, so the fixture is set up again here to keep a
        // case from inheriting the previous board.
        SetUp();
        context.play.hintsLeft = 5;
        board->selectedMode = mode;
        BuildLevel(0);
        ASSERT_EQ(board->Select().Group(), 0);
    }
    // The reference is tested first, so a cube that no longer exists counts as out of play, as
    // does one whose name has changed.
    static bool InPlay(const NodeRef& cube) { return cube && IsCubeInPlay(cube->Name()); }
};

TEST_F(PairingBoardTest, TapsFollowTheTable) {
    for (const PairingCase& c : kPairingCases) {
        SCOPED_TRACE(c.what);
        FreshBoard(c.mode);
        const NodeRef first(Cube(0));
        const NodeRef second(Cube(1));
        Tap(SetFace(0, 100 + c.a));
        // Recorded between the taps because a pair must leave together. With two pyramid Kings the
        // first goes on its own tap, so firstStayed is false and the case does not count as a
        // pair.
        const bool firstStayed = InPlay(first);
        if (c.b == 0) {
            EXPECT_EQ(!firstStayed, c.expected);
            continue;
        }
        // The second card gets suit 3 and the first suit 1, so a match can rest on the values
        // alone.
        Tap(SetFace(1, 300 + c.b));
        EXPECT_EQ(firstStayed && !InPlay(first) && !InPlay(second), c.expected);
    }
}

TEST_F(PairingBoardTest, HintSearchFollowsTheTable) {
    for (const PairingCase& c : kPairingCases) {
        SCOPED_TRACE(c.what);
        FreshBoard(c.mode);
        // Only the cards of the case stay in play.
        for (int i = 0; i < board->State().cardsLeft; ++i) Cube(i)->SetName("zzz9");
        // The faces are set after the renaming loop, which also covers cubes 0 and 1; in the other
        // order it would take the case's own cards out of play.
        SetFace(0, 100 + c.a);
        if (c.b != 0) SetFace(1, 300 + c.b);
        board->ShowHint();
        const bool found = c.b == 0 ? board->Hint().FoundCards() == 1 && board->Hint().Found(0).Get() == Cube(0)
                                    : board->Hint().FoundCards() == 2 && board->Hint().Found(0).Get() == Cube(0) &&
                                          board->Hint().Found(1).Get() == Cube(1);
        EXPECT_EQ(found, c.expected);
    }
}

}  // namespace
