// Start-up with the ad configuration served from a loopback server that
// answers at once, late, never, or with something that is not a
// configuration. The game runs on a clock paced to the wall clock, as on a
// device, so the server's delays and the loader's time-out meet as they would.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "LoopbackServer.h"
#include "ads/AdConstants.h"
#include "content/Game.h"
#include "platform/engine/Engine.h"
#include "promotion/AdloadPlistJsonData.h"
#include "state/GameSettings.h"

namespace {

using Clock = std::chrono::steady_clock;

// Lacks onRewarded: the default sequence stands in for it.
const char* kOnlineConfiguration =
    R"({"appLink":"com.online.answer","accountLink":"https://example.org/dev","shouldbanneradshowinmatch":"0"})";

class ConfigServer : public ::testing::Test {
protected:
    void SetUp() override {
        server.Get("/now", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(kOnlineConfiguration, "application/json");
        });
        server.Get("/after3", [this](const httplib::Request&, httplib::Response& r) {
            pause(3.0);
            r.set_content(kOnlineConfiguration, "application/json");
        });
        server.Get("/fail", [](const httplib::Request&, httplib::Response& r) { r.status = 500; });
        server.Get("/fail20", [this](const httplib::Request&, httplib::Response& r) {
            pause(20.0);
            r.status = 500;
        });
        server.Get("/answer20", [this](const httplib::Request&, httplib::Response& r) {
            pause(20.0);
            r.set_content(kOnlineConfiguration, "application/json");
        });
        server.Get("/hang", [this](const httplib::Request&, httplib::Response& r) {
            pause(3600.0);
            r.status = 500;
        });
        server.Get("/garbage", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("<html><body>502 Bad Gateway</body></html>", "text/html");
        });
        server.Get("/empty", [](const httplib::Request&, httplib::Response& r) { r.set_content("", "text/plain"); });
        server.Get("/truncated", [](const httplib::Request&, httplib::Response& r) {
            // Promises a whole configuration, sends its first bytes and drops the connection.
            r.set_content_provider(4000, "application/json", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;
                const std::string part = std::string(kOnlineConfiguration).substr(0, 30);
                sink.write(part.data(), part.size());
                return true;
            });
        });
        server.Get("/huge", [](const httplib::Request&, httplib::Response& r) {
            std::string body = R"({"appLink":"com.huge.answer","Extras_key":")" + std::string(4 * 1024 * 1024, 'x') + "\"}";
            r.set_content(body, "application/json");
        });
        ASSERT_TRUE(server.start());
    }
    void TearDown() override {
        server.stop();
    }
    // A handler's delay that ends early when the test is over.
    void pause(double seconds) { server.pause(seconds); }

    struct Run {
        AdloadPlistJsonData::Record record;
        bool timedOut = false;  // "loaded 100%" was logged
        bool reachedMenus = false;
        std::string packageName;
        int bannerSwitch = -1;
        bool connected = false;
    };

    // Starts the game on the address and plays `seconds` of wall-clock time.
    Run play(const std::string& path, double seconds) {
        engine::Engine e(engine::EngineOptions::inMemory());
        auto& settings = e.service<GameSettings>();
        settings.configUrl = server.address(path);
        settings.packagedDataDir = std::filesystem::path(IRONRING_SOURCE_DIR) / "data";
        content::registerGame(e);
        EXPECT_TRUE(e.start());
        const auto begin = Clock::now();
        for (long long frame = 1;; ++frame) {
            const auto due = begin + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(static_cast<double>(frame) / 60.0));
            if (frame / 60.0 > seconds) break;
            std::this_thread::sleep_until(due);
            e.step(1.0f / 60.0f);
        }
        Run run;
        run.record = AdloadPlistJsonData::last;
        run.timedOut = e.log().contains("loaded 100%");
        run.reachedMenus = e.world().findWithTag("UI") != nullptr && e.scenes().activeIndex() == 1;
        run.packageName = AdConstants::packageName;
        run.bannerSwitch = AdConstants::shouldBannerShowInMatch;
        run.connected = AdConstants::isInternetConnected;
        return run;
    }

    LoopbackServer server;
};

// The packaged copy in data/ names the game itself.
constexpr const char* kPackagedPackage = "com.ironring.boxing";

