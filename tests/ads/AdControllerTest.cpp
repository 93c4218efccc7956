// The ad decision controller, its adapters and the sandbox networks, in the
// real game: configuration rules, thresholds and fallback chains, the quiet
// time, the reward handshake and its payments, banners.
#include <gtest/gtest.h>

#include <sstream>

#include "ads/AdConstants.h"
#include "ads/AdController.h"
#include "ads/AdListeners.h"
#include "app/Driver.h"
#include "content/Game.h"
#include "menus/AlertDialogManager.h"
#include "modes/CareerProgress.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/SandboxAds.h"
#include "state/GameConstants.h"

// A namespace of its own: the fixture shares its name with the ad record.
namespace adcontrollertest {
namespace {

using S = AdConstants::States;

// Each test gets a fresh fixture and so a fresh engine with the real game registered. Tests set
// per-network behaviour first, then call start(), send requests, and check the static ad state,
// the log and the screen through script().
class Ads : public ::testing::Test {
protected:
    Ads() : engine_(options()) { content::registerGame(engine_); }
    // Static because it runs while engine_ is still being built, when no member may be used yet.
    static engine::EngineOptions options() {
        auto o = engine::EngineOptions::inMemory(7);
        o.device.installedPackages = {"com.example.Game", "com.ironring.other"};
        return o;
    }
    // Starts the game on a configuration (the record's defaults plus `json`).
    void start(const std::string& json = "{}", double fill = 1.0) {
        // A full fill leaves the sandbox settings alone, so what a test has set for one network
        // before start() still stands.
        if (fill != 1.0) engine_.service<sdk::SandboxAdSettings>().setAll(fill, 0.5);
        engine_.prefs().setString("tempPlayerName", "Rocco");
        // The configuration goes in before the engine starts, so the game comes up with it. A
        // failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(AdConstants::applyConfigurationJson(json));
        ASSERT_TRUE(engine_.start());
        run(4.5f);
        ASSERT_NE(ads::controller(), nullptr);
    }
    // Advances in fixed steps of a sixtieth of a second and drops any fraction: 4.5 seconds are
    // 270 steps, and 1/60 is exactly one.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine_.step(1.0f / 60);
    }
    // One frame follows the request, so that its effects can be checked right after the call.
    void request(S state) {
        ads::request(state);
        run(1.0f / 60);
    }
    // Runs driver commands on this test's own engine. Success gives an empty string and failure
    // gives the error text, so comparing with "" prints the reason when a check fails.
    std::string script(const std::string& lines) {
        std::istringstream in(lines);
        std::ostringstream out, err;
        app::Driver driver(engine_, out, err);
        return driver.run(in) == 0 ? std::string() : err.str();
    }
    // The log lines from `from` on that contain `part`, in order.
    std::vector<std::string> logSince(std::size_t from, const std::string& part) {
        std::vector<std::string> out;
        const auto& lines = engine_.log().lines();
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].text.find(part) != std::string::npos) out.push_back(lines[i].text);
        return out;
    }
    // The present line count, which is also the index of the next line to be logged; pass it to
    // logSince() to see only what follows.
    std::size_t mark() { return engine_.log().lines().size(); }
    sdk::AdSandbox& sandbox() { return sdk::AdSandbox::of(engine_); }

    engine::Engine engine_;
};

