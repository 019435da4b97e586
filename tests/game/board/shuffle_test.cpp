// The shuffle: the faces of the cubes in play are dealt again within each group, so every card
// still pairs by the mode's rule and no group gains or loses a card.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/resources.h"
#include "game/context/game_context.h"
#include "game/fx/tween.h"
#include "game/rules/pairing_rule.h"

using namespace engine;

namespace {

class ShuffleTest : public BoardFixture {
protected:
    /// Adventure level 0 (three groups) in `mode`, landed, with one pair of group 0 gone.
    void BuildAdventure(int mode) {
        SetUp();
        context.selection.theme = 1;
        board->selectedMode = mode;
        board->StartAdventure(0);
        Run(6.0f);
        ASSERT_EQ(context.play.groupCount, 3);
        for (int i = 0; i < board->State().cardsAtStart && removed.size() < 2; ++i) {
            const auto a = ParseCellName(Cube(i)->Name());
            if (board->Cubes().groups[static_cast<size_t>(i)] != 0) continue;
            if (!removed.empty()) {
                const auto first = ParseCellName(Cube(removed[0])->Name());
                if (!IsPair(mode, first->value, a->value)) continue;
            } else if (RemovedAlone(mode, a->value)) {
                continue;
            }
            removed.push_back(i);
        }
        ASSERT_EQ(removed.size(), 2u);
        Cube(removed[0])->SetName("zzz0");
        Cube(removed[1])->SetName("zzz1");
        board->State().cardsLeft -= 2;
        board->State().cardsLeftInGroup[0] -= 2;
    }

    /// Face codes of the cubes in play, group by group, sorted.
    std::map<int, std::vector<int>> FacesByGroup() const {
        std::map<int, std::vector<int>> faces;
        for (int g = 0; g < context.play.groupCount; ++g) {
            const Node* group = board->State().groupObjects[static_cast<size_t>(g)].Get();
            for (int c = 0; c < group->ChildCount(); ++c)
                if (const auto cell = ParseCellName(group->GetChild(c)->Name());
                    cell && IsCubeInPlay(group->GetChild(c)->Name()))
                    faces[g].push_back(cell->faceCode);
            std::sort(faces[g].begin(), faces[g].end());
        }
        return faces;
    }

    void Shuffle() {
        context.play.sounds.Clear();
        board->Shuffle();
    }

    /// The face picture every painted part of the cube shows.
    static bool Shows(const Node& cube, const std::shared_ptr<Material>& face) {
        for (int c = 0; c < cube.ChildCount(); ++c) {
            if (cube.GetChild(c)->Name() == "pk_back") continue;
            for (const MeshRenderer* r : cube.GetChild(c)->FindParts<MeshRenderer>())
                if (r->GetMaterial(1) != face) return false;
        }
        return true;
    }
    static std::shared_ptr<Material> FaceOf(int faceIndex) {
        return Resources::Load<Material>("CellMaterials/Poker/" + FaceName(faceIndex));
    }
    static Quaternion BodyTurn(const Node& cube) { return cube.FindChild("pk_body")->GetTransform().LocalRotation(); }

    /// Faces waiting in the tray (a selection's chip), not those rising after a removal.
    static int WaitingChips() {
        int n = 0;
        const Node* tray = Find("Panel/MenuPanel/Canvas/SeledObjects");
        for (int c = 0; tray != nullptr && c < tray->ChildCount(); ++c) {
            const Node* item = tray->GetChild(c);
            const auto* fader = item->GetPart<Tween>();
            n += item->IsActiveSelf() && fader != nullptr && fader->state == Tween::State::kWaiting;
        }
        return n;
    }

