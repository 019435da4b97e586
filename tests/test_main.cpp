// Test entry. Each test builds the game context it needs and the boards it plays on; nothing
// of one test is left for the next (CI runs the whole binary shuffled in one process).

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
