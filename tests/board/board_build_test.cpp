/*
 * Checks how a board is built from records: at the places a level string gives, through the fly-in
 * that lands the cubes, and from a text file. Start0 and StartFile are sent as messages to the
 * board's owner; the results are then read from the board's fields, from the scene by node path
 * and from MakeCube, whose static values outlast a single board. A record is a list of
 * comma-separated fields ended by '*', with its position starting at field 2. The file tests also
 * switch the process's working directory and put it back.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "board/layout_records.h"
#include "board/level_tables.h"
#include "board_fixture.h"
#include "effects/path_follower.h"
#include "platform/core/log.h"
#include "platform/paths/path_creator.h"
#include "state/game_context.h"

using namespace engine;

namespace {

using BoardBuildTest = BoardFixture;

TEST_F(BoardBuildTest, FirstChallengeLevelStandsAtItsRecordCoordinates) {
    SendMessage(&board->Owner(), "Start0", 0);
    EXPECT_EQ(MakeCube::DefGroupMax, 1);
    EXPECT_EQ(MakeCube::CardAmounts, 24);
    EXPECT_EQ(MakeCube::CardDefAmounts, 24);
    EXPECT_EQ(MakeCube::CardAmountGroup[0], 24);
    EXPECT_FALSE(MakeCube::StartRunFlag);
    EXPECT_EQ(board->RunStep, 1000);
    EXPECT_FLOAT_EQ(board->PathEachTime, 0.125f);

    GameObject* group0 = Find("MastObjs/Group0");
    ASSERT_EQ(group0->ChildCount(), 24);
    const auto records = SplitFields(ChallengeLevelString(0), '*');
    for (int i = 0; i < 24; ++i) {
        GameObject* cube = Cube(i);
        ASSERT_NE(cube, nullptr);
        EXPECT_EQ(cube->Parent(), group0);
        // Eight characters are compared, so the rest of the name may differ from what MakeCellName
        // gives for a second argument of 0.
        EXPECT_EQ(cube->Name().substr(0, 8), MakeCellName(i, 0).substr(0, 8)) << "indexes in record order";
        const auto fields = SplitFields(records[static_cast<size_t>(i)], ',');
        const Vector3 expected = StringToPosition(fields, 2);
        EXPECT_EQ(board->childCubeNewPos[static_cast<size_t>(i)], expected);
        EXPECT_EQ(board->childCubeOrgPos[static_cast<size_t>(i)], expected);
    }
    // 23 steps of PathEachTime are 23 x 0.125 = 2.875, so the last cube waits 0.5 longer than its
    // index alone gives.
    EXPECT_FLOAT_EQ(board->PathScripts[23]->DelayTime, 3.375f);
    EXPECT_EQ(Find("MJMask0")->ActiveSelf(), false);
    EXPECT_GE(board->childCubeMaxTime, 5.0f);
    EXPECT_LE(board->childCubeMaxTime, 6.0f);
}

TEST_F(BoardBuildTest, FlyInLandsEveryCubeAndRaisesStartRunFlag) {
    BuildLevel(0);
    EXPECT_EQ(board->SeledGroup, 0) << "the step machine made group 0 current";
    EXPECT_EQ(board->RunStep, 1005);
    const Vector3 target = Find("MastTargetObj")->GetTransform().Position();
    EXPECT_NEAR(target.y, MakeCube::MastObjsGroupsCenter[0].y - 4.0f, 1e-5f);
    // Outlasts the slowest flight: the test above bounds childCubeMaxTime by 6.
    Run(6.5f);
    EXPECT_TRUE(MakeCube::StartRunFlag);
    for (int i = 0; i < 24; ++i) {
        const Transform& t = Cube(i)->GetTransform();
        EXPECT_LT(Distance(t.Position(), board->childCubeNewPos[static_cast<size_t>(i)]), 1e-4f) << i;
        EXPECT_EQ(t.LocalScale(), Vector3(1.0f));
        EXPECT_FALSE(board->PathScripts[static_cast<size_t>(i)]->pathCreator) << "path removed after landing";
    }
}

TEST_F(BoardBuildTest, GroupCentreWithoutCubesIsRaisedByThree) {
    SendMessage(&board->Owner(), "Start0", 0);
    GameObject* group0 = Find("MastObjs/Group0");
    // The children stay in the group and only their names change, yet the centre comes out as for
    // an empty group: (100, 0, 100) lifted by 3.
    for (int i = 0; i < group0->ChildCount(); ++i) group0->GetChild(i)->SetName("zzz0");
    board->CaleAllGroupCenter();
    EXPECT_EQ(MakeCube::MastObjsGroupsCenter[0], Vector3(100.0f, 3.0f, 100.0f));
}

TEST_F(BoardBuildTest, AuthoringSwitchStopsAfterTheMasks) {
    // Start0 does its work inside SendMessage, so the switch only has to be on for that call.
    context.play.authoring = true;
    SendMessage(&board->Owner(), "Start0", 0);
    context.play.authoring = false;
    EXPECT_NE(Find("MJMask0"), nullptr);
    EXPECT_NE(Find("MJMask1"), nullptr);
    EXPECT_EQ(Find("MastObjs/Group0")->ChildCount(), 0);
    EXPECT_EQ(board->childCubeObjCount, 0);
}

// The file entry reads "mjdefs.txt" from the working directory; a file with more cards than the
// board holds builds up to capacity and says so once.
TEST_F(BoardBuildTest, FileEntryBuildsUpToCapacity) {
    // The working directory belongs to the whole process. The checks below are EXPECTs, which
    // carry on after a failure and so still reach the lines that restore it; an ASSERT would
    // return before them.
    const auto old = std::filesystem::current_path();
    const auto dir = std::filesystem::temp_directory_path() / "orbitpairs_file_entry";
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    {
        // The stream closes at the end of this block, so the records are written out before
        // StartFile reads them.
        std::ofstream f("mjdefs.txt");
        f << "// generated\n";
        for (int i = 0; i < MakeCube::DefChildCubeObjectsObjMax + 4; ++i) {
            // Rows of 40, 0.4 apart: card 41 stands at x = 90.4, y = 0.4.
            const float x = 90.0f + static_cast<float>(i % 40) * 0.4f;
            const float y = static_cast<float>(i / 40) * 0.4f;
            char serial[8];
            std::snprintf(serial, sizeof serial, "%04d", i + 1);
            f << "\"000," << serial << "," << PositionToString({x, y, 100.0f}) << "0000,0000,0000*\"+\n";
        }
        f << "\"z\"\n";
    }
    MakeCube::DefGroupMax = 1;
    SendMessage(&board->Owner(), "Start0", 0);  // finds and places the groups first
    // Clears the cubes Start0 built. The tick lets the removals happen, and the zeroed count makes
    // the file build start from an empty board.
    for (int i = 0; i < MakeCube::CardAmounts; ++i) Destroy(Cube(i));
    eng.Tick(kFrame);
    board->childCubeObjCount = 0;
    {
        LogCapture log;
        SendMessage(&board->Owner(), "StartFile", 0);
        // Four cards are over the limit, but the message must not repeat for each.
        EXPECT_EQ(log.Count("at most 1000 cubes"), 1);
    }
    EXPECT_EQ(MakeCube::CardAmounts, MakeCube::DefChildCubeObjectsObjMax);
    EXPECT_EQ(board->childCubeObjCount, MakeCube::DefChildCubeObjectsObjMax);
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
}

TEST_F(BoardBuildTest, MissingFileGivesNoCards) {
    const auto old = std::filesystem::current_path();
    const auto dir = std::filesystem::temp_directory_path() / "orbitpairs_no_file";
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    MakeCube::DefGroupMax = 1;
    SendMessage(&board->Owner(), "StartFile", 0);
    EXPECT_EQ(MakeCube::CardAmounts, 0);
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
}

}  // namespace
