/*
 * Checks that a cube name built from an index and a face code parses back to the same parts, and
 * that malformed names are refused. The face code is suit * 100 + value, so 210 is suit 2, value
 * 10. The second test maps codes to face indices and sprite names.
 */
#include "game/rules/cell_name.h"

#include <gtest/gtest.h>

namespace {

TEST(CellNameTest, MakeAndParseRoundTrip) {
    EXPECT_EQ(MakeCellName(0, 101), "PK_0000_101");
    EXPECT_EQ(MakeCellName(123, 413), "PK_0123_413");
    const auto cell = ParseCellName(MakeCellName(7, 210));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->index, 7);
    EXPECT_EQ(cell->suit, 2);
    EXPECT_EQ(cell->value, 10);
    EXPECT_EQ(cell->faceCode, 210);
    EXPECT_FALSE(ParseCellName("PK_0007_21")) << "shorter than 11 characters";
    EXPECT_FALSE(ParseCellName(""));
    EXPECT_TRUE(IsCellName("PK_0007_210"));
    EXPECT_FALSE(IsCellName("PK_00a7_210"));
    EXPECT_FALSE(IsCellName("PK_0007_2100"));
    EXPECT_TRUE(IsCubeInPlay("PK_0007_210"));
    EXPECT_FALSE(IsCubeInPlay("zzz0"));
}

TEST(CellNameTest, FaceTables) {
    // Each suit takes 13 indices: 307 gives (3 - 1) * 13 + (7 - 1) = 32. Suits 0 and 5 lie outside
    // the tables and give -1.
    EXPECT_EQ(FaceIndexOfCode(101), 0);
    EXPECT_EQ(FaceIndexOfCode(307), 32);
    EXPECT_EQ(FaceIndexOfCode(413), 51);
    EXPECT_EQ(FaceIndexOfCode(0), -1);
    EXPECT_EQ(FaceIndexOfCode(512), -1);
    EXPECT_EQ(FaceName(0), "pk_c1");
    EXPECT_EQ(FaceName(9), "pk_c10");
    EXPECT_EQ(FaceName(12), "pk_ck");
    EXPECT_EQ(FaceName(13), "pk_d1");
    EXPECT_EQ(FaceName(32), "pk_s7");
    EXPECT_EQ(FaceName(51), "pk_hk");
    EXPECT_EQ(BonusSpriteName(1), "pk_tipa");
    EXPECT_EQ(BonusSpriteName(7), "pk_tip7");
    EXPECT_EQ(BonusSpriteName(13), "pk_tipk");
    EXPECT_EQ(BonusSpriteName(0), "");
}

}  // namespace
