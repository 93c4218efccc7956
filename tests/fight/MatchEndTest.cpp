// The game's match end: the endless mode's chain of opponents, and the
// after-battle screen's rules that need no whole bout to show.
#include "fight/MatchEnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdController.h"
#include "content/Game.h"
#include "fight/BrawlixBridgeScript.h"
#include "fight/DefaultVersusModeAfterBattleScreen.h"
#include "menus/MainMenuListener.h"
#include "modes/CareerProgress.h"
#include "platform/engine/Engine.h"
#include "platform/fighting/BattleController.h"
#include "platform/fighting/ControlsScript.h"
#include "platform/fighting/Framework.h"
#include "state/GameConstants.h"

namespace {

using fighting::Bout;

TEST(EndlessOpponents, RunThroughTheRosterSteppingOverThePlayersOwnLook) {
    struct Case {
        int fighter;  // the player's fighter index
        int from;
        std::vector<int> next;
    };
    const Case cases[] = {
        {14, 2, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 2, 3}},  // index 1 never comes
        {20, 1, {2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 1, 2}},   // index 7 is stepped over
        {15, 13, {1, 3, 4}},
        {26, 11, {12, 1, 2}},  // stepping over 13 would leave the roster: start again
        {33, 12, {13, 1}},
    };
    for (const Case& c : cases) {
        std::vector<int> got;
        for (int at = c.from; got.size() < c.next.size();) got.push_back(at = MatchEnd::nextEndlessOpponent(at, c.fighter));
        EXPECT_EQ(got, c.next) << "fighter " << c.fighter << " from " << c.from;
    }
}

class GameFixture : public ::testing::Test {
protected:
    GameFixture() : engine_(engine::EngineOptions::inMemory(9)) {
        content::registerGame(engine_);
        engine_.prefs().setString("tempPlayerName", "Rocco");
        engine_.start();
        run(2.0f);
    }
    ~GameFixture() override {
        GameConstants::MapLevelNo = 0;
        GameConstants::Totalwins = 0;
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine_.step(1.0f / 60);
    }
    fighting::Framework& fw() { return engine_.service<fighting::Framework>(); }
    void untilFight() {
        for (int i = 0; i < 600 && !(fw().battle() && fw().battle()->bout().phase() == Bout::Phase::Fight); ++i) run(1.0f / 60);
        ASSERT_NE(fw().battle(), nullptr);
    }
    bool textShown(const std::string& s) {
        bool found = false;
        engine_.world().forEachObject([&](engine::GameObject& o) {
            if (auto* t = o.getComponent<ui::Text>(); t && o.activeInHierarchy() && t->text == s) found = true;
        });
        return found;
    }
    engine::Engine engine_;
};

class EndlessRun : public GameFixture {};

TEST_F(EndlessRun, AWinPaysAndStartsTheNextBoutWithTheLifeLeft) {
    ASSERT_NE(MainMenuListener::Share.get(), nullptr);
    MainMenuListener::Share->multiEnemiesButtonClicked();
    run(1.0f);
    untilFight();
    EXPECT_EQ(fw().controls(2)->character->characterName, fw().config.characters[2]->characterName);
    fw().controls(1)->setLifePoints(700.0f);
    fw().battle()->knockOut(2);
    run(1.5f);
    EXPECT_EQ(GameConstants::getCoins(), 220);
    EXPECT_EQ(GameConstants::Totalwins, 1);
    EXPECT_EQ(GameConstants::enemyIndexUpdate, 3);
    EXPECT_EQ(BrawlixBridgeScript::instance()->enemyIndex, 3);
    EXPECT_FALSE(fw().controls(1)->gameObject().activeSelf());  // both fighters make way for the warm-up
    run(MatchEnd::kNextEnemyDelay);
    untilFight();
    EXPECT_FALSE(GameConstants::PlayFirstTime);
    EXPECT_EQ(GameConstants::lifePointsUpdate, 700.0f);
    EXPECT_EQ(fw().controls(1)->currentLifePoints(), 700.0f);
    EXPECT_EQ(fw().controls(2)->character->characterName, fw().config.characters[3]->characterName);
    EXPECT_EQ(fw().controls(2)->currentLifePoints(), fw().controls(2)->maxLifePoints());
    EXPECT_EQ(engine_.world().findComponents<fighting::BattleController>().size(), 1u);

    // The first loss ends the run: the summary, then back to the main menu.
    fw().battle()->knockOut(1);
    run(1.5f);
    EXPECT_TRUE(textShown("RUN OVER"));
    EXPECT_TRUE(textShown("1"));
    EXPECT_TRUE(textShown("20"));
    EXPECT_EQ(GameConstants::getCoins(), 220);
    bool clicked = false;
    engine_.world().forEachObject([&](engine::GameObject& o) {
        auto* b = o.getComponent<ui::Button>();
        if (b && o.name() == "OK" && o.activeInHierarchy() && !clicked) {
            b->click();
            clicked = true;
        }
    });
    ASSERT_TRUE(clicked);
    run(2.0f);
    EXPECT_EQ(fw().battle(), nullptr);
    EXPECT_NE(engine_.world().findComponent<MainMenuListener>(), nullptr);
    EXPECT_EQ(engine_.world().findComponent<DefaultVersusModeAfterBattleScreen>(), nullptr);
}

