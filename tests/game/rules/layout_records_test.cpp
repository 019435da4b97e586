/*
 * Pins down the text format of card layouts and the look-up of levels in the embedded tables. A
 * level is a run of records ended by "*", each with comma-separated fields; the tests go from
 * single fields to whole records, to cleaned source lines and files, and last to table references.
 * Most inputs are literals, while the header test writes a temporary file and the level tests
 * compare against the embedded catalogue.
 */
#include "game/rules/layout_records.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/levels/level_tables.h"

using engine::Vector3;

namespace {

TEST(LayoutRecordsTest, NumberReadersSkipWhatIsNotADigit) {
    struct Case {
        const char* field;
        int digits;
        int levelNumber;
    };
    // TableLevelNumber takes every character as a digit: the "*" of "0000*" counts as -6.
    const Case cases[] = {
        {"0000*", 0, -6}, {"09885", 9885, 9885}, {"-0125", 125, 125}, {"00064", 64, 64}, {"90027", 90027, 27},
        {"00000", 0, 0},  {"", 0, -1},           {"12", 12, -1},      {"a1b2", 12, 602},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadDigits(c.field), c.digits) << c.field;
        // The first character does not count, so "90027" gives 27. In "a1b2" the rest is 1 * 100 +
        // ('b' - '0') * 10 + 2 = 100 + 500 + 2 = 602. Fields as short as "12" give -1.
        EXPECT_EQ(TableLevelNumber(c.field), c.levelNumber) << c.field;
    }
}