    std::vector<int> removed;
};

TEST_F(ShuffleTest, EveryGroupKeepsItsCardsInOtherPlaces) {
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        removed.clear();
        BuildAdventure(mode);
        const auto before = FacesByGroup();
        const auto counts = board->State().cardsLeftInGroup;
        const int cards = board->State().cardsLeft;
        std::vector<std::string> names;
        std::vector<int> oldFaces;
        for (int i = 0; i < board->State().cardsAtStart; ++i) {
            names.push_back(Cube(i)->Name());
            oldFaces.push_back(board->Cubes().faces[static_cast<size_t>(i)]);
        }
        context.play.shufflesLeft = 3;

        Shuffle();
        // The names change at once; the pictures wait for each cube's turn, which the first
        // cubes of a group are in after a few frames and every cube has ended in under a second.
        int turning = 0;
        for (int i = 0; i < board->State().cardsAtStart; ++i) {
            if (IsCubeInPlay(names[static_cast<size_t>(i)]) && Cube(i)->Name() != names[static_cast<size_t>(i)]) {
                EXPECT_TRUE(Shows(*Cube(i), FaceOf(oldFaces[static_cast<size_t>(i)])));
            }
        }
        Run(0.1f);
        for (int i = 0; i < board->State().cardsAtStart; ++i)
            turning += BodyTurn(*Cube(i)) != Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_GT(turning, 0) << "the faces turn";
        Run(0.8f);
        EXPECT_EQ(FacesByGroup(), before) << "each group holds the same faces";
        for (const auto& [g, faces] : FacesByGroup()) {
            std::vector<int> values;
            for (const int f : faces) values.push_back(f % 100);
            EXPECT_TRUE(UnpairedCards(mode, values).empty()) << "group " << g;
        }
        EXPECT_EQ(board->State().cardsLeftInGroup, counts);
        EXPECT_EQ(board->State().cardsLeft, cards);
        EXPECT_EQ(context.play.shufflesLeft, 2);
        EXPECT_EQ(context.play.sounds.Latest(), Sound::Reshuffle);

        int moved = 0;
        for (int i = 0; i < board->State().cardsAtStart; ++i) {
            Node* cube = Cube(i);
            const std::string& was = names[static_cast<size_t>(i)];
            if (!IsCubeInPlay(was)) {
                EXPECT_EQ(cube->Name(), was) << "cubes out of play are left alone";
                continue;
            }
            const auto cell = ParseCellName(cube->Name());
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->index, i) << "the cube keeps its number";
            moved += cube->Name() != was;
            // The picture shows the new face, the cube at rest again.
            const int k = FaceIndexOfCode(cell->faceCode);
            EXPECT_EQ(board->Cubes().faces[static_cast<size_t>(i)], k);
            EXPECT_TRUE(Shows(*cube, FaceOf(k)));
            EXPECT_EQ(BodyTurn(*cube), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
            EXPECT_EQ(cube->FindChild("pk_body")->GetTransform().LocalScale(), Vector3(1.0f));
        }
        EXPECT_GT(moved, cards / 2) << "the faces were dealt again";
    }
}

// A shuffle cancels what a tap or a hint had started, the selected card's chip in the tray
// included (its face is elsewhere now); a second request inside its lock does nothing, and a
// shuffle that reaches the board at a count of 0 does not go below it.
TEST_F(ShuffleTest, CancelsSelectionStreakAndHint) {
    BuildLevel(0);
    for (int i = 0; i < 6; ++i) SetFace(i, i < 4 ? 105 + i / 2 : 109);
    Tap(Cube(0)->Name());
    Tap(Cube(1)->Name());
    Tap(Cube(4)->Name());
    ASSERT_EQ(board->Select().Count(), 1);
    ASSERT_GT(board->Score().Streak(), 0);
    ASSERT_EQ(WaitingChips(), 1);
    context.play.shufflesLeft = 1;
    Shuffle();
    EXPECT_EQ(context.play.sounds.Latest(), Sound::Reshuffle);
    Shuffle();
    EXPECT_FALSE(context.play.sounds.Latest()) << "the second request falls in the lock";
    EXPECT_FLOAT_EQ(board->Select().LockLeft(), 1.2f);
    EXPECT_EQ(board->Select().Count(), 0);
    EXPECT_FALSE(Find("MJMask0")->IsActiveSelf());
    EXPECT_EQ(board->Score().Streak(), 0);
    EXPECT_EQ(context.play.shufflesLeft, 0);
    eng.Tick(kFrame);
    EXPECT_EQ(WaitingChips(), 0) << "the tray is at rest";

    Run(1.3f);
    context.play.hintsLeft = 5;
    board->ShowHint();
    ASSERT_GT(board->State().hintTimeLeft, 10.0f);
    Run(0.2f);
    Shuffle();
    EXPECT_EQ(context.play.shufflesLeft, 0);
    eng.Tick(kFrame);
    EXPECT_FALSE(board->Hint().Marker(0)) << "the markers go";
    EXPECT_LE(board->State().hintTimeLeft, 0.0f) << "and a new hint may be asked for";
}

// Cubes brush their neighbours as they turn: a shuffle while the overlap check is still open
// (before the first tap on a cube) reports nothing.
TEST_F(ShuffleTest, TurningCubesAreNoOverlaps) {
    BuildLevel(3);
    Run(6.0f);  // landed
    context.play.overlapCheckOn = true;
    Run(0.5f);
    ASSERT_EQ(board->Overlaps().counted, 0);
    context.play.shufflesLeft = 3;
    Shuffle();
    Run(1.0f);
    EXPECT_EQ(board->Overlaps().counted, 0);
    EXPECT_EQ(context.play.alertText, "");
}

}  // namespace
