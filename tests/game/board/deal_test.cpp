/*
 * Checks which faces the dealer hands out, without an engine or a scene. Each deal builds a fresh
 * dealer over its own tables and tallies the dealt codes, so the tests can judge pairing by counts
 * alone, whatever the shuffle. Seeds are fixed to make runs repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/random.h"
#include "game/board/board_groups.h"
#include "game/board/board_state.h"
#include "game/board/cube_table.h"
#include "game/board/dealer.h"
#include "game/board/overlap_probe.h"
#include "game/context/game_context.h"

namespace {

std::map<int, int> Deal(int mode, int count) {
    GameContext context;
    BoardState state;
    OverlapReports overlaps(context.play);
    CubeTable cubes;
    BoardGroups groups(cubes, state, context);
    Dealer dealer(cubes, groups, state, context, overlaps);
    dealer.DealFaces(count, mode);
    std::map<int, int> faces;
    // The dealer is given the full count, but only the faces that fit the buffer are read back.
    const int dealt = std::min(count, CubeTable::kCapacity);
    for (int i = 0; i < dealt; ++i) ++faces[dealer.DealtFaces()[static_cast<size_t>(i)]];
    return faces;
}

TEST(DealTest, MatchingDealsEveryFaceAnEvenNumberOfTimes) {
    engine::Random::Seed(1);
    // 24 cards need 12 pairs, fewer than the 52 faces of the deck; 146 need 73, which forces a
    // second pass.
    for (const int count : {24, 146}) {
        const auto faces = Deal(0, count);
        int total = 0;
        for (const auto& [code, n] : faces) {
            EXPECT_EQ(n % 2, 0) << "face " << code << " with count " << count;
            total += n;
        }
        EXPECT_EQ(total, count);
    }
    EXPECT_EQ(Deal(0, 24).size(), 12u) << "24 cards: 12 distinct faces, twice each";
    // 146 cards: 73 pairs, 52 from the first pass over the deck and 21 from the second.
    const auto big = Deal(0, 146);
    // 21 faces four times and 31 faces twice make 84 + 62 = 146 cards.
    int fourTimes = 0;
    for (const auto& [code, n] : big) fourTimes += n == 4;
    EXPECT_EQ(big.size(), 52u);
    EXPECT_EQ(fourTimes, 21);
}

TEST(DealTest, PyramidDealsComplementsOfOneSuit) {
    engine::Random::Seed(2);
    for (const int count : {24, 146}) {
        const auto faces = Deal(1, count);
        for (int suit = 1; suit <= 4; ++suit) {
            // Partners add up to 13, so values 1 to 6 against 12 to 7 cover every card but the
            // King.
            for (int v = 1; v <= 6; ++v) {
                const auto n = [&](int value) {
                    // A face that was not dealt has no entry in the map and counts as 0.
                    const auto it = faces.find(suit * 100 + value);
                    return it == faces.end() ? 0 : it->second;
                };
                EXPECT_EQ(n(v), n(13 - v)) << "suit " << suit << " value " << v << " count " << count;
            }
            const auto king = faces.find(suit * 100 + 13);
            if (king != faces.end()) {
                EXPECT_EQ(king->second % 2, 0) << "kings come in pairs";
            }
        }
    }
}

TEST(DealTest, OddAndEmptyCountsStayInsideTheBuffer) {
    engine::Random::Seed(3);
    EXPECT_EQ(Deal(0, 0).size(), 0u);
    // 23 cards are 11 pairs and one single, so exactly one face has an odd count.
    const auto odd = Deal(0, 23);
    int total = 0;
    int oddFaces = 0;
    for (const auto& [code, n] : odd) {
        total += n;
        oddFaces += n % 2;
    }
    EXPECT_EQ(total, 23);
    EXPECT_EQ(oddFaces, 1) << "one card lacks its partner";
    Deal(0, CubeTable::kCapacity + 5);  // clamped, no overrun
}

}  // namespace
