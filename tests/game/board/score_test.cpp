/*
 * Tests what removing cubes earns and what the HUD shows for it: base points, streak bonuses, the
 * sound asked for, the tray of selected faces and the bonus frames. A test gives unused cubes
 * chosen faces, taps them and compares the change in the play context's pending points; the time
 * between removals decides whether the streak goes on. Cubes are handed out in order through one
 * shared index, so a board's cube is not used twice. The bonus tests reuse this setup with the
 * adventure theme and let the streak window pass where a payment must stand alone.
 */
#include <string>
#include <vector>

#include "board_fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/context/game_context.h"
#include "game/fx/tween.h"

using namespace engine;

namespace {

// Hands out the 24 cubes of level 0 in index order. The last two digits of a face code are the
// rank: 107 and 307 are two sevens, 113 is a King.
class ScoreTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // A later check compares the running total with an exact sum, so it has to start from
        // zero.
        context.play.pendingPoints = 0;
        BuildLevel(0);
        ASSERT_EQ(board->Select().Group(), 0);
        ASSERT_EQ(board->State().cardsLeft, 24);
        Run(3.1f);  // past the streak window of the board's start
        // A test that loops over cases calls SetUp again on the same fixture object, so the index
        // must return to 0 together with the new board.
        next_ = 0;
    }

    /// Removes the next two unused cubes as a pair with these faces; returns the points it earned.
    int Pair(int firstFace, int secondFace) {
        const std::string a = SetFace(next_, firstFace);
        const std::string b = SetFace(next_ + 1, secondFace);
        next_ += 2;
        // This tap only selects; the second one completes the pair, so the result is measured
        // around that one.
        Tap(a);
        return TapScoring(b);
    }

    /// Taps and returns the points that tap earned.
    int TapScoring(const std::string& name) {
        // The result is a difference, so earlier removals do not matter, and the base, combo and
        // bonus points of one tap come out as a single sum.
        const int before = context.play.pendingPoints;
        Tap(name);
        return context.play.pendingPoints - before;
    }

    // The index moves on even if the cube is never removed; after the call the cube just named is
    // at next_ - 1.
    std::string NextCube(int face) { return SetFace(next_++, face); }

    /// Shown children of a HUD holder whose names start with `prefix` (the hidden layout
    /// references of the scene share the tray items' name).
    static std::vector<Node*> ChildrenNamed(const char* holder, std::string_view prefix) {
        std::vector<Node*> out;
        const Node* h = Find(holder);
        // A holder that is not found gives an empty list.
        for (int c = 0; h != nullptr && c < h->ChildCount(); ++c) {
            Node* child = h->GetChild(c);
            if (child->IsActiveSelf() && child->Name().starts_with(prefix)) out.push_back(child);
        }
        return out;
    }
    static std::vector<Node*> TrayItems() { return ChildrenNamed("Panel/MenuPanel/Canvas/SeledObjects", "SeledObj0"); }

    // Returns an empty string when there is no image part or no sprite, so a missing picture shows
    // up as a failed comparison and no null is followed.
    static std::string PictureName(const Node& o) {
        const Image* image = o.GetPart<Image>();
        return image != nullptr && image->sprite != nullptr ? image->sprite->name : "";
    }

    // Index of the next unused cube; with 24 cubes a board has room for twelve pairs.
    int next_ = 0;
};

