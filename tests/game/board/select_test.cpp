/*
 * Tests what a tap on a cube does: select, replace the selection, remove a pair or a lone King,
 * refuse a wrong pair, or switch the group. A test gives cubes chosen faces, sends their names to
 * the board and then reads the selection, the card counts, the sounds and the scene nodes. Removal
 * happens in two stages, with the counts changing at once and the node going after its shrink, so
 * the checks depend on how many frames have run. Other tests cover the camera target, the flag
 * raised after the last card and the probe for overlapping cubes.
 */
#include "board_fixture.h"
#include "engine/physics/physics.h"
#include "game/board/overlap_probe.h"
#include "game/context/game_context.h"
#include "game/fx/tween.h"

using namespace engine;

namespace {

// Starts on level 0 with group 0 current; a tap on a cube of another group would switch groups and
// select nothing.
class SelectTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        BuildLevel(0);
        ASSERT_EQ(board->Select().Group(), 0);
    }
};

// One row of the tap table: the state before the tap, the tap and what must hold afterwards. Zero
// can stand for no face because the codes in use start at 101.
struct TapCase {
    const char* what;
    int mode;            // 0 matching, 1 pyramid
    int selectedFace;    // face code of cube 0 selected first; 0: nothing selected
    int tappedFace;      // face code of cube 1; 0: tap cube 0 again
    int expectCount;     // selectedCount afterwards
    int expectSelected;  // cube index selected afterwards, -1 for none
    int expectCards;     // cards left of 24
    bool refused;        // a wrong pair: both cubes shake and the mismatch sound is asked for
};

// In pyramid mode 6 + 7 = 13 removes two cards (24 to 22), while 6 + 5 = 11 is refused and leaves
// the 5 selected. A King goes alone (24 to 23); a 6 selected before it is deselected but stays on
// the board.
const TapCase kTapCases[] = {
    {"nothing selected, tap selects", 0, 0, 107, 1, 1, 24, false},
    {"matching pair of sevens", 0, 107, 307, 0, -1, 22, false},
    {"no match selects the tapped cube instead", 0, 107, 105, 1, 1, 24, true},
    {"tapping the selected cube keeps it", 0, 107, 0, 1, 0, 24, false},
    {"matching: a king is just a card", 0, 0, 113, 1, 1, 24, false},
    {"pyramid 6 + 7", 1, 106, 207, 0, -1, 22, false},
    {"pyramid 6 + 5 selects the 5", 1, 106, 105, 1, 1, 24, true},
    {"pyramid king while a 6 is selected", 1, 106, 413, 0, -1, 23, false},
    {"pyramid king with nothing selected", 1, 0, 313, 0, -1, 23, false},
};

// The body of a card cube (its picture and collider) is shaking or turning.
bool Moving(const Node* cube) {
    // A cube that no longer exists, or one without a body, counts as not moving.
    const Node* body = cube != nullptr ? cube->FindChild("pk_body") : nullptr;
    if (body == nullptr) return false;
    // The body may carry several parts, so all are searched; a tween that has finished does not
    // count.
    for (const auto& p : body->Parts())
        if (const auto* t = dynamic_cast<const Tween*>(p.get()); t != nullptr && !t->Done()) return true;
    return false;
}

TEST_F(SelectTest, TapStateTable) {
    for (const TapCase& c : kTapCases) {
        SCOPED_TRACE(c.what);
        SetUp();  // a fresh board for every row
        board->selectedMode = c.mode;
        // With nothing to select first, cube 0 still gets a known face but is not tapped.
        const std::string first = SetFace(0, c.selectedFace != 0 ? c.selectedFace : 101);
        // Without a second face the same name is used twice, which taps the selected cube again.
        const std::string second = c.tappedFace != 0 ? SetFace(1, c.tappedFace) : first;
        if (c.selectedFace != 0) {
            Tap(first);
            ASSERT_EQ(board->Select().Count(), 1);
        }
        // Sounds of the first tap are dropped, so a mismatch found below comes from the tap under
        // test.
        context.play.sounds.Clear();
        board->SelectCube(second);
        // Sound and shake are read before any frame runs: they must start with the tap itself.
        EXPECT_EQ(context.play.sounds.Latest() == Sound::Mismatch, c.refused);
        EXPECT_EQ(Moving(Cube(0)), c.refused);
        EXPECT_EQ(Moving(Cube(1)), c.refused);
        Run(0.2f);
        EXPECT_EQ(board->Select().Count(), c.expectCount);
        if (c.expectSelected >= 0) {
            EXPECT_EQ(board->Select().SelectedName(), Cube(c.expectSelected)->Name());
        }
        EXPECT_EQ(board->State().cardsLeft, c.expectCards);
        EXPECT_EQ(board->State().cardsLeftInGroup[0], c.expectCards);
        // The selection mask shows exactly when one cube is selected.
        EXPECT_EQ(Find("MJMask0")->IsActiveSelf(), c.expectCount == 1);
    }
}

