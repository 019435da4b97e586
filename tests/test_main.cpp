// Test entry: every test starts from the game's start state, whatever ran before it in this
// process (CI runs the whole binary shuffled in one process).

#include <gtest/gtest.h>

#include "state/game_state.h"

namespace {
class ResetGameStateListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ResetGameState(); }
};
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetGameStateListener);
    return RUN_ALL_TESTS();
}