TEST(AdConfiguration, BadValuesReadAsTheRulesSay) {
    // The configuration lives in statics that outlast a test, so this one resets them both before
    // and after.
    AdConstants::resetRunState();
    EXPECT_EQ(AdConstants::onGameoverValues, "") << "no configuration: every sequence empty";
    EXPECT_EQ(AdConstants::adSwitch, 1);
    ASSERT_TRUE(AdConstants::applyConfigurationJson(
        R"({"gameovercount":"abc","mainmenucount":"-3","pausemenucount":" 3 ","onplayingcount":"2x",
            "onMoreGames":"2abc","adsSwitch":"on","TimetoDelayAdinSeconds":"7"})"));
    EXPECT_EQ(AdConstants::gameovercount, 0);
    EXPECT_EQ(AdConstants::mainmenucount, -3);
    EXPECT_EQ(AdConstants::pausemenucount, 3);
    // A count must be a whole number apart from spaces around it: " 3 " gives 3 and "2x" gives 0.
    // The more-games item is more lenient and takes the leading digits, so "2abc" gives 2.
    EXPECT_EQ(AdConstants::onplayingcount, 0);
    EXPECT_EQ(AdConstants::onbecomeactivecount, 1) << "a missing key keeps the record's default";
    EXPECT_EQ(AdConstants::moreGamesPreferenceItem, 2);
    EXPECT_EQ(AdConstants::adSwitch, 1) << "a switch that is not a number keeps its value";
    EXPECT_EQ(AdConstants::timeToDelayAds, 7.0f);
    EXPECT_EQ(AdConstants::onRewardedValues, "9+12+8+10+20");
    EXPECT_EQ(AdConstants::vidoraRewardedVideoID, "rewardedVideo");
    // A valid array is refused as well as text that breaks off, because the configuration has to
    // be an object.
    EXPECT_FALSE(AdConstants::applyConfigurationJson("[1,2]"));
    EXPECT_FALSE(AdConstants::applyConfigurationJson("{\"onGameover\":"));
    EXPECT_EQ(AdConstants::gameovercount, 0) << "refused text changes nothing";
    AdConstants::resetRunState();
}

// No start() is needed; the package list comes with the engine's options. The second name differs
// only in one capital letter.
TEST_F(Ads, InstalledPackagesMatchExactly) {
    EXPECT_TRUE(AdConstants::checkPackageAppIsPresent("com.example.Game"));
    EXPECT_FALSE(AdConstants::checkPackageAppIsPresent("com.example.game"));
    EXPECT_FALSE(AdConstants::checkPackageAppIsPresent(""));
}

TEST_F(Ads, GameOverEverySecondTimeFallsThroughTheNetworks) {
    // A count of 2 makes every second request due, and a fill of 0 makes each network fail, so the
    // whole fallback chain shows in the log.
    start(R"({"gameovercount":"2"})", 0.0);
    auto from = mark();
    request(S::OnGameOver);
    EXPECT_TRUE(logSince(from, "AD CASE").empty());
    EXPECT_EQ(AdConstants::gameovercount_local, 1);
    from = mark();
    request(S::OnGameOver);
    // The order matters as much as the codes: the chain is compared as a whole list. One closing
    // line must report that nothing was served.
    EXPECT_EQ(logSince(from, "AD CASE"),
              (std::vector<std::string>{"AD CASE : 6", "AD CASE : 5", "AD CASE : 1", "AD CASE : 2", "AD CASE : 3",
                                        "AD CASE : 21"}));
    EXPECT_EQ(logSince(from, "adsServed NO-ADS-False").size(), 1u);
    EXPECT_EQ(sandbox().showing(), nullptr);
}

TEST_F(Ads, AFilledGameOverShowsTheVidoraVideoAndHoldsTheGame) {
    start();
    request(S::OnGameOver);
    EXPECT_EQ(script("expect-ad Vidora video\n"), "");
    EXPECT_TRUE(engine_.time().frozen());
    // Serving an ad clears showAd, which is what stops the pass from going on to the next network.
    EXPECT_FALSE(AdConstants::showAd);
    EXPECT_EQ(script("ad finish\nexpect-no-ad\n"), "");
    EXPECT_FALSE(engine_.time().frozen());
    // With the ad gone the command has to fail, so here an error text is the expected result.
    EXPECT_NE(script("ad close\n"), "") << "no ad on screen";
}

TEST_F(Ads, TheQuietTimeAfterComingBackRefusesAllButRewards) {
    start();
    // Pausing and resuming stands for leaving the app and coming back, which starts the quiet
    // time.
    engine_.setPaused(true);
    engine_.setPaused(false);
    const auto from = mark();
    request(S::OnMainMenu);
    EXPECT_EQ(logSince(from, "ad not served due to time delay").size(), 1u);
    // A refused request must not use up a count, or the ad would fall due at the wrong visit
    // later.
    EXPECT_EQ(AdConstants::mainmenucount_local, 0);
    request(S::OnRewarded);
    EXPECT_EQ(script("expect-ad Vidora rewarded\nad finish\n"), "");
    // Ten seconds outlast the quiet time under the default configuration.
    run(10.0f);
    request(S::OnMainMenu);
    EXPECT_EQ(AdConstants::mainmenucount_local, 1) << "served once the quiet time is over";
}