// Twelve quick pairs form one streak. The 4th pair (i = 3) earns 10 + 100 = 110, the 7th 10 + 200
// = 210 and the 9th 10 + 500 = 510. The badge is looked up at these three pairs, where the extra
// part changes.
TEST_F(ScoreTest, ComboPointsAndSoundsFollowTheStreakLength) {
    // The 4th to 6th quick removals add 100, the 7th and 8th 200, the 9th and later 500.
    const int expected[] = {10, 10, 10, 110, 110, 110, 210, 210, 510, 510, 510, 510};
    Node* holder = Find("Panel/MenuPanel/Canvas/ComboObjects");
    ASSERT_NE(holder, nullptr);
    const Rect area = holder->GetPart<RectTransform>()->WorldRect();
    // A NodeRef turns false once its node is gone, which a plain pointer could not tell after the
    // wait at the end.
    NodeRef firstBadge;
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE("pair " + std::to_string(i + 1));
        const int face = 101 + i;
        EXPECT_EQ(Pair(face, face + 200), expected[i]);
        EXPECT_EQ(context.play.sounds.Latest(), i < 3 ? Sound::Paired : Sound::Combo);
        if (i == 3 || i == 6 || i == 8) {
            // The badge is named after the extra part alone: 510 - 10 gives Inc500.
            const std::string badge = "Inc" + std::to_string(expected[i] - 10);
            Node* o = holder->FindChild(badge);
            ASSERT_NE(o, nullptr) << badge;
            // In the holder's area from its start to the top of its rise.
            const Rect r = o->GetPart<RectTransform>()->WorldRect();
            // The rise is in the holder's local units, so it is scaled to world size before it is
            // added to the badge's top edge.
            const float rise = Scoring::kBadgeRise * holder->GetTransform().LossyScale().y;
            EXPECT_GE(r.x, area.x - 0.01f);
            EXPECT_LE(r.x + r.w, area.x + area.w + 0.01f);
            EXPECT_GE(r.y, area.y - 0.01f);
            EXPECT_LE(r.y + r.h + rise, area.y + area.h + 0.01f);
            EXPECT_FALSE(o->GetPart<Image>()->raycastTarget) << "the badge lets taps through to the board";
            if (i == 3) firstBadge = o;
        }
    }
    // 3 x 10 + 3 x 110 + 2 x 210 + 4 x 510 = 2820; the twelve pairs use up all 24 cubes.
    EXPECT_EQ(context.play.pendingPoints, 2820);
    EXPECT_FALSE(board->Bonus().RunShowing()) << "a challenge board has no bonus frames";
    EXPECT_TRUE(ChildrenNamed("Panel/MenuPanel/Canvas/BonusObjects", "DefBonus").empty());
    Run(3.5f);
    EXPECT_FALSE(firstBadge) << "the combo badge removes itself";
}

// The first removal after a pause leaves the streak at 0 and the next one makes it 1. A mismatch
// also sets it to 0, but the window is still open then, so the following pair counts 1.
TEST_F(ScoreTest, MismatchAndIdleTimeBreakTheStreakButAGroupChangeDoesNot) {
    Pair(101, 201);
    Pair(102, 202);
    EXPECT_EQ(board->Score().Streak(), 1);

    Tap(NextCube(103));
    Tap(NextCube(104));  // no match: the 4 is selected instead
    EXPECT_EQ(board->Score().Streak(), 0);
    // The 4 left selected by the mismatch is the first half of this pair, so one tap completes it.
    EXPECT_EQ(TapScoring(NextCube(304)), 10);
    EXPECT_EQ(board->Score().Streak(), 1) << "a pair soon after a mismatch counts 1, not 0";

    Run(3.1f);
    // Time alone brings the streak down; no new removal is needed.
    EXPECT_EQ(board->Score().Streak(), 0);
    Pair(105, 205);
    EXPECT_EQ(board->Score().Streak(), 0) << "the first scoring after a pause starts the streak at 0";
    Pair(106, 206);
    EXPECT_EQ(board->Score().Streak(), 1);

    // A cube of another group only switches the group; the streak goes on there.
    const std::string away = NextCube(107);
    Cube(next_ - 1)->SetParent(Find("MastObjs/Group1"));
    const std::string partner = NextCube(207);
    Cube(next_ - 1)->SetParent(Find("MastObjs/Group1"));
    Tap(away);
    ASSERT_EQ(board->Select().Group(), 1);
    // The tap before this was spent on the switch; this one selects the cube.
    Tap(away);
    EXPECT_EQ(TapScoring(partner), 10);
    EXPECT_EQ(board->Score().Streak(), 2);
}