TEST(LayoutRecordsTest, RecordReadsAsPositionAndAngles) {
    const auto fields = SplitFields("000,0001,09885,00000,10000,0000,2250,0000*", ',');
    ASSERT_EQ(fields.size(), 8u);
    // Positions are stored in hundredths and angles in tenths, so 09885 reads as 98.85 and 2250 as
    // 225.0.
    const Vector3 p = ReadPosition(fields, 2);
    const Vector3 a = ReadAngles(fields, 5);
    EXPECT_FLOAT_EQ(p.x, 98.85f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_FLOAT_EQ(p.z, 100.0f);
    EXPECT_FLOAT_EQ(a.y, 225.0f);
    // Starting at field 6 reads the angle 2250 as hundredths, 22.5, and puts z at field 8, one
    // past the eight that exist.
    const Vector3 beyond = ReadPosition(fields, 6);
    EXPECT_NEAR(beyond.x, 22.5f, 1e-4f);
    EXPECT_EQ(beyond.z, 0.0f) << "fields beyond the record read 0";
}

TEST(LayoutRecordsTest, WritersPadAndRound) {
    EXPECT_EQ(PositionFields({98.85f, 0.0f, 100.0f}), "09885,00000,10000,");
    // A negative value can come out one hundredth nearer zero: -0.05 is written as -4, not -5. The
    // tolerance of 0.011 in the read-back check below leaves room for that.
    EXPECT_EQ(PositionFields({-0.05f, 1.234f, 0.0f}), "-00004,00123,00000,");
    EXPECT_EQ(AngleFields({0.0f, 225.0f, 0.0f}), "0000,2250,0000");
    // 359.995 degrees is 3599.95 tenths, which rounds to 3600, a full turn, and is written as
    // 0000.
    EXPECT_EQ(AngleFields({359.995f, 22.5f, 0.0f}), "0000,0225,0000");
    // Negative coordinates read back as their absolute value.
    EXPECT_NEAR(ReadPosition(SplitFields(PositionFields({-1.5f, 0, 0}), ','), 0).x, 1.5f, 0.011f);
}

TEST(LayoutRecordsTest, LevelStringSplitsIntoRecordsAndOneEmptyPiece) {
    const std::string level = "000,0001,09885,00000,10000,0000,2250,0000*000,0002,09885,00260,10000,0000,2250,0000*";
    const auto pieces = SplitFields(level, '*');
    // Both records end in "*", so the split leaves an empty piece after the last one; code that
    // counts records must not count it.
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_TRUE(pieces[2].empty());
    EXPECT_EQ(CountCardRecords(level), 2);
    EXPECT_EQ(CountCardRecords("000,8000,09885,00000,10000,0000,2250,0000*"), 0) << "serial 8000 is no card";
    EXPECT_EQ(CountCardRecords("000,0001,09885,00000*"), 0) << "too short";
    // Both cleaners drop the "+" and the line-break and tab characters, but the level version
    // keeps the quotes.
    EXPECT_EQ(CleanLevelString("\"000,\"+\r\n\t"), "\"000,\"");
    EXPECT_EQ(CleanHeaderString("\"000,\"+\r\n\t"), "000,");
}

TEST(LayoutRecordsTest, LayoutFileLines) {
    EXPECT_EQ(ReadLayoutLine("\"000,0001,09885,00000,10000,0000,2250,0000*\"+", false),
              std::optional<std::string>("000,0001,09885,00000,10000,0000,2250,0000*"));
    EXPECT_FALSE(ReadLayoutLine("/\"000,0001,09885,00000,10000,0000,2250,0000*\"+", false)) << "comment";
    EXPECT_FALSE(ReadLayoutLine("\"z\"", false)) << "closing line is too short";
    EXPECT_FALSE(ReadLayoutLine("\"z\"", true)) << "closing line is empty once z is trimmed";
    EXPECT_FALSE(ReadLayoutLine("", false));
    // Serial 9001 is refused although the line is otherwise well formed, like serial 8000 in the
    // count above.
    EXPECT_FALSE(ReadLayoutLine("\"000,9001,09885,00000,10000,0000,2250,0000*\"+", false));
}

TEST(LayoutRecordsTest, HeaderFileJoinsItsTrimmedLines) {
    const auto dir = std::filesystem::temp_directory_path() / "orbitpairs_header_test";
    std::filesystem::create_directories(dir);
    const auto path = (dir / "Headdefs.txt").string();
    {
        // The enclosing scope closes the stream, so the text is written out before ReadHeaderFile
        // opens the path.
        std::ofstream f(path);
        f << "\"031,000,19900,00690,18100,0000,0000,0000,0000,00064*\"+\n\n"
             "\"031,000,18000,00340,20100,0000,0000,0000,0000,00004*\"+\n\"z\"\n";
    }
    EXPECT_EQ(
        ReadHeaderFile(path),
        "031,000,19900,00690,18100,0000,0000,0000,0000,00064*031,000,18000,00340,20100,0000,0000,0000,0000,00004*");
    EXPECT_EQ(ReadHeaderFile((dir / "missing.txt").string()), "");
    std::filesystem::remove_all(dir);
}

TEST(LevelTablesTest, ChallengeLookUpBoundaries) {
    const LevelCatalogue& levels = LevelCatalogue::Embedded();
    ASSERT_EQ(levels.ChallengeTableCount(), 4);
    EXPECT_EQ(ChallengeLevelString(0), levels.ChallengeTable(0)[0]);
    // Tables hold 50 levels each up to the last: level 179 is table 179 / 50 = 3, entry 179 % 50 =
    // 29.
    EXPECT_EQ(ChallengeLevelString(49), levels.ChallengeTable(0)[49]);
    EXPECT_EQ(ChallengeLevelString(50), levels.ChallengeTable(1)[0]);
    EXPECT_EQ(ChallengeLevelString(179), levels.ChallengeTable(3)[29]);
    EXPECT_EQ(ChallengeLevelString(180), "") << "beyond the tables";
    EXPECT_EQ(ChallengeLevelString(200), "");
    EXPECT_EQ(ChallengeLevelString(-1), "");
}

TEST(LevelTablesTest, TableReferences) {
    const LevelCatalogue& levels = LevelCatalogue::Embedded();
    // References count from 1: 64 is level 63, so table 1, entry 13. A leading 9 selects the
    // adventure layouts instead, where 27 is entry 26.
    EXPECT_EQ(LookUpTableReference("00064").levelString, levels.ChallengeTable(1)[13]);
    EXPECT_EQ(LookUpTableReference("00004").levelString, levels.ChallengeTable(0)[3]);
    EXPECT_EQ(LookUpTableReference("90027").levelString, levels.AdventureOnlyLayouts()[26]);
    EXPECT_TRUE(LookUpTableReference("00000").stop);
    EXPECT_TRUE(LookUpTableReference("0").stop) << "a missing number ends the header";
    EXPECT_FALSE(LookUpTableReference("00181").stop);
    EXPECT_EQ(LookUpTableReference("00181").levelString, "") << "a group without cards";
    EXPECT_EQ(LookUpTableReference("90099").levelString, "") << "beyond the table, never out of bounds";
}

}  // namespace