// The shake is the pictures' only: the cubes keep their places and turns throughout (the mask, the
// hints and the saved game read them), and the bodies end exactly where they were.
TEST_F(SelectTest, AWrongPairShakesBothCubesAndLeavesThemWhereTheyWere) {
    Run(6.0f);  // landed
    const std::string a = SetFace(0, 107);
    const std::string b = SetFace(1, 105);
    const std::string c = SetFace(2, 109);
    std::vector<Vector3> places;
    std::vector<Vector3> angles;
    for (int i = 0; i < 3; ++i) {
        places.push_back(Cube(i)->GetTransform().Position());
        angles.push_back(Cube(i)->GetTransform().EulerAngles());
    }
    // The rest position is local to the cube, so the one taken from cube 0 serves to check all
    // three bodies.
    const Vector3 bodyAt = Cube(0)->FindChild("pk_body")->GetTransform().LocalPosition();
    Tap(a);
    board->SelectCube(b);
    bool swung = false;
    // These frames must outlast the 0.15 s tap lock, or the next wrong tap would be ignored, and
    // still end before the first shake does.
    for (int f = 0; f < 10; ++f) {  // wrong again inside the first shake: the 5 shakes anew
        eng.Tick(kFrame);
        swung = swung || Cube(0)->FindChild("pk_body")->GetTransform().LocalPosition() != bodyAt;
    }
    // The 5 is selected by now, so the 9 makes a second wrong pair of cubes 1 and 2.
    board->SelectCube(c);
    EXPECT_TRUE(swung);
    EXPECT_TRUE(Moving(Cube(1)) && Moving(Cube(2)));
    EXPECT_EQ(Find("MJMask0")->GetTransform().Position(), places[2]) << "the mask is on the cube's own place";
    Run(0.5f);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Moving(Cube(i)));
        EXPECT_EQ(Cube(i)->GetTransform().Position(), places[static_cast<size_t>(i)]);
        EXPECT_EQ(Cube(i)->GetTransform().EulerAngles(), angles[static_cast<size_t>(i)]);
        EXPECT_EQ(Cube(i)->FindChild("pk_body")->GetTransform().LocalPosition(), bodyAt);
    }
    EXPECT_EQ(board->Select().SelectedName(), c);
    EXPECT_EQ(board->State().cardsLeft, 24);
}

// A removed cube is renamed to zzz and its slot number in the same call, so its old name no longer
// finds it while it shrinks. The slot stays taken until the shrink ends.
TEST_F(SelectTest, RemovedCubesLeavePlayAtOnceAndTheSceneAfterTheirShrink) {
    const std::string a = SetFace(0, 107);
    const std::string b = SetFace(1, 407);
    NodeRef cubeA(Cube(0));
    Tap(a);
    board->SelectCube(b);
    EXPECT_EQ(cubeA->Name(), "zzz0");
    EXPECT_EQ(Cube(1)->Name(), "zzz1");
    EXPECT_TRUE(board->Select().SlotInUse(0));
    EXPECT_TRUE(board->Select().SlotInUse(1));
    eng.Tick(kFrame);
    // One frame has run: 1 - 0.05 = 0.95.
    EXPECT_NEAR(cubeA->GetTransform().LocalScale().x, 0.95f, 1e-5f) << "0.05 a frame";
    Run(0.32f);
    EXPECT_FALSE(cubeA);
    EXPECT_FALSE(board->Select().SlotInUse(0));
}

// Taps come at 0, 0.1 and 0.16 s. The third is accepted only 0.06 s after the ignored one, so an
// ignored tap does not start the lock again.
TEST_F(SelectTest, TapsWithinTheLockAreIgnored) {
    const std::string a = SetFace(0, 107);
    const std::string b = SetFace(1, 105);
    board->SelectCube(a);
    Run(0.1f);
    board->SelectCube(b);
    EXPECT_EQ(board->Select().SelectedName(), a) << "second tap 0.1 s later ignored";
    Run(0.06f);
    board->SelectCube(b);
    EXPECT_EQ(board->Select().SelectedName(), b) << "accepted once 0.15 s have passed";
}