TEST_F(Ads, AdAfterPlayWaitsForTheFirstGameOver) {
    start(R"({"adAfterPlay":"1"})");
    auto from = mark();
    request(S::OnMainMenu);
    request(S::OnPause);
    // Both requests are turned away before they are counted. The first game over clears the flag
    // and is itself served, not merely used to open the gate.
    EXPECT_EQ(logSince(from, "ad after play called").size(), 2u);
    EXPECT_EQ(AdConstants::pausemenucount_local, 0);
    request(S::OnGameOver);
    EXPECT_EQ(AdConstants::adAfterPlay, 0);
    EXPECT_EQ(AdConstants::gameovercount_local, 1);
    EXPECT_EQ(script("expect-ad Vidora video\n"), "");
}

TEST_F(Ads, ARewardWithNoFillSaysSoAndKeepsTheLevelFlagForTheNextVideo) {
    start("{}", 0.0);
    const int coins = GameConstants::getCoins();
    const int level = CareerProgress::currentLevelNumber();  // the first level not won
    // This flag says what the next finished video pays for. With no video to show it must survive,
    // as nothing has been paid yet.
    GameConstants::LevelUnlockButton = true;
    request(S::OnRewarded);
    EXPECT_EQ(AlertDialogManager::descriptionText, "No Video Available ");
    EXPECT_TRUE(GameConstants::LevelUnlockButton);
    // Fill returns; the next video, from a button with no flag of its own, opens the level.
    engine_.service<sdk::SandboxAdSettings>().setAll(1.0, 0.5);
    request(S::OnRewarded);  // still nothing loaded: this asks for fresh loads
    // The sandbox answers after half a second, so one second is enough for the new loads to
    // arrive.
    run(1.0f);
    request(S::OnRewarded);
    EXPECT_EQ(script("expect-ad AdMob rewarded\nad finish\n"), "");
    EXPECT_FALSE(GameConstants::LevelUnlockButton);
    // Opening the level is recorded as three stars on it, and the coins stay as they were because
    // a video pays one reward.
    EXPECT_EQ(CareerProgress::store(engine_).stars(level), 3);
    EXPECT_EQ(GameConstants::getCoins(), coins) << "the level, not the coins";
}

TEST_F(Ads, AFinishedVideoWithoutAFlagPaysAHundredCoins) {
    start();
    const int coins = GameConstants::getCoins();
    request(S::OnRewarded);
    EXPECT_EQ(script("expect-ad Vidora rewarded\nad finish\n"), "");
    // With no unlock flag set the reward falls back to coins. The check on sawRewardedAd below
    // makes sure the handshake is finished, so the same video cannot pay twice.
    EXPECT_EQ(GameConstants::getCoins(), coins + 100);
    EXPECT_EQ(AlertDialogManager::descriptionText, "You Got 100 Coins ");
    EXPECT_FALSE(AdConstants::sawRewardedAd);
}

TEST_F(Ads, TheFighterUnlockCountRule) {
    start();
    struct Case {
        int before;
        int after;
    };
    // The stored count goes up by one for each video and stops at 2: 0 becomes 1, 1 becomes 2, and
    // 2 stays. The flag is cleared in all three cases and no coins are paid.
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{2, 2}}) {
        engine_.prefs().setInt("TotalAdds0", c.before);
        GameConstants::CharacterUnlockButton = true;
        const int coins = GameConstants::getCoins();
        run(12.0f);  // a fresh video on the network
        request(S::OnRewarded);
        // The starting count is added to each message, so a failure tells which case it came from.
        ASSERT_EQ(script("ad finish\n"), "") << c.before;
        EXPECT_FALSE(GameConstants::CharacterUnlockButton) << c.before;
        EXPECT_EQ(engine_.prefs().getInt("TotalAdds0", 0), c.after) << c.before;
        EXPECT_EQ(GameConstants::getCoins(), coins) << c.before;
    }
}

