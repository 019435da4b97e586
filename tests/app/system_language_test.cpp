// The desktop's language from the locale environment, and the advertising settings.

#include "app/system_language.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include "app/ads_setup.h"
#include "engine/core/log.h"

using engine::SystemLanguage;

namespace {

// The functions are called directly with made-up locale strings, a made-up environment lookup and
// files in a temporary folder, so the machine's own language and settings play no part.
// MessagesLocale picks one locale name out of three variables and LanguageFromLocale turns such a
// name into a language. ReadAdsSettings takes values from a JSON file and lets the environment
// override them one by one.
TEST(SystemLanguageTest, LocaleNamesTable) {
    const struct {
        const char* locale;
        SystemLanguage language;
    } cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh_HK.Big5-HKSCS", SystemLanguage::ChineseTraditional},
        {"zh_MO", SystemLanguage::ChineseTraditional},
        {"zh-Hant-HK", SystemLanguage::ChineseTraditional},
        {"zh-Hans-HK", SystemLanguage::ChineseSimplified},
        {"ZH_tw.utf8", SystemLanguage::ChineseTraditional},
        {"en_US.UTF-8", SystemLanguage::English},
        {"fr_FR@euro", SystemLanguage::French},
        {"ja_JP", SystemLanguage::Japanese},
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageFromLocale(c.locale), c.language) << '"' << c.locale << '"';
}

// Null and empty both pass the choice on to the next variable, so a variable that is set but blank
// cannot hide a useful one after it.
TEST(SystemLanguageTest, LcAllThenLcMessagesThenLangAndEmptyCountsAsUnset) {
    EXPECT_EQ(MessagesLocale("zh_TW", "en_US", "fr_FR"), "zh_TW");
    EXPECT_EQ(MessagesLocale("", "zh_CN", "en_US"), "zh_CN");
    EXPECT_EQ(MessagesLocale(nullptr, nullptr, "zh_HK"), "zh_HK");
    EXPECT_EQ(MessagesLocale(nullptr, "", ""), "");
}

TEST(AdsSettingsTest, EnvironmentWinsOverTheFileAndADamagedFileIsIgnored) {
    const auto dir = std::filesystem::path(testing::TempDir()) / "orbit_ads_settings";
    std::filesystem::create_directories(dir);
    const auto file = dir / "ads.json";
    { std::ofstream(file) << R"({"app_id": "file-app", "banner_id": "file-banner", "rewarded_id": 7})"; }
    std::map<std::string, std::string> env = {{"ORBIT_ADS_BANNER_ID", "env-banner"}, {"ORBIT_ADS_TEST_DEVICE_ID", ""}};
    // Answers as getenv does, with null for an unset name. The pointer leads into the map's
    // string, so the map must not change while it is in use.
    const auto lookup = [&env](const char* name) -> const char* {
        const auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    // The app id is only in the file and so comes from there; the banner id is in both places, and
    // the environment's value wins.
    AdsSettings s = ReadAdsSettings(file, lookup);
    EXPECT_EQ(s.appId, "file-app");
    EXPECT_EQ(s.bannerId, "env-banner");
    // A value of the wrong type is dropped alone; the app id beside it is still read.
    EXPECT_EQ(s.rewardedId, "") << "not a string";
    EXPECT_EQ(s.testDeviceId, "");

    { std::ofstream(file) << "{ not json"; }
    // A file that does not parse gives up all its values, yet the environment still supplies the
    // banner.
    s = ReadAdsSettings(file, lookup);
    EXPECT_EQ(s.appId, "");
    EXPECT_EQ(s.bannerId, "env-banner");
    s = ReadAdsSettings(dir / "absent.json", [](const char*) -> const char* { return nullptr; });
    EXPECT_EQ(s.interstitialId, "");
    std::filesystem::remove_all(dir);
}

// A folder, a FIFO or an unreadable file in the settings' place: one line, and the game goes on
// (a FIFO is never waited on).
TEST(AdsSettingsTest, WhatIsNoRegularFileIsNamedAndPassedOver) {
    const auto dir = std::filesystem::path(testing::TempDir()) / "orbit_ads_kinds";
    // Clears what an interrupted run may have left, because mkfifo fails when its path already
    // exists.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "folder" / "ads.json");
    std::filesystem::create_directories(dir / "fifo");
    ASSERT_EQ(::mkfifo((dir / "fifo" / "ads.json").c_str(), 0644), 0);
    const auto noEnv = [](const char*) -> const char* { return nullptr; };
    // Pairs each path with a word its log line must contain. On Linux /proc/self/mem passes for a
    // regular file, but reading from its start fails, which brings out the read error.
    for (const auto& [file, word] :
         {std::pair{dir / "folder" / "ads.json", "a folder"}, std::pair{dir / "fifo" / "ads.json", "a FIFO"},
          std::pair{std::filesystem::path("/proc/self/mem"), "error"}}) {
        SCOPED_TRACE(file.string());
        // Made anew for each path, so the count below covers that path's lines alone.
        engine::LogCapture cap;
        const AdsSettings s = ReadAdsSettings(file, noEnv);
        EXPECT_EQ(s.bannerId, "");
        ASSERT_EQ(cap.Lines().size(), 1u);
        EXPECT_TRUE(cap.Contains(word)) << cap.Lines()[0];
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