// The first two names belong to real cubes at this point, so they must be refused for their form
// and not because no such node is found. The selection, the count and the lock have to stay as
// they were.
TEST_F(SelectTest, NamesThatAreNotCellNamesAreIgnored) {
    const std::string a = SetFace(0, 107);
    Tap(a);
    Cube(1)->SetName("zzz0");  // a removed cube, still shrinking in its group
    Cube(2)->SetName("PK_00a2_107");
    for (const char* name : {"zzz0", "PK_00a2_107", "PK_0002", "", "Group0"}) {
        SCOPED_TRACE(name);
        board->SelectCube(std::string(name));
        EXPECT_EQ(board->Select().Count(), 1);
        EXPECT_EQ(board->Select().SelectedName(), a);
        EXPECT_EQ(board->State().cardsLeft, 24);
        EXPECT_LE(board->Select().LockLeft(), 0.0f) << "no tap lock either";
    }
}

TEST_F(SelectTest, TapOnAnotherGroupOnlySwitches) {
    Run(6.0f);  // landed: the centres are those of cubes at rest
    const std::string a = SetFace(0, 107);
    const std::string b = SetFace(1, 207);
    Tap(a);
    // Level 0 keeps its cubes in group 0, so this cube is alone in group 1 and the group's centre
    // is the cube's own position.
    Cube(1)->SetParent(Find("MastObjs/Group1"));
    // A stale centre: the switch aims at the group's cubes still in play instead.
    board->State().groupCentres[1] = Vector3(180.0f, 3.4f, 161.0f);
    context.play.sounds.Clear();
    Tap(b);
    EXPECT_EQ(board->Select().Group(), 1);
    EXPECT_EQ(board->Select().Count(), 0);
    EXPECT_EQ(context.play.sounds.Latest(), Sound::GroupChange);
    const Vector3 cube1 = Cube(1)->GetTransform().Position();
    // The camera target sits 4 units below the centre of the cubes.
    EXPECT_LT(Distance(Find("MastTargetObj")->GetTransform().Position(), cube1 - Vector3(0.0f, 4.0f, 0.0f)), 1e-4f);
    EXPECT_EQ(board->State().cardsLeft, 24);
    Tap(b);
    EXPECT_EQ(board->Select().Count(), 1) << "a second tap selects";
}

// What counts is the number left after the pair. Of 144, 92 - 2 = 90 recentres, but 100 does not
// although it is about 69 percent. Of 400, 250 recentres, while 280 is exactly 70 percent and does
// not.
TEST_F(SelectTest, CameraRecentresOnlyBelowSeventyPercentAtTheRightCounts) {
    struct Case {
        int start;
        int before;
        bool recentres;
    };
    const Case cases[] = {{144, 92, true},  {144, 102, false}, {144, 72, true},  {144, 82, false},
                          {400, 252, true}, {400, 232, false}, {400, 192, true}, {400, 282, false}};
    int face = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.before));
        // The counts are overwritten on the same board, so no large level is needed; each case
        // removes a new pair of its 24 cubes.
        board->State().cardsAtStart = c.start;
        board->State().cardsLeft = c.before;
        board->State().cardsLeftInGroup[0] = c.before;
        Node* target = Find("MastTargetObj");
        // The target is put at the origin so that any recentring shows as a change of position.
        target->GetTransform().SetPosition(Vector3(0.0f));
        const std::string a = SetFace(2 * face, 101 + face % 13);
        const std::string b = SetFace(2 * face + 1, 201 + face % 13);
        ++face;
        Tap(a);
        Tap(b);
        ASSERT_EQ(board->State().cardsLeft, c.before - 2);
        EXPECT_EQ(target->GetTransform().Position() != Vector3(0.0f), c.recentres);
    }
}