// In pyramid mode 6 + 7 = 13 makes a pair and a King goes by itself. Two Kings, a pair and a third
// King are four removals in a row, so the last earns 110.
TEST_F(ScoreTest, APyramidKingScoresAloneAndCountsInTheStreak) {
    board->selectedMode = 1;
    EXPECT_EQ(TapScoring(NextCube(113)), 10);
    EXPECT_EQ(context.play.sounds.Latest(), Sound::Paired);
    EXPECT_EQ(TapScoring(NextCube(213)), 10);
    EXPECT_EQ(Pair(106, 207), 10);
    EXPECT_EQ(TapScoring(NextCube(313)), 110) << "fourth in a row";
    EXPECT_EQ(context.play.sounds.Latest(), Sound::Combo);

    // The 5 is still selected when the King is tapped. That counts as a mismatch, and the King's
    // own removal then brings the streak from 0 to 1.
    Tap(NextCube(105));
    EXPECT_EQ(TapScoring(NextCube(413)), 10) << "a King after a mismatch restarts the streak";
    EXPECT_EQ(board->Score().Streak(), 1);
}

TEST_F(ScoreTest, TrayShowsTheSelectionAndRaisesRemovedFaces) {
    // An item waits while its cube is merely selected and leaves this state when the face starts
    // to rise.
    const auto waiting = [](Node* o) { return o->GetPart<Tween>()->state == Tween::State::kWaiting; };
    const std::string first = NextCube(107);
    Tap(first);
    auto items = TrayItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(waiting(items[0]));
    EXPECT_EQ(PictureName(*items[0]), FaceName(board->Cubes().faces[0]));
    EXPECT_EQ(items[0]->GetTransform().LocalPosition(), board->Tray().Place(0));

    Tap(NextCube(105));  // a new selection replaces the waiting face
    items = TrayItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(PictureName(*items[0]), FaceName(board->Cubes().faces[1]));

    Tap(NextCube(305));
    items = TrayItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1]->GetTransform().LocalPosition(), board->Tray().Place(1));
    for (Node* o : items) EXPECT_FALSE(waiting(o)) << "both faces of the pair rise";
    Run(2.6f);
    EXPECT_TRUE(TrayItems().empty());

    // Pyramid: a King tapped while a card is selected takes the deselected face up with it.
    board->selectedMode = 1;
    Tap(NextCube(106));
    Tap(NextCube(213));
    items = TrayItems();
    ASSERT_EQ(items.size(), 2u);
    for (Node* o : items) EXPECT_FALSE(waiting(o));
}

// ShowRemoved fills the tray with faces but removes no cube, so cube 0 is still there to be
// selected.
TEST_F(ScoreTest, AFullTrayTakesNoNewFace) {
    for (int i = 0; i < SelectionTray::kCapacity; ++i) board->Tray().ShowRemoved(1, board->Cubes().Face(i));
    Tap(NextCube(107));
    EXPECT_EQ(TrayItems().size(), 12u);
    EXPECT_EQ(board->Select().Count(), 1) << "the selection itself goes on";
    Run(2.6f);
    Tap(NextCube(108));
    EXPECT_EQ(TrayItems().size(), 1u) << "room again once the risen faces are gone";
}

// Bonus frames: adventure boards only.
class BonusTest : public ScoreTest {
protected:
    void SetUp() override {
        ScoreTest::SetUp();
        board->theme = Theme::Adventure;
    }

    /// A pair of this rank, after the streak window has passed so no combo points mix in.
    int QuietPair(int rank) {
        // With the streak back at 0 a pair earns exactly 10, so whatever exceeds 10 is bonus.
        Run(3.1f);
        return Pair(100 + rank, 300 + rank);
    }

    static std::vector<Node*> BonusFrameObjects() {
        return ChildrenNamed("Panel/MenuPanel/Canvas/BonusObjects", "DefBonus");
    }
};

