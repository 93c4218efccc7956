/*
 * Exercises event recording from the caller's side: a custom event is kept in memory, written to
 * the log as one line of text and passed to a back-end callback if one is set. The tests compare
 * these outputs with each other, so the stored list, the log line and the handed copy must agree
 * on name and values. The last test covers on its own the conversion of a single value to text,
 * the form also seen inside the log line's braces.
 */
#include "platform/engine/Analytics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace {

using engine::Analytics;
using engine::AnalyticsEvent;
using engine::Log;

// Wall-clock time in milliseconds since the epoch, so readings taken before and after the calls
// can bracket the event times.
std::int64_t nowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() { log.setConsoleEnabled(false); }
    Log log;
};

TEST_F(AnalyticsTest, EventsAreKeptLoggedAndHandedToTheBackEndWithTheirTime) {
    Analytics analytics(log);
    std::vector<AnalyticsEvent> handed;
    analytics.setBackEnd([&](const AnalyticsEvent& e) { handed.push_back(e); });
    const std::int64_t before = nowMillis();
    // Literals as the game writes them: a string literal must stay a string, not a bool.
    analytics.customEvent("Fight Won", {{"level", 3}, {"mode", "arcade"}, {"perfect", true}, {"ratio", 0.5}});
    analytics.customEvent("Menu Opened");
    const std::int64_t after = nowMillis();

    ASSERT_EQ(analytics.events().size(), 2u);
    const AnalyticsEvent& won = analytics.events()[0];
    EXPECT_EQ(won.name, "Fight Won");
    // The expected value is built from an explicit std::string, so a literal that had turned into
    // a bool on its way in would not compare equal.
    EXPECT_EQ(won.values.at("mode"), AnalyticsEvent::Value(std::string("arcade")));
    EXPECT_EQ(won.values.at("level"), AnalyticsEvent::Value(std::int64_t{3}));
    EXPECT_EQ(won.values.at("perfect"), AnalyticsEvent::Value(true));
    EXPECT_TRUE(log.contains("Analytics event Fight Won {level=3, mode=arcade, perfect=true, ratio=0.5}"));
    EXPECT_TRUE(log.contains("Analytics event Menu Opened {}"));

    ASSERT_EQ(handed.size(), 2u);
    for (std::size_t i = 0; i < handed.size(); ++i) {
        EXPECT_EQ(handed[i].name, analytics.events()[i].name);
        EXPECT_EQ(handed[i].values, analytics.events()[i].values);
        EXPECT_GE(handed[i].timeMillis, before);
        EXPECT_LE(handed[i].timeMillis, after);
    }
}

TEST_F(AnalyticsTest, WithoutABackEndEventsStayInMemory) {
    Analytics analytics(log);
    int handed = 0;
    analytics.setBackEnd([&](const AnalyticsEvent&) { ++handed; });
    analytics.customEvent("A");
    // An empty function detaches the back end. The counter stays at 1 from "A", while "B" is still
    // added to the stored events.
    analytics.setBackEnd({});
    analytics.customEvent("B");
    EXPECT_EQ(handed, 1);
    EXPECT_EQ(analytics.events().size(), 2u);
}

TEST(AnalyticsValueText, PrintsEachTypePlainly) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold. Printing integers by way of a
    // double would end in 992 and fail here.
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