// The camera orbits what is left of the current group: once the centre of its remaining cubes
// lies well away from the point the camera aims at, a removal moves the target there; a small
// drift leaves it still, so the camera does not jump after every pair.
TEST_F(SelectTest, CameraFollowsTheRemainingCubesOfTheGroup) {
    struct Case {
        int mode;
        float staleBy;
        bool follows;
    };
    const Case cases[] = {{0, 5.0f, true}, {1, 5.0f, true}, {0, 0.5f, false}, {1, 0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.staleBy));
        SetUp();
        Run(6.0f);  // landed
        board->selectedMode = c.mode;
        board->State().cardsAtStart = 1000;  // keep the count-based re-centring out of the way
        // The stored centre and the target are shifted together, so the board takes the shifted
        // point as its present aim and only the cubes disagree with it.
        const Vector3 stale = board->State().groupCentres[0] + Vector3(c.staleBy, 0.0f, 0.0f);
        board->State().groupCentres[0] = stale;
        Node* target = Find("MastTargetObj");
        target->GetTransform().SetPosition(stale - Vector3(0.0f, 4.0f, 0.0f));
        if (c.mode == 0) {
            Tap(SetFace(0, 104));
            Tap(SetFace(1, 204));
        } else {
            Tap(SetFace(0, 313));  // a King goes alone
        }
        ASSERT_EQ(board->State().cardsLeft, c.mode == 0 ? 22 : 23);
        Vector3 sum(0.0f);
        int n = 0;
        for (int i = 0; i < 24; ++i) {
            // Removed cubes may still be shrinking in the scene under their new name; counting
            // them would pull the expected centre off.
            if (Cube(i) == nullptr || !IsCubeInPlay(Cube(i)->Name())) continue;
            sum += Cube(i)->GetTransform().Position();
            ++n;
        }
        const Vector3 live = sum / static_cast<float>(n) - Vector3(0.0f, 4.0f, 0.0f);
        const Vector3 at = target->GetTransform().Position();
        if (c.follows)
            EXPECT_LT(Distance(at, live), 1e-3f);
        else
            EXPECT_LT(Distance(at, stale - Vector3(0.0f, 4.0f, 0.0f)), 1e-4f);
    }
}

// The count is set so that the next removal is the last: 2 before a pair, 1 before a King. The
// flag must still be down after 0.25 s and up after 0.35 s.
TEST_F(SelectTest, FinalFlagRisesThreeTenthsAfterTheLastCard) {
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        SetUp();
        board->selectedMode = mode;
        if (mode == 0) {
            board->State().cardsLeft = 2;
            Tap(SetFace(0, 109));
            board->SelectCube(SetFace(1, 309));
        } else {
            board->State().cardsLeft = 1;
            board->SelectCube(SetFace(0, 213));
        }
        ASSERT_EQ(board->State().cardsLeft, 0);
        Run(0.25f);
        EXPECT_FALSE(board->State().cleared);
        Run(0.1f);
        EXPECT_TRUE(board->State().cleared);
    }
}

// All slots are taken before one more removal is asked for. The slots must stay in use after that
// call, and cube 0, whose removal began first, must be gone 0.4 s later.
TEST_F(SelectTest, RemovalSlotsRunOutWithoutLosingTheCount) {
    for (int i = 0; i < CubeSelection::kRemovalSlots; ++i) board->Select().StartRemoval(Cube(i));
    board->Select().StartRemoval(Cube(CubeSelection::kRemovalSlots - 1));
    for (int i = 0; i < CubeSelection::kRemovalSlots; ++i) EXPECT_TRUE(board->Select().SlotInUse(i));
    NodeRef extra(Cube(0));
    Run(0.4f);
    EXPECT_FALSE(extra);
}

TEST_F(SelectTest, OverlapProbeReportsCubesInsideOneAnother) {
    Run(6.0f);  // landed
    ASSERT_TRUE(board->State().flyInDone);
    // The name is kept because the alert must list this cube directly under its heading.
    const std::string inside = Cube(1)->Name();
    // A shift of 0.05 puts cube 1 almost wholly inside cube 0.
    Cube(1)->GetTransform().SetPosition(Cube(0)->GetTransform().Position() + Vector3(0.05f, 0.0f, 0.0f));
    context.play.alertText.clear();
    // With the check off the overlap already exists, so an empty alert shows that the probe keeps
    // to its window.
    context.play.overlapCheckOn = false;
    Run(0.1f);
    EXPECT_EQ(context.play.alertText, "") << "outside the check window";
    context.play.overlapCheckOn = true;
    context.play.overlapCheckOff = false;
    Run(0.5f);
    context.play.overlapCheckOn = false;
    EXPECT_NE(context.play.alertText.find("\nOverlaps\n" + inside), std::string::npos);
    // Half a second of checking is enough for the count to reach its upper limit.
    EXPECT_EQ(board->Overlaps().counted, OverlapProbe::kMaxCountedOverlaps);
    int markers = 0;
    // Markers are looked for among the root nodes, not under the cubes; the condition adds 1 for
    // each active one.
    for (const auto& root : eng.GetWorld().Roots()) markers += root->Name() == "pk__mask" && root->IsActiveSelf();
    EXPECT_GE(markers, 1);
}

}  // namespace
