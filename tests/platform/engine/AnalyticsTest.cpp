#include "platform/engine/Analytics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "platform/engine/Log.h"

namespace {

using engine::Analytics;
using engine::AnalyticsEvent;
using engine::Log;

std::int64_t nowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() { log.setConsoleEnabled(false); }
    Log log;
    enginetest::ScratchFolder folder;
};

TEST_F(AnalyticsTest, EventsAreKeptLoggedAndWrittenAsJsonLines) {
    const auto file = folder / "analytics.jsonl";
    Analytics analytics(log);
    analytics.setFile(file);
    const std::int64_t before = nowMillis();
    // Literals as the game writes them: a string literal must stay a string, not a bool.
    analytics.customEvent("Fight Won", {{"level", 3}, {"mode", "arcade"}, {"perfect", true}, {"ratio", 0.5}});
    analytics.customEvent("Menu Opened");
    analytics.customEvent("Odd", {{"bytes", std::string("\xff\xfe")}});
    const std::int64_t after = nowMillis();

    ASSERT_EQ(analytics.events().size(), 3u);
    const AnalyticsEvent& won = analytics.events()[0];
    EXPECT_EQ(won.name, "Fight Won");
    EXPECT_EQ(won.values.at("mode"), AnalyticsEvent::Value(std::string("arcade")));
    EXPECT_EQ(won.values.at("level"), AnalyticsEvent::Value(std::int64_t{3}));
    EXPECT_TRUE(log.contains("Analytics event Fight Won {level=3, mode=arcade, perfect=true, ratio=0.5}"));
    EXPECT_TRUE(log.contains("Analytics event Menu Opened {}"));

    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) {
        auto parsed = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << line;
        lines.push_back(parsed);
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "Fight Won");
    EXPECT_EQ(lines[0]["values"],
              nlohmann::json::parse(R"({"level":3,"mode":"arcade","perfect":true,"ratio":0.5})"));
    EXPECT_TRUE(lines[0]["values"]["level"].is_number_integer());
    EXPECT_EQ(lines[1]["values"], nlohmann::json::object());
    EXPECT_TRUE(lines[2]["values"]["bytes"].is_string());
    for (const auto& line : lines) {
        ASSERT_TRUE(line["time"].is_number_integer());
        EXPECT_GE(line["time"].get<std::int64_t>(), before);
        EXPECT_LE(line["time"].get<std::int64_t>(), after);
    }
}

TEST_F(AnalyticsTest, UnwritableFileWarnsOnceAndKeepsEvents) {
    Analytics analytics(log);
    analytics.setFile(folder / "missing" / "analytics.jsonl");
    analytics.customEvent("A");
    analytics.customEvent("B");
    EXPECT_EQ(analytics.events().size(), 2u);
    int warnings = 0;
    for (const auto& line : log.lines())
        if (line.level == engine::LogLevel::Warning && line.text.find("Could not write analytics") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AnalyticsTest, ALinkInPlaceOfTheFileIsNotFollowed) {
    const auto target = folder / "target.jsonl";
    std::filesystem::create_symlink(target, folder / "analytics.jsonl");
    Analytics analytics(log);
    analytics.setFile(folder / "analytics.jsonl");
    analytics.customEvent("A");
    EXPECT_EQ(analytics.events().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_TRUE(log.contains("Could not write analytics events to " + (folder / "analytics.jsonl").string() +
                             " (it is a symbolic link, which the game does not follow)"));
}

TEST(AnalyticsValueText, PrintsEachTypePlainly) {
    const std::pair<AnalyticsEvent::Value, const char*> cases[] = {
        {std::int64_t{-12}, "-12"},
        {std::int64_t{9007199254740993}, "9007199254740993"},
        {0.1, "0.1"},
        {2.0, "2"},
        {true, "true"},
        {false, "false"},
        {std::string("menu"), "menu"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(engine::analyticsValueText(value), text);
}

}  // namespace