TEST_F(ConfigServer, AnAnswerAtOnceIsAppliedHalfASecondLaterAndTheControllerASecondAfterThat) {
    const Run run = play("/now", 4.0);
    EXPECT_EQ(run.record.adstate, "ONLINE");
    EXPECT_EQ(run.record.applications, 1);
    EXPECT_EQ(run.record.controllersCreated, 1);
    EXPECT_LT(run.record.chosenAt, 1.0);
    EXPECT_NEAR(run.record.appliedAt - run.record.chosenAt, 0.5, 0.05);
    EXPECT_NEAR(run.record.controllerAt - run.record.appliedAt, 1.0, 0.05);
    EXPECT_FALSE(run.timedOut);
    EXPECT_TRUE(run.connected);
    EXPECT_EQ(run.packageName, "com.online.answer");
    EXPECT_EQ(run.bannerSwitch, 0);
    EXPECT_TRUE(run.reachedMenus);
}

TEST_F(ConfigServer, AnAnswerAfterThreeSecondsIsUsedWithoutTheTimeOut) {
    const Run run = play("/after3", 6.5);
    EXPECT_EQ(run.record.adstate, "ONLINE");
    EXPECT_GT(run.record.chosenAt, 2.5);
    EXPECT_LT(run.record.chosenAt, 4.0);
    EXPECT_NEAR(run.record.controllerAt - run.record.chosenAt, 1.5, 0.05);
    EXPECT_EQ(run.record.applications, 1);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.packageName, "com.online.answer");
    EXPECT_TRUE(run.reachedMenus);
}

// A failure, an empty answer, or an answer that is no configuration at all:
// the packaged copy at once, without waiting for the time-out. Each answer is
// its own test, so their waits on the wall clock overlap when tests run side by side.
struct UnusableAnswer {
    const char* path;
    bool connected;
};
void PrintTo(const UnusableAnswer& a, std::ostream* os) { *os << a.path; }
class UnusableAnswers : public ConfigServer, public ::testing::WithParamInterface<UnusableAnswer> {};

TEST_P(UnusableAnswers, FallBackToThePackagedCopyAtOnce) {
    const Run run = play(GetParam().path, 3.5);
    EXPECT_EQ(run.record.adstate, "LOCAL");
    EXPECT_LT(run.record.chosenAt, 1.5);
    EXPECT_EQ(run.record.applications, 1);
    EXPECT_EQ(run.connected, GetParam().connected);
    EXPECT_EQ(run.packageName, kPackagedPackage);
    EXPECT_FALSE(run.timedOut);
    EXPECT_TRUE(run.reachedMenus);
}

INSTANTIATE_TEST_SUITE_P(ConfigServer, UnusableAnswers,
                         ::testing::Values(UnusableAnswer{"/fail", false}, UnusableAnswer{"/empty", true},
                                           UnusableAnswer{"/garbage", true}, UnusableAnswer{"/truncated", false},
                                           UnusableAnswer{"/huge", false}),
                         [](const auto& info) { return std::string(info.param.path + 1); });

// No answer within the time-out: the packaged copy after the 11th tick; the
// late answer, failure or success, changes nothing.
class LateOrMissingAnswers : public ConfigServer, public ::testing::WithParamInterface<const char*> {};

TEST_P(LateOrMissingAnswers, LeaveThePackagedCopyFromTheTimeOut) {
    const std::string path = GetParam();
    const bool waitsForTheLateAnswer = path != "/hang";
    const Run run = play(path, waitsForTheLateAnswer ? 21.0 : 14.0);
    EXPECT_EQ(run.record.adstate, "LOCAL");
    EXPECT_NEAR(run.record.chosenAt, 11.0, 0.1);
    EXPECT_NEAR(run.record.controllerAt - run.record.chosenAt, 1.5, 0.05);
    EXPECT_EQ(run.record.applications, 1);
    EXPECT_EQ(run.record.controllersCreated, 1);
    EXPECT_TRUE(run.timedOut);
    EXPECT_EQ(run.packageName, kPackagedPackage);
    EXPECT_TRUE(run.reachedMenus);
}

INSTANTIATE_TEST_SUITE_P(ConfigServer, LateOrMissingAnswers, ::testing::Values("/hang", "/fail20", "/answer20"),
                         [](const auto& info) { return std::string(info.param + 1); });

}  // namespace