TEST_F(Ads, ASkippedVidoraVideoPaysNothingAndTheNextFinishedOnePays) {
    // Set before start(), which with a full fill does not overwrite it.
    engine_.service<sdk::SandboxAdSettings>().at("vidora", sdk::AdFormat::Rewarded).outcome = sdk::AdOutcome::Wait;
    start();
    const int coins = GameConstants::getCoins();
    const auto from = mark();
    request(S::OnRewarded);
    EXPECT_EQ(script("expect-ad Vidora rewarded\nad skip\nexpect-no-ad\n"), "");
    EXPECT_EQ(logSince(from, "The ad was skipped before reaching the end.").size(), 1u);
    EXPECT_EQ(GameConstants::getCoins(), coins);
    // The pending flag is what a later finished video needs in order to pay; a skip must leave it
    // set.
    EXPECT_TRUE(AdConstants::isRewardedAd) << "the reward stays due";
}

TEST_F(Ads, TheFacebookVideoIgnoresASecondLoadWhileLoading) {
    // A minute's delay keeps the load unanswered through the 4.5 seconds of start(), so the
    // listener is still loading when the test begins.
    engine_.service<sdk::SandboxAdSettings>().at("facebook", sdk::AdFormat::Rewarded).latencySeconds = 60.0;
    start();
    auto* fb = ads::controller()->fbAds;
    ASSERT_NE(fb, nullptr);
    EXPECT_EQ(fb->state, FacebookAdListener::RewardedAdState::LOADING);
    auto* first = fb->rewardedVideoAd.get();
    fb->LoadRewardedVideo();
    fb->ShowRewardedVideo();
    // The same object and a single started load show that neither call replaced or restarted the
    // one under way.
    EXPECT_EQ(fb->rewardedVideoAd.get(), first);
    EXPECT_EQ(first->loadsStarted(), 1);
}

TEST_F(Ads, AnEarnedRewardWithNoPendingRequestPaysNothing) {
    start();
    const int coins = GameConstants::getCoins();
    // Calls the network's reward callback directly with nothing due, as a late or stray callback
    // would.
    AdConstants::isRewardedAd = false;
    ads::controller()->admobAds->HandleUserEarnedReward();
    EXPECT_EQ(GameConstants::getCoins(), coins);
    EXPECT_FALSE(AdConstants::sawRewardedAd);
}

TEST_F(Ads, BannersOnlyWhileTheSwitchAllows) {
    start(R"({"shouldbanneradshowinmatch":"0"})");
    auto* c = ads::controller();
    c->ShowBannerAd(1);
    run(1.0f);
    EXPECT_EQ(c->admobAds->bannerView, nullptr);
    EXPECT_EQ(sandbox().bannersCreated(), 0);
    // The switch is read on each call, so changing it takes effect without a restart.
    AdConstants::shouldBannerShowInMatch = 1;
    c->ShowBannerAd(1);
    run(1.0f);
    ASSERT_NE(c->admobAds->bannerView, nullptr);
    EXPECT_EQ(sandbox().bannersCreated(), 1);
    EXPECT_TRUE(sandbox().banners().begin()->second.visible);
    // Hiding keeps the banner in the sandbox's list and only turns its visibility off, which is
    // why the entry can still be read below.
    c->HideBannerAd(1);
    run(0.1f);
    EXPECT_FALSE(sandbox().banners().begin()->second.visible);
}

TEST_F(Ads, UnknownCodesLeaveThePassGoing) {
    start("{}", 0.0);
    // While showAd is true the pass goes on to the next code. ShowAd() is called directly here,
    // past the counters, and none of these codes may end the pass; code 26 does.
    AdConstants::showAd = true;
    for (int code : {3, 4, 7, 8, 12, 19, 22, 24, 27, 99}) {
        ads::controller()->ShowAd(code);
        EXPECT_TRUE(AdConstants::showAd) << code;
    }
    ads::controller()->ShowAd(26);
    EXPECT_FALSE(AdConstants::showAd);
}

TEST_F(Ads, TheSecondBecomeActiveCallCountsAsAMainMenuRequest) {
    start();
    // The first call is counted as becoming active. The second one is turned into a main menu
    // request, so it raises that counter and changes the shared state, although the caller's own
    // state was not set anew.
    AdsCallingManager calling;
    calling.currentState = S::OnBecomeActive;
    calling.CallAd();
    EXPECT_EQ(AdConstants::onbecomeactivecount_local, 1);
    run(0.1f);
    calling.CallAd();
    EXPECT_EQ(AdConstants::currentState, S::OnMainMenu);
    EXPECT_EQ(AdConstants::mainmenucount_local, 1);
}

}  // namespace
}  // namespace adcontrollertest
