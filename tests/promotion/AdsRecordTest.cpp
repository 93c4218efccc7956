// The ad configuration record and the inventory tool's conversions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "promotion/Ads.h"
#include "promotion/HaldaAdsManager.h"

TEST(AdsRecord, MissingKeysKeepTheDefaultsAndWrongTypesAreSkipped) {
    const AdsParse p = parseAds(R"({"appLink":"com.x","gameovercount":3,"crossPromoArray":["a",1],"onGameover":"1+21"})");
    EXPECT_TRUE(p.isObject);
    EXPECT_EQ(p.ads.appLink, "com.x");
    EXPECT_EQ(p.ads.onGameover, "1+21");
    EXPECT_EQ(p.ads.onRewarded, "9+12+8+10+20");  // not in the text
    EXPECT_EQ(p.ads.gameovercount, "1");          // a number, not a string
    // One bad entry drops the whole array: the four defaults stay, and "a" is not taken over.
    EXPECT_EQ(p.ads.crossPromoArray.size(), 4u);  // an entry that is not a string
    EXPECT_EQ(p.problems, (std::vector<std::string>{"gameovercount", "crossPromoArray"}));
    // Arrays and plain strings are valid JSON but not objects. Like empty, foreign or cut-off
    // text, they leave the full set of defaults.
    for (const char* notAnObject : {"", "[1,2]", "<html>", "{\"appLink\":", "\"text\""}) {
        const AdsParse bad = parseAds(notAnObject);
        EXPECT_FALSE(bad.isObject) << notAnObject;
        EXPECT_EQ(bad.ads.onMainMenu, "1+2+3+21") << notAnObject;
    }
}

TEST(AdsRecord, WritingKeepsTheRecordOrderAndReadsBackTheSame) {
    Ads a;
    a.appLink = "com.round.trip";
    a.crossPromoArray = {"u", "p", "image.png", "Title, with comma", "i", "icon.png"};
    const std::string text = adsToJson(a);
    std::size_t last = 0;
    for (const auto& key : adsKeys()) {
        // The quotes and the colon keep a key from matching inside a longer key. Comparing with
        // the previous position then checks that the keys are written in the order of adsKeys().
        const std::size_t at = text.find("\"" + key + "\":");
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GE(at, last) << key;
        last = at;
    }
    EXPECT_EQ(adsKeys().size(), 36u);
    const Ads back = parseAds(text).ads;
    EXPECT_EQ(back.appLink, a.appLink);
    EXPECT_EQ(back.crossPromoArray, a.crossPromoArray);
}

TEST(Inventory, LoadingShowsThresholdsAsWholeNumbersAndOnlyTheFirstMoreGamesCharacter) {
    // The whole text has to be a number that fits: "2x" is not read as 2, and a negative or
    // oversized value also shows as 0.
    const std::pair<const char*, const char*> thresholds[] = {
        {"3", "3"}, {"1", "1"}, {"0", "0"}, {"-3", "0"}, {"abc", "0"}, {"2x", "0"}, {"", "0"}, {"99999999999", "0"}};
    for (const auto& [stored, shown] : thresholds) {
        HaldaAdsManager m;
        m.androidJsonfile = std::string(R"({"gameovercount":")") + stored + R"(","onMoreGames":"2abc"})";
        m.loadValues();
        EXPECT_EQ(m.fields.gameovercount, shown) << stored;
        EXPECT_EQ(m.fields.onMoreGames, "2");
        EXPECT_EQ(m.adsObject.gameovercount, stored);  // the record keeps the text
    }
    // Nothing is loaded here, so these are the fields' own defaults. field() finds an entry by its
    // exact name and gives null for an unknown one.
    HaldaAdsManager fresh;
    EXPECT_EQ(fresh.fields.TimetoDelayAdinSeconds, "8");
    EXPECT_EQ(fresh.fields.applovinAppID, "none");
    EXPECT_NE(fresh.field("adSwitch"), nullptr);
    EXPECT_EQ(fresh.field("adsSwitch"), nullptr);
}

TEST(Inventory, SavingSplitsCommasAndBracesOverLinesEvenInsideValues) {
    // The layout is made character by character with no regard for quotes: two line breaks go
    // after each comma and opening brace and two before the closing brace. The value "x,y" is
    // therefore split like any other text.
    EXPECT_EQ(HaldaAdsManager::savedLayout(R"({"a":"x,y","b":"2"})"), "{\n\n\"a\":\"x,\n\ny\",\n\n\"b\":\"2\"\n\n}");
    // The process id in the name keeps test runs going on at the same time from writing to the
    // same file.
    const auto file = std::filesystem::temp_directory_path() / ("inventory_save_" + std::to_string(::getpid()) + ".json");
    HaldaAdsManager m;
    m.androidPath = file;
    m.fields.crossPromoArray = {"u", "p", "image.png", "Punch, Kick", "i", "icon.png"};
    std::string logged;
    ASSERT_TRUE(m.saveValues([&logged](const std::string& line) { logged += line; }));
    // After saving, m.json holds the text with its line breaks, and the log repeats it after the
    // heading.
    EXPECT_EQ(logged, "JSON Saved:\n" + m.json);
    std::stringstream written;
    written << std::ifstream(file).rdbuf();
    EXPECT_NE(written.str().find("\"Punch,\n\n Kick\""), std::string::npos);
    // Line breaks inside a value are not JSON: such a file has to be mended by hand before use.
    EXPECT_FALSE(parseAds(written.str()).isObject);
    std::filesystem::remove(file);
}