// Ranks wrap after the King: seed 212 has rank 12, so the run wants 13 and then 1 to 4.
TEST_F(BonusTest, ARunWantsTheFiveRanksAfterItsSeed) {
    struct Case {
        int seed;
        int wanted[5];
    };
    const Case cases[] = {{105, {6, 7, 8, 9, 10}}, {212, {13, 1, 2, 3, 4}}, {413, {1, 2, 3, 4, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        board->Bonus().StartRun(c.seed);
        eng.Tick(kFrame);
        const auto frames = BonusFrameObjects();
        ASSERT_EQ(frames.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(board->Bonus().Wanted(i), c.wanted[i]);
            EXPECT_EQ(frames[static_cast<size_t>(i)]->Name(), "DefBonus" + std::to_string(i));
            EXPECT_EQ(PictureName(*frames[static_cast<size_t>(i)]), BonusSpriteName(c.wanted[i]));
            EXPECT_FLOAT_EQ(frames[static_cast<size_t>(i)]->GetPart<Image>()->color.a, 0.7f);
        }
        // The frames are taken away and a frame is run before the next case, which must find just
        // its own five.
        board->Bonus().RemoveWantedFrames();
        eng.Tick(kFrame);
    }
}

// For filled = 3 the King seeds the run, pairs of 1, 2 and 3 fill frames, and the 7 breaks it for
// 10 + 200 = 210.
TEST_F(BonusTest, ARunPaysByTheFramesItFilled) {
    struct Case {
        int filled;  // frames filled before a card that is not wanted; 5 is a full run
        int paid;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {2, 100}, {3, 200}, {4, 500}, {5, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filled);
        SetUp();
        EXPECT_EQ(QuietPair(13), 10) << "a King seeds a run wanting 1 to 5 and fills nothing";
        ASSERT_TRUE(board->Bonus().RunShowing());
        for (int rank = 1; rank <= c.filled && rank < 5; ++rank) {
            EXPECT_EQ(QuietPair(rank), 10);
            EXPECT_EQ(board->Bonus().FilledCount(), rank);
        }
        // The loop fills at most four frames, so in a full run the 5 fills the last one here. Rank
        // 7 is outside 1 to 5 and ends the run early.
        const int last = c.filled == 5 ? QuietPair(5) : QuietPair(7);
        EXPECT_EQ(last, 10 + c.paid);
        EXPECT_EQ(context.play.sounds.Latest(), Sound::Paired) << "at a pair the score sound wins";
        EXPECT_FALSE(board->Bonus().RunShowing());
        EXPECT_TRUE(BonusFrameObjects().empty());
        const auto texts = ChildrenNamed("Panel/MenuPanel/Canvas/BonusObjects", "BonusAddText");
        if (c.paid > 0) {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0]->GetPart<Text>()->text, "+" + std::to_string(c.paid));
        } else {
            EXPECT_TRUE(texts.empty());
        }
        QuietPair(9);
        EXPECT_TRUE(board->Bonus().RunShowing()) << "the removal after a run seeds the next";
    }
}

TEST_F(BonusTest, PyramidFillsWithEitherCardAndAKingKeepsTheBonusSound) {
    board->selectedMode = 1;
    Run(3.1f);
    // The first card is the seed; had it been the 7, the first wanted rank would be 8.
    Pair(106, 207);  // seed 6: wants 7, 8, 9, 10, 11
    ASSERT_EQ(board->Bonus().Wanted(0), 7);
    Run(3.1f);
    Pair(406, 207);  // the second card is the wanted 7
    ASSERT_EQ(board->Bonus().FilledCount(), 1);
    EXPECT_EQ(PictureName(*board->Bonus().FilledFrame(0)), "pk_d7");
    Run(3.1f);
    Pair(308, 405);
    ASSERT_EQ(board->Bonus().FilledCount(), 2);

    Run(3.1f);
    // The frame is caught before the King ends the run, so its rise and its disappearance can
    // still be followed.
    NodeRef filled(board->Bonus().FilledFrame(0));
    // 10 for the King plus 100 for two filled frames; the wait before it keeps combo points out.
    EXPECT_EQ(TapScoring(NextCube(113)), 110) << "a King breaks the run after two frames";
    EXPECT_EQ(context.play.sounds.Latest(), Sound::Bonus);
    EXPECT_EQ(filled->GetPart<Tween>()->state, Tween::State::kRunning) << "filled frames rise";
    Run(3.0f);
    EXPECT_FALSE(filled);
}

}  // namespace
