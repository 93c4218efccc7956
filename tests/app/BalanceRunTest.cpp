// `ironring balance`: a table of every career level, a JSON line with a win
// rate per strategy and level, and a chart that is really a picture of them.
#include "app/BalanceRun.h"
#include "support/TextFiles.h"

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

using testsupport::lastLine;

TEST(BalanceRun, PrintsEveryLevelWritesJsonAndDrawsTheChart) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("ironring-balance-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    app::BalanceRequest request;
    // With a single bout a win rate can only be 0 or 100, which is what the loop over the levels
    // relies on.
    request.bouts = 1;
    request.seed = 3;
    request.json = true;
    request.plot = dir / "curve.png";
    std::ostringstream out, err;
    ASSERT_EQ(app::runBalance(request, out, err), 0) << err.str();

    const std::string text = out.str();
    for (const char* seen : {"Impossible", "reference", "masher", "jab spammer", "largest step"})
        EXPECT_NE(text.find(seen), std::string::npos) << seen << " missing from\n" << text;
    // The table comes first and the JSON last, on one line, so the last line alone has to parse.
    const auto j = nlohmann::json::parse(lastLine(text));
    EXPECT_EQ(j["bouts"], 1);
    ASSERT_EQ(j["levels"].size(), 50u);
    EXPECT_EQ(j["levels"][0]["level"], 1);
    EXPECT_EQ(j["levels"][19]["difficulty"], "Normal") << "level 20 plays at Normal, as on the career map";
    EXPECT_EQ(j["levels"][49]["opponent_life"], 7000.0);
    for (const auto& level : j["levels"]) {
        // One rate for each strategy: the reference player, the masher and the jab spammer.
        ASSERT_EQ(level["win_rate"].size(), 3u);
        for (const auto& [name, rate] : level["win_rate"].items()) {
            EXPECT_TRUE(rate == 0.0 || rate == 100.0) << name << ": one bout is won or not";
        }
    }

    int w = 0, h = 0, channels = 0;
    // The final 3 makes stb_image deliver RGB whatever the file holds, so pixel i starts at byte i
    // * 3. The file's own channel count goes into channels.
    unsigned char* pixels = stbi_load(request.plot->string().c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr) << "no picture at " << *request.plot;
    EXPECT_EQ(w, 1200);
    EXPECT_EQ(h, 720);
    // The reference line is drawn in red, the masher in blue: both are there.
    int red = 0, blue = 0, dark = 0;
    // The ranges leave room for blended edges without overlapping: (20, 120, 210) counts as blue
    // only, and (60, 60, 60) as dark only.
    for (int i = 0; i < w * h; ++i) {
        const unsigned char r = pixels[i * 3], g = pixels[i * 3 + 1], b = pixels[i * 3 + 2];
        red += r > 190 && g < 80 && b < 80;
        blue += b > 190 && r < 40 && g > 100 && g < 160;
        dark += r < 70 && g < 70 && b < 70;
    }
    stbi_image_free(pixels);
    EXPECT_GT(red, 500);
    EXPECT_GT(blue, 500);
    EXPECT_GT(dark, 2000) << "axes and labels";
    std::filesystem::remove_all(dir);
}

TEST(BalanceRun, AChartThatCannotBeWrittenIsSaidAndFails) {
    app::BalanceRequest request;
    request.bouts = 1;
    // The parent folder does not exist and is not created, so the bouts run but the chart fails,
    // and the result is 1.
    request.plot = "/no/such/folder/curve.png";
    std::ostringstream out, err;
    EXPECT_EQ(app::runBalance(request, out, err), 1);
    EXPECT_NE(err.str().find("cannot write /no/such/folder/curve.png"), std::string::npos) << err.str();
}

}  // namespace
