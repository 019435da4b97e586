/*
 * Checks which cubes a hint marks, what showing it costs and what it changes on the board. Tests
 * first reduce a freshly built level to a few known faces by renaming cubes, then ask for a hint
 * and read the found cubes, the markers, the hint count and the last sound. A hint stays up for
 * 10.5 s and refuses another meanwhile, so tests that ask twice run the clock past that time in
 * between.
 */
#include <string>
#include <vector>

#include "board_fixture.h"
#include "game/context/game_context.h"

using namespace engine;

namespace {

class HintTest : public BoardFixture {
protected:
    // The table test also calls this once per case, to get a newly loaded scene, five hints and no
    // hint showing.
    void SetUp() override {
        BoardFixture::SetUp();
        context.play.hintsLeft = 5;
        board->State().hintTimeLeft = 0.0f;
        BuildLevel(0);
        ASSERT_EQ(board->Select().Group(), 0);
    }

    /// Gives cubes 0, 1, … these faces and takes every other cube of the board out of play.
    void KeepOnly(const std::vector<int>& faces) {
        // Renaming leaves cardsLeft as it is, so the loop reaches every cube, and a name such as
        // zzz9 keeps a cube out of the search although it still exists.
        for (int i = 0; i < board->State().cardsLeft; ++i) {
            if (i < static_cast<int>(faces.size()))
                SetFace(i, faces[static_cast<size_t>(i)]);
            else
                Cube(i)->SetName("zzz9");
        }
    }

    void Hint() {
        // With the list emptied first, the latest sound can only come from this hint.
        context.play.sounds.Clear();
        board->ShowHint();
    }

