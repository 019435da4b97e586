// Test entry. Each test builds the game context it needs; only the board's own records are
// still statics, put back before every test here (CI runs the whole binary shuffled in one
// process).

#include <gtest/gtest.h>

#include "game/context/board_state.h"

namespace {
// temporary: the board's records are statics until the board takes the context
class ResetBoardRecordsListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        BoardState::Reset();
        OverlapProbeState::Reset();
    }
};
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBoardRecordsListener);
    return RUN_ALL_TESTS();
}
