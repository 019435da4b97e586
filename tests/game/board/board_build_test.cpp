/*
 * Builds boards from challenge level 0 and from a layout file, then checks the counts, groups,
 * cube places and fly-in that result. The scene has no play controller, so the tests call the
 * board's build entries and advance time in frames themselves. Counts and places are checked
 * straight after the call, while the current group and the landed cubes need frames to run first.
 * The two file tests also change the working directory of the whole process and put it back at the
 * end.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "board_fixture.h"
#include "engine/core/log.h"
#include "engine/paths/path_creator.h"
#include "game/context/game_context.h"
#include "game/fx/path_follower.h"
#include "game/levels/level_tables.h"
#include "game/rules/layout_records.h"

using namespace engine;

namespace {

using BoardBuildTest = BoardFixture;

TEST_F(BoardBuildTest, FirstChallengeLevelStandsAtItsRecordCoordinates) {
    board->StartChallenge(0);
    EXPECT_EQ(context.play.groupCount, 1);
    EXPECT_EQ(board->State().cardsLeft, 24);
    EXPECT_EQ(board->State().cardsAtStart, 24);
    EXPECT_EQ(board->State().cardsLeftInGroup[0], 24);
    EXPECT_FALSE(board->State().flyInDone);
    EXPECT_EQ(board->step, 1000);
    EXPECT_FLOAT_EQ(board->Deal().PathStepTime(), 0.125f);

    Node* group0 = Find("MastObjs/Group0");
    ASSERT_EQ(group0->ChildCount(), 24);
    const auto records = SplitFields(ChallengeLevelString(0), '*');
    for (int i = 0; i < 24; ++i) {
        Node* cube = Cube(i);
        ASSERT_NE(cube, nullptr);
        EXPECT_EQ(cube->Parent(), group0);
        // Faces are dealt at random, so only the first eight characters are compared: the prefix
        // and the index, as in PK_0000_.
        EXPECT_EQ(cube->Name().substr(0, 8), MakeCellName(i, 0).substr(0, 8)) << "indexes in record order";
        const auto fields = SplitFields(records[static_cast<size_t>(i)], ',');
        // A record's position starts at field 2. It is compared with the table of places and not
        // with the cube's transform, because the cubes have yet to fly in.
        const Vector3 expected = ReadPosition(fields, 2);
        EXPECT_EQ(board->Cubes().places[static_cast<size_t>(i)], expected);
    }
    // 3.375 s is 27 path steps of 0.125 s.
    EXPECT_FLOAT_EQ(board->Deal().Path(23)->delay, 3.375f);
    EXPECT_EQ(Find("MJMask0")->IsActiveSelf(), false);
    EXPECT_GE(board->Cubes().flyInLeft, 5.0f);
    EXPECT_LE(board->Cubes().flyInLeft, 6.0f);
}

TEST_F(BoardBuildTest, FlyInLandsEveryCubeAndRaisesStartRunFlag) {
    BuildLevel(0);
    EXPECT_EQ(board->Select().Group(), 0) << "the step machine made group 0 current";
    EXPECT_EQ(board->step, 1005);
    const Vector3 target = Find("MastTargetObj")->GetTransform().Position();
    EXPECT_NEAR(target.y, board->State().groupCentres[0].y - 4.0f, 1e-5f);
    // BuildLevel has already run 1 s, so 7.5 s have passed by the checks, beyond the 6 s upper
    // bound on the fly-in.
    Run(6.5f);
    EXPECT_TRUE(board->State().flyInDone);
    for (int i = 0; i < 24; ++i) {
        const Transform& t = Cube(i)->GetTransform();
        EXPECT_LT(Distance(t.Position(), board->Cubes().places[static_cast<size_t>(i)]), 1e-4f) << i;
        EXPECT_EQ(t.LocalScale(), Vector3(1.0f));
        EXPECT_FALSE(board->Deal().Path(i)->pathCreator) << "path removed after landing";
    }
}

TEST_F(BoardBuildTest, GroupCentreWithoutCubesIsRaisedByThree) {
    board->StartChallenge(0);
    Node* group0 = Find("MastObjs/Group0");
    // Renamed cubes stay children of the group but no longer count as cubes, so there are no
    // positions to average and the centre falls back to the group's place, 3 higher.
    for (int i = 0; i < group0->ChildCount(); ++i) group0->GetChild(i)->SetName("zzz0");
    board->Groups().ComputeAllCentres();
    EXPECT_EQ(board->State().groupCentres[0], Vector3(100.0f, 3.0f, 100.0f));
}

TEST_F(BoardBuildTest, AuthoringSwitchStopsAfterTheMasks) {
    context.play.authoring = true;
    board->StartChallenge(0);
    context.play.authoring = false;
    EXPECT_NE(Find("MJMask0"), nullptr);
    EXPECT_NE(Find("MJMask1"), nullptr);
    EXPECT_EQ(Find("MastObjs/Group0")->ChildCount(), 0);
    EXPECT_EQ(board->Cubes().count, 0);
}

// The file entry reads "mjdefs.txt" from the working directory; a file with more cards than the
// board holds builds up to capacity and says so once.
TEST_F(BoardBuildTest, FileEntryBuildsUpToCapacity) {
    const auto old = std::filesystem::current_path();
    const auto dir = std::filesystem::temp_directory_path() / "orbitpairs_file_entry";
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    {
        // The inner block closes the stream, so the whole text is on disk before the board reads
        // it.
        std::ofstream f("mjdefs.txt");
        f << "// generated\n";
        for (int i = 0; i < Board::kCubeCapacity + 4; ++i) {
            const float x = 90.0f + static_cast<float>(i % 40) * 0.4f;
            const float y = static_cast<float>(i / 40) * 0.4f;
            char serial[8];
            std::snprintf(serial, sizeof serial, "%04d", i + 1);
            f << "\"000," << serial << "," << PositionFields({x, y, 100.0f}) << "0000,0000,0000*\"+\n";
        }
        f << "\"z\"\n";
    }
    context.play.groupCount = 1;
    board->StartChallenge(0);  // finds and places the groups first
    // The cubes of level 0 go first and the table count returns to 0, so the capacity check starts
    // from an empty board.
    for (int i = 0; i < board->State().cardsLeft; ++i) Destroy(Cube(i));
    eng.Tick(kFrame);
    board->Cubes().count = 0;
    {
        LogCapture log;
        board->StartFromLayoutFile();
        EXPECT_EQ(log.Count("at most 1000 cubes"), 1);
    }
    EXPECT_EQ(board->State().cardsLeft, Board::kCubeCapacity);
    EXPECT_EQ(board->Cubes().count, Board::kCubeCapacity);
    // The directory is left before it is deleted. The checks above are EXPECT and not ASSERT,
    // since a fatal one would return with the process still in the temporary directory.
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
}

TEST_F(BoardBuildTest, MissingFileGivesNoCards) {
    const auto old = std::filesystem::current_path();
    // A directory name of its own keeps a mjdefs.txt left by the test above from being found here.
    const auto dir = std::filesystem::temp_directory_path() / "orbitpairs_no_file";
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    context.play.groupCount = 1;
    board->StartFromLayoutFile();
    EXPECT_EQ(board->State().cardsLeft, 0);
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
}

}  // namespace