    /// Hint markers that exist.
    int Markers() const {
        int n = 0;
        // A NodeRef whose node is gone converts to false, so markers that were removed are not
        // counted.
        for (const NodeRef* m : {&board->Hint().Marker(0), &board->Hint().Marker(1)}) n += static_cast<bool>(*m);
        return n;
    }
};

TEST_F(HintTest, SearchFollowsTheModeRule) {
    struct Case {
        const char* what;
        int mode;
        std::vector<int> faces;
        int outOfPlay;      // cube renamed as if removed, -1 none
        // A King removed alone is reported as both first and second, with a found count of 1 and
        // one marker.
        int first, second;  // cube indexes marked; -1 nothing found
        int found;          // FindHintOneCount
    };
    const Case cases[] = {
        {"matching 3 5 3: the two threes", 0, {103, 205, 303}, -1, 0, 2, 2},
        {"matching: a lone King is no hint", 0, {113, 204}, -1, -1, -1, 0},
        {"pyramid King and 4: the King alone", 1, {113, 204}, -1, 0, 0, 1},
        {"pyramid 6 7 King: the pair before the King", 1, {106, 207, 313}, -1, 0, 1, 2},
        {"pyramid two Kings are no pair", 1, {113, 213}, -1, 0, 0, 1},
        {"pyramid: a removed 7 is passed over", 1, {106, 107, 207}, 1, 0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // The level was dealt in matching mode; switching the rule afterwards does no harm because
        // KeepOnly replaces the faces.
        board->selectedMode = c.mode;
        KeepOnly(c.faces);
        if (c.outOfPlay >= 0) Cube(c.outOfPlay)->SetName("zzz0");
        Hint();  // the cubes are still flying in: markers are compared where they were placed
        EXPECT_EQ(board->Hint().FoundCards(), c.found);
        // An empty search must leave no trace: no marker, no sound, no hint spent and no hint time
        // started.
        if (c.first < 0) {
            EXPECT_EQ(Markers(), 0);
            EXPECT_EQ(context.play.hintsLeft, 5) << "nothing shown, no hint used";
            EXPECT_TRUE(context.play.sounds.Pending().empty());
            EXPECT_LE(board->State().hintTimeLeft, 0.0f);
            continue;
        }
        EXPECT_EQ(board->Hint().Found(0).Get(), Cube(c.first));
        EXPECT_EQ(board->Hint().Found(1).Get(), Cube(c.second));
        ASSERT_EQ(Markers(), c.found);
        // No frame runs between the hint and this comparison, so a cube still in flight has not
        // moved away from its marker.
        const auto on = [](const NodeRef& marker, Node* cube) {
            return Distance(marker->GetTransform().Position(), cube->GetTransform().Position()) < 1e-4f;
        };
        EXPECT_TRUE(on(board->Hint().Marker(0), Cube(c.first)));
        if (c.found == 2) {
            EXPECT_TRUE(on(board->Hint().Marker(1), Cube(c.second)));
        }
        EXPECT_EQ(context.play.hintsLeft, 4);
        EXPECT_EQ(context.play.sounds.Latest(), Sound::Hint);
    }
}

TEST_F(HintTest, AHintDropsTheSelectionBreaksTheStreakAndBlocksTheNext) {
    KeepOnly({107, 307, 109, 209, 101, 201, 105});
    // The sevens and the nines go, which builds a streak; the aces at 4 and 5 remain as the only
    // pair for the hint.
    for (const int i : {0, 1, 2, 3, 6}) Tap(Cube(i)->Name());  // two pairs, then the 5 selected
    ASSERT_EQ(board->Select().Count(), 1);
    ASSERT_GT(board->Score().Streak(), 0);
    context.play.hintsLeft = 0;

    Hint();
    EXPECT_EQ(board->Select().Count(), 0);
    EXPECT_FALSE(Find("MJMask0")->IsActiveSelf());
    EXPECT_EQ(board->Score().Streak(), 0);
    EXPECT_EQ(context.play.hintsLeft, 0) << "shown at 0 and stays 0";
    EXPECT_FLOAT_EQ(board->State().hintTimeLeft, 10.5f);
    EXPECT_EQ(board->Hint().Found(0).Get(), Cube(4));

    Run(0.2f);
    context.play.hintsLeft = 3;
    // This reference follows the marker that is showing now, so it would turn false if the refused
    // hint had replaced it.
    NodeRef marker = board->Hint().Marker(0);
    Hint();
    EXPECT_EQ(context.play.hintsLeft, 3) << "refused while a hint shows";
    EXPECT_TRUE(marker) << "the marker shown stays";

    // 0.2 s and 10.4 s make 10.6 s, just past the 10.5 s a hint lasts.
    Run(10.4f);
    EXPECT_FALSE(marker) << "markers go when the hint time is over";
    Hint();
    EXPECT_EQ(context.play.hintsLeft, 2);
}

TEST_F(HintTest, APairInALaterGroupMakesThatGroupCurrent) {
    KeepOnly({104, 105, 305});  // group 0 holds nothing removable once the fives move
    // Group 2 is searched only if the group count reaches past it, and level 0 has one group.
    context.play.groupCount = 3;
    Cube(1)->SetParent(Find("MastObjs/Group2"));
    Cube(2)->SetParent(Find("MastObjs/Group2"));
    // The stored centre lies far from the two cubes, so the target check below passes only if the
    // midpoint of the cubes is used.
    board->State().groupCentres[2] = Vector3(40.0f, 2.0f, -12.0f);

    Hint();
    EXPECT_EQ(board->Select().Group(), 2);
    EXPECT_EQ(context.play.sounds.Latest(), Sound::Hint) << "over the group-change sound";
    EXPECT_EQ(Markers(), 2);
    EXPECT_EQ(board->Hint().Found(0).Get(), Cube(1));
    const Vector3 centre = (Cube(1)->GetTransform().Position() + Cube(2)->GetTransform().Position()) * 0.5f;
    EXPECT_LT(Distance(Find("MastTargetObj")->GetTransform().Position(), centre - Vector3(0.0f, 4.0f, 0.0f)), 1e-4f)
        << "the target goes to the centre of the group's cubes in play";

    Run(10.6f);
    // The new four pairs with cube 0 in group 0, so a search that began at group 0 would now find
    // that pair first.
    SetFace(3, 304);  // now group 0 has a pair too, but the current group comes first
    Hint();
    EXPECT_EQ(board->Select().Group(), 2);
    EXPECT_EQ(board->Hint().Found(0).Get(), Cube(1));
}

}  // namespace
