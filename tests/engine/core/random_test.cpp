/*
 * Pins down the shared random generator, whose state is static and carries over from one test to
 * the next, so each test seeds it first. The tests draw from ranges, replay sequences from a seed
 * or a captured state, and pass a state through its text form.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using engine::Random;

namespace {

TEST(RandomTest, SeedRepeatsTheSequence) {
    Random::Seed(99);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
    Random::Seed(99);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), first[static_cast<size_t>(i)]);
}

TEST(RandomTest, RangesKeepTheirEnds) {
    Random::Seed(5);
    std::array<int, 52> seen{};
    for (int i = 0; i < 20000; ++i) {
        const int v = Random::Range(0, 52);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 52);
        ++seen[static_cast<size_t>(v)];
    }
    // 20000 draws over 52 values average about 385 each, so 250 leaves wide room for chance.
    for (const int n : seen) EXPECT_GT(n, 250) << "every value turns up";
    EXPECT_EQ(Random::Range(7, 7), 7) << "an empty range gives its start";
    EXPECT_EQ(Random::Range(0, 0), 0);
    for (int i = 0; i < 1000; ++i) {
        const float f = Random::Range(3.0f, 4.0f);
        ASSERT_GE(f, 3.0f);
        ASSERT_LE(f, 4.0f);
    }
    EXPECT_EQ(Random::Range(-5, -4), -5);
}

TEST(RandomTest, ARestoredStateReplaysTheDrawsAndSurvivesItsText) {
    Random::Seed(3);
    // This draw moves the generator off its freshly seeded state, so the replay cannot pass by
    // merely seeding again.
    Random::Range(0, 10);
    const Random::State state = Random::CurrentState();
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
    const auto parsed = Random::ParseState(Random::StateText(state));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, state);
    Random::Restore(*parsed);
    std::vector<int> again;
    for (int i = 0; i < 20; ++i) again.push_back(Random::Range(0, 1000));
    EXPECT_EQ(again, first);

    const std::string text = Random::StateText(state);
    // 67 characters are four groups of 16 and three commas, so the string of zeros has the right
    // layout and is still refused.
    for (const std::string& bad :
         {std::string(), text.substr(1), text + ",", text.substr(0, 16) + ";" + text.substr(17),
          std::string(67, '0').replace(16, 1, ",").replace(33, 1, ",").replace(50, 1, ","), "zz" + text.substr(2)})
        EXPECT_FALSE(Random::ParseState(bad).has_value()) << bad;
}

}  // namespace
