#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <array>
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

}  // namespace