// The after-battle screen on its own, over the state a bout leaves behind.
class AfterBattle : public GameFixture {
protected:
    DefaultVersusModeAfterBattleScreen& show(fighting::GameMode mode, const std::string& category) {
        fw().setGameMode(mode);
        BrawlixBridgeScript::instance()->Category = category;
        auto* root = engine_.world().instantiate(fighting::Framework::kAfterBattleScreen);
        run(2.0f / 60);
        return *root->getComponent<DefaultVersusModeAfterBattleScreen>();
    }
};

TEST_F(AfterBattle, ACardLevelOpensTheCardAlertUnderTheFighterReward) {
    const std::pair<int, bool> cases[] = {{1, true}, {2, false}, {3, true}, {12, true}, {13, false}, {21, true}, {22, false}};
    for (const auto& [open, card] : cases) {
        for (int level = 1; level < open; ++level) engine_.prefs().setInt("Level." + std::string(level < 10 ? "00" : "0") +
                                                                              std::to_string(level) + ".StarsCount14", 3);
        GameConstants::MapLevelNo = open;
        levelmap::LevelProgress::playerNumber = 14;
        auto& screen = show(fighting::GameMode::MapMode, "me");
        EXPECT_EQ(textShown("NEW COMBO CARD"), card) << "highest open level " << open;
        EXPECT_TRUE(textShown("FIGHTER REWARD")) << open;
        EXPECT_EQ(screen.stars, 3) << "no third round: three stars";
        for (auto* o : {engine_.world().find("CardAlert"), engine_.world().find("UnlockCharacterReward"),
                        engine_.world().find("AfterBattleScreen")})
            if (o) engine_.world().destroy(o);
        run(1.0f / 60);
        engine_.prefs().deleteAll();
        engine_.prefs().setString("tempPlayerName", "Rocco");
    }
}

TEST_F(AfterBattle, ThePromotionIconsShowOnlyWithANetworkAndAWinAsksForARating) {
    auto& ui = engine_.world().create("AdControl");
    ui.setTag("UI");
    ui.addComponent<AdController>();
    struct Case {
        bool reachable;
        bool rated;
        const char* category;
        bool icons, prompt;
    };
    const Case cases[] = {
        {true, false, "me", true, true},
        {false, false, "me", false, true},
        {true, true, "me", true, false},
        {true, false, "opponent", true, false},
    };
    for (const Case& c : cases) {
        engine_.device().setReachability(c.reachable ? engine::Reachability::ViaLocalArea : engine::Reachability::NotReachable);
        engine_.prefs().setInt("isRatesUS", c.rated ? 1 : 0);
        const auto before = engine_.log().lines().size();
        auto& screen = show(fighting::GameMode::VersusMode, c.category);
        EXPECT_EQ(AdConstants::currentState, AdConstants::States::OnGameOver);
        EXPECT_EQ(screen.isInternetConnected, c.reachable);
        for (auto& icon : screen.CrossPromo) EXPECT_EQ(icon->activeSelf(), c.icons) << c.reachable;
        bool prompted = false;
        for (auto i = before; i < engine_.log().lines().size(); ++i)
            prompted = prompted || engine_.log().lines()[i].text.find("Rate prompt requested") != std::string::npos;
        EXPECT_EQ(prompted, c.prompt) << c.category << (c.rated ? " rated" : "");
        engine_.world().destroy(engine_.world().find("AfterBattleScreen"));
        run(1.0f / 60);
    }
}

TEST_F(AfterBattle, TheRewardedVideoAsksForTheMatchSummaryPlacement) {
    auto& screen = show(fighting::GameMode::VersusMode, "me");
    screen.WatchVideoAdsClicked();  // no ad controller: nothing
    EXPECT_NE(AdConstants::vidoraRewardedVideoID, "rewarded_matchsummary");
    auto& ui = engine_.world().create("AdControl");
    ui.setTag("UI");
    ui.addComponent<AdController>();
    run(1.0f / 60);
    screen.WatchVideoAdsClicked();
    EXPECT_EQ(AdConstants::vidoraRewardedVideoID, "rewarded_matchsummary");
    EXPECT_EQ(AdConstants::currentState, AdConstants::States::OnRewarded);
}

}  // namespace
