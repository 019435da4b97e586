// Unpacking the packed level data: a gzip stream with and without a file name, and streams that
// are not whole.

#include "game/levels/gzip_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

std::string Expected() {
    std::string s;
    for (int i = 0; i < 4; ++i) s += "0,1,2;row*3\n";
    return s;
}

// "0,1,2;row*3\n" four times, packed by gzip without a name and with "levels.txt".
const std::vector<unsigned char> kPlain = {0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0xff, 0x33, 0xd0,
                                           0x31, 0xd4, 0x31, 0xb2, 0x2e, 0xca, 0x2f, 0xd7, 0x32, 0xe6, 0x32, 0x20,
                                           0x82, 0x0d, 0x00, 0xab, 0x98, 0x77, 0x6c, 0x30, 0x00, 0x00, 0x00};
const std::vector<unsigned char> kNamed = {0x1f, 0x8b, 0x08, 0x08, 0x00, 0x00, 0x00, 0x00, 0x02, 0xff, 0x6c, 0x65,
                                           0x76, 0x65, 0x6c, 0x73, 0x2e, 0x74, 0x78, 0x74, 0x00, 0x33, 0xd0, 0x31,
                                           0xd4, 0x31, 0xb2, 0x2e, 0xca, 0x2f, 0xd7, 0x32, 0xe6, 0x32, 0x20, 0x82,
                                           0x0d, 0x00, 0xab, 0x98, 0x77, 0x6c, 0x30, 0x00, 0x00, 0x00};

TEST(GzipTextTest, UnpacksWithAndWithoutAFileName) {
    EXPECT_EQ(InflateGzip(kPlain), Expected());
    EXPECT_EQ(InflateGzip(kNamed), Expected());
}

TEST(GzipTextTest, WhatIsNotAWholeStreamGivesNothingAndSaysSo) {
    std::vector<unsigned char> notGzip = kPlain;
    notGzip[1] = 0x00;
    std::vector<unsigned char> cut(kPlain.begin(), kPlain.end() - 12);
    std::vector<unsigned char> wrongSize = kPlain;
    wrongSize[wrongSize.size() - 4] = 0x31;  // the trailer says 49 bytes
    for (const auto* bad : {&notGzip, &cut, &wrongSize}) {
        engine::LogCapture cap;
        EXPECT_EQ(InflateGzip(*bad), "");
        EXPECT_TRUE(cap.Contains("the packed level data cannot be read")) << bad->size();
    }
}

}  // namespace
