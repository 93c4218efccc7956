// The game's match end: the endless mode's chain of opponents, and the
// after-battle screen's rules that need no whole bout to show.
#include "fight/MatchEnd.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ads/AdConstants.h"
#include "ads/AdController.h"
#include "content/Game.h"
#include "fight/BrawlixBridgeScript.h"
#include "fight/DefaultVersusModeAfterBattleScreen.h"
#include "fight/MiniWarmUpMenuListener.h"
#include "fight/RemoveBreakTimeVideoDialogListener.h"
#include "menus/CardAlert.h"
#include "menus/MainMenuListener.h"
#include "menus/UnlockCharacterReward.h"
#include "modes/CareerProgress.h"
#include "platform/engine/Engine.h"
#include "state/GameSettings.h"
#include "platform/fighting/BattleController.h"
#include "platform/fighting/ControlsScript.h"
#include "platform/fighting/Framework.h"
#include "platform/render/Texture.h"
#include "state/GameConstants.h"

namespace {

using fighting::Bout;

// The roster is a ring of the indices 1 to 13, and the index to step over is the player's fighter
// index less 13: 14 skips 1, 20 skips 7 and 26 skips 13. Fighter 33 would skip 20, which is
// outside the ring, so nothing is left out for him.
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
        // Each answer is fed back in as the next starting point, so one case checks a whole chain.
        // For fighter 26 from 11 that gives 12, then 1 because 13 is his own look, then 2.
        for (int at = c.from; got.size() < c.next.size();) got.push_back(at = MatchEnd::nextEndlessOpponent(at, c.fighter));
        EXPECT_EQ(got, c.next) << "fighter " << c.fighter << " from " << c.from;
    }
}

// Starts the game and lets it run 4.5 seconds to the main menu, from where the tests press buttons
// or put up an after-battle screen without a bout. The GameConstants are static and outlive the
// engine, so the destructor puts back the ones that would carry a level or a win count into the
// next test.
class GameFixture : public ::testing::Test {
protected:
    GameFixture() : engine_(engine::EngineOptions::inMemory(9)) {
        content::registerGame(engine_);
        engine_.prefs().setString("tempPlayerName", "Rocco");
        engine_.start();
        run(4.5f);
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
        // run(1.0f / 60) comes to one step, so this waits at most 600 frames, 10 seconds. The
        // assertion below returns from this helper only and checks just that a battle exists.
        for (int i = 0; i < 600 && !(fw().battle() && fw().battle()->bout().phase() == Bout::Phase::Fight); ++i) run(1.0f / 60);
        ASSERT_NE(fw().battle(), nullptr);
    }
    bool textShown(const std::string& s) {
        bool found = false;
        engine_.world().forEachObject([&](engine::GameObject& o) {
            // Compares the whole text, so a search for 1 doesn't find 10, and counts only labels
            // whose parents are active too.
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
    // By 1.5 seconds after the knock-out the win is already paid, counted and passed to the bridge
    // as the next enemy index, although the next bout opens only after kNextEnemyDelay.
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
    EXPECT_TRUE(textShown("ENDLESS RUN OVER"));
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

// The mini warm-up presents the opponent the next bout puts in the ring, by
// that opponent's own model: also the champion, whose look is no fighter's
// of the menus, and with the beaten opponent's bars out of the way.
TEST_F(EndlessRun, TheMiniWarmUpShowsTheNextOpponentsOwnModel) {
    ASSERT_NE(MainMenuListener::Share.get(), nullptr);
    MainMenuListener::Share->multiEnemiesButtonClicked();
    run(1.0f);
    untilFight();
    for (int before : {2, 12}) {
        SCOPED_TRACE("after opponent " + std::to_string(before));
        // Set before the knock-out because the win works out the next opponent from it. On the
        // second pass the ring still holds index 3, and the 12 written here makes the game go on
        // with 13.
        GameConstants::enemyIndexUpdate = before;
        fw().battle()->knockOut(2);
        run(1.5f);
        const int next = before + 1;
        ASSERT_EQ(BrawlixBridgeScript::instance()->enemyIndex, next);
        auto* warmUp = MiniWarmUpMenuListener::Share.get();
        ASSERT_NE(warmUp, nullptr);
        ASSERT_NE(warmUp->Player.get(), nullptr);
        const auto& opponent = *fw().config.characters[static_cast<std::size_t>(next)];
        EXPECT_EQ(warmUp->shownModel, opponent.modelPath);
        ASSERT_NE(warmUp->opponentName.get(), nullptr);
        EXPECT_EQ(warmUp->opponentName->text, opponent.characterName);
        auto* hud = engine_.world().findWithTag("HUD");
        // While the warm-up shows, the HUD may be gone or merely inactive, and both are accepted;
        // once the next fight opens it has to be there and active.
        EXPECT_TRUE(hud == nullptr || !hud->activeInHierarchy());
        run(MatchEnd::kNextEnemyDelay);
        untilFight();
        EXPECT_EQ(fw().controls(2)->character->characterName, opponent.characterName);
        hud = engine_.world().findWithTag("HUD");
        ASSERT_NE(hud, nullptr);
        EXPECT_TRUE(hud->activeInHierarchy());
    }
}

// A mode's bout from the first frame, with nobody throwing punches: the rounds
// go only the way a test knocks the fighters out.
class ModeBout {
public:
    // Plays one bout of the given mode and rounds. It's a plain class and not a fixture, so each
    // test picks its own mode and rounds when it builds one. Preferences and settings go in before
    // start(), the CPU is switched off after it, and the constructor returns once the fight has
    // opened or the wait has run out.
    ModeBout(const std::string& mode, int totalRounds, int player = 14, int opponent = 3)
        : engine_(engine::EngineOptions::inMemory(5)) {
        content::registerGame(engine_);
        engine_.prefs().setString("tempPlayerName", "Rocco");
        engine_.prefs().setInt("CurrentPlayer", player);
        // Level 1 gets three stars for this fighter, as the map bout here is for level 2; the
        // drawn game below reads that level's stars and text.
        engine_.prefs().setInt("Level.001.StarsCount" + std::to_string(player), 3);
        engine_.prefs().setInt(AdConstants::kRateKey, 0);  // rated already: no prompt freezes the end
        fw().config.totalRounds = totalRounds;
        engine_.service<GameSettings>().developerBout = DeveloperBout{player, opponent, "VeryEasy", mode, 2};
        engine_.start();
        fw().setCPU(2, false);
        untilFight();
    }
    ~ModeBout() {
        GameConstants::MapLevelNo = 0;
        BrawlixGameConstants::setKnockoutMatchNumber(0);
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine_.step(1.0f / 60);
    }
    // Closes the break between rounds as a player would, once it has grown.
    void untilFight() {
        for (int i = 0; i < 900 && !(fw().battle() && bout().phase() == Bout::Phase::Fight); ++i) {
            // Only a freeze under the break's own key is answered: the dialog is closed and the
            // loop steps on, up to 900 steps or 15 seconds in all.
            if (engine_.time().frozenBy(RemoveBreakTimeVideoDialogListener::kFreeze))
                if (auto* pause = engine_.world().findComponent<RemoveBreakTimeVideoDialogListener>()) pause->closeDialogButtonClicked();
            engine_.step(1.0f / 60);
        }
    }
    fighting::Framework& fw() { return engine_.service<fighting::Framework>(); }
    // Needs a live battle: fw().battle() can be null before the bout and is null after the match
    // has been left, so test it first, as untilFight does.
    Bout& bout() { return fw().battle()->bout(); }
    bool has(const char* name) { return engine_.world().find(name) != nullptr; }
    DefaultVersusModeAfterBattleScreen* screen() { return engine_.world().findComponent<DefaultVersusModeAfterBattleScreen>(); }
    engine::Engine engine_;
};

// Who wins a game of several rounds, and when: each case is its own test, so
// the cases' bouts run side by side.
enum class Then { NextRound, PlayerWins, LostDialog };
struct RoundsCase {
    const char* mode;
    int totalRounds;
    std::vector<int> losers;  // who is knocked out, round after round
    Then then;
};
// Named by its mode, rounds and losers, the same from one build to the next.
void PrintTo(const RoundsCase& c, std::ostream* os) {
    *os << c.mode << ", " << c.totalRounds << " rounds, losers";
    for (int l : c.losers) *os << " " << l;
}
class RoundsToWin : public ::testing::TestWithParam<RoundsCase> {};

// A round's winner takes the game once his wins exceed half of totalRounds: two of three, three of
// four, three of five. The case's rounds are played with knock-outs, and its last field says what
// has to follow the final one.
TEST_P(RoundsToWin, TheGameGoesOnUntilARoundsWinnerHasMoreThanHalfTheRounds) {
    const RoundsCase& c = GetParam();
    std::string what = std::string(c.mode) + ", " + std::to_string(c.totalRounds) + " rounds, losers";
    for (int l : c.losers) what += " " + std::to_string(l);
    SCOPED_TRACE(what);
    ModeBout b(c.mode, c.totalRounds);
    ASSERT_NE(b.fw().battle(), nullptr);
    ASSERT_EQ(b.bout().phase(), Bout::Phase::Fight);
    int won[2] = {0, 0};
    for (std::size_t i = 0; i < c.losers.size(); ++i) {
        b.fw().battle()->knockOut(c.losers[i]);
        // Credits the other fighter: loser 2 gives won[0], the player, and loser 1 gives won[1],
        // the opponent, the same order in which bout().fighter() counts.
        ++won[2 - c.losers[i]];
        b.run(1.5f);
        EXPECT_TRUE(b.bout().inputsLocked()) << "round " << i + 1 << " is over";
        EXPECT_EQ(b.bout().fighter(0).wonRounds, won[0]);
        EXPECT_EQ(b.bout().fighter(1).wonRounds, won[1]);
        // Skipped after the last round, since untilFight would close the break and play on before
        // the result has been looked at.
        if (i + 1 < c.losers.size()) b.untilFight();
    }
    b.run(4.0f);
    switch (c.then) {
        case Then::NextRound:
            b.untilFight();
            EXPECT_EQ(b.bout().phase(), Bout::Phase::Fight);
            EXPECT_EQ(b.bout().round(), static_cast<int>(c.losers.size()) + 1);
            EXPECT_EQ(b.screen(), nullptr);
            break;
        case Then::PlayerWins:
            EXPECT_TRUE(b.bout().gameOver());
            EXPECT_EQ(b.bout().winner(), 0);
            ASSERT_NE(b.screen(), nullptr);
            EXPECT_EQ(BrawlixBridgeScript::instance()->Category, "me");
            EXPECT_FALSE(b.has("LostDialog"));
            break;
        case Then::LostDialog:
            // Not over yet: the player may still stand up.
            EXPECT_TRUE(b.has("LostDialog"));
            EXPECT_FALSE(b.bout().gameOver());
            EXPECT_EQ(b.screen(), nullptr);
            break;
    }
}

// The cases sit on both sides of the limit. In map mode with 4 rounds, two wins go on and three
// end it; in versus with 5, the losers 2 1 2 1 leave both on two wins, one short. A deciding round
// lost by the player shows the dialog in each of the three modes.
INSTANTIATE_TEST_SUITE_P(RoundEnd, RoundsToWin, ::testing::Values(
    RoundsCase{"versus", 3, {2}, Then::NextRound},
    RoundsCase{"versus", 3, {2, 2}, Then::PlayerWins},
    RoundsCase{"map", 3, {1, 2}, Then::NextRound},
    RoundsCase{"map", 3, {2, 1, 2}, Then::PlayerWins},
    RoundsCase{"map", 3, {1, 1}, Then::LostDialog},
    RoundsCase{"knockout", 3, {2, 1, 1}, Then::LostDialog},
    RoundsCase{"knockout", 1, {2}, Then::PlayerWins},
    RoundsCase{"versus", 1, {1}, Then::LostDialog},
    RoundsCase{"map", 4, {2, 2}, Then::NextRound},  // two of four is not more than half
    RoundsCase{"map", 4, {2, 2, 2}, Then::PlayerWins},
    RoundsCase{"versus", 5, {2, 1, 2, 1}, Then::NextRound}));

TEST(RoundEnd, ADrawnGameLeavesNothingOfTheGameBefore) {
    ModeBout b("map", 3);
    auto* bridge = BrawlixBridgeScript::instance();
    ASSERT_NE(bridge, nullptr);
    // Fills in the names as an earlier game would have left them, so that empty strings afterwards
    // prove that the draw cleared them rather than that nobody wrote them.
    bridge->Category = "me";
    bridge->winnerName = "Rocco";
    bridge->looserName = "Kenji Mori";
    b.bout().endGame(-1);
    b.run(1.0f);
    EXPECT_EQ(bridge->Category, "");
    EXPECT_EQ(bridge->winnerName, "");
    EXPECT_EQ(bridge->looserName, "");
    // No winner is no win: the level stays as it was.
    ASSERT_NE(b.screen(), nullptr);
    EXPECT_EQ(b.engine_.prefs().getInt("Level.002.StarsCount14", 0), 0);
    EXPECT_EQ(b.screen()->instruction->text, "Level-2 failed");
}

// The screen comes after the camera has faded out over half the game fade,
// and the next battle and the main menu again wait for the screen fade.
TEST(MatchEndFades, TheScreenOpensAndLeavesOnlyAfterTheFade) {
    ModeBout b("knockout", 1);
    auto& config = b.fw().config;
    config.endGameDelay = 0.5f;
    config.gameFadeDuration = 2.0f;
    config.screenFadeDuration = 3.0f;
    b.fw().battle()->knockOut(2);
    float waited = 0.0f;
    while (!b.screen() && waited < 10.0f) {
        b.run(0.1f);
        waited += 0.1f;
    }
    ASSERT_NE(b.screen(), nullptr);
    // The delay of 0.5 plus half of the 2.0 game fade make 1.5 seconds. The 0.05 allows for the
    // rounding of the 0.1 steps summed up in waited.
    EXPECT_GE(waited, config.endGameDelay + 1.0f - 0.05f) << "the screen opened before the fade was over";
    b.screen()->nextBattle();
    // Half of the 3.0 screen fade is 1.5 seconds: after 1.4 the battle must still be there, and
    // 0.3 later, at 1.7, both battle and screen must be gone.
    b.run(1.4f);
    EXPECT_NE(b.fw().battle(), nullptr) << "the battle went before the fade";
    b.run(0.3f);
    EXPECT_EQ(b.fw().battle(), nullptr);
    EXPECT_EQ(b.screen(), nullptr);
}

// The after-battle screen on its own, over the state a bout leaves behind.
class AfterBattle : public GameFixture {
protected:
    // Mode and category go in before the screen is created, because it builds its content from
    // them within the two frames run here. The returned reference is good only until the test
    // destroys the screen.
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
        // Levels are padded to three digits, as in Level.001.StarsCount14. Three stars on each
        // level below the open one make it the highest open level; for 1 the loop writes nothing.
        for (int level = 1; level < open; ++level) engine_.prefs().setInt("Level." + std::string(level < 10 ? "00" : "0") +
                                                                              std::to_string(level) + ".StarsCount14", 3);
        GameConstants::MapLevelNo = open;
        levelmap::LevelProgress::playerNumber = 14;
        auto& screen = show(fighting::GameMode::MapMode, "me");
        EXPECT_EQ(engine_.world().findComponent<CardsAlert>() != nullptr, card) << "highest open level " << open;
        EXPECT_NE(engine_.world().findComponent<UnlockRewardAfterMatch>(), nullptr) << open;
        EXPECT_EQ(screen.stars, 3) << "no third round: three stars";
        // The casts give the three types one base to loop over, and a null stays null, which the
        // check skips when no card alert came up. Destroying the roots takes the whole dialogs
        // away.
        for (engine::Component* c : {static_cast<engine::Component*>(engine_.world().findComponent<CardsAlert>()),
                                     static_cast<engine::Component*>(engine_.world().findComponent<UnlockRewardAfterMatch>()),
                                     static_cast<engine::Component*>(&screen)})
            if (c) engine_.world().destroy(c->gameObject().root());
        run(1.0f / 60);
        // Wipes the preferences so that no stars reach the next case. The player's name goes with
        // them, so it is put back.
        engine_.prefs().deleteAll();
        engine_.prefs().setString("tempPlayerName", "Rocco");
    }
}

TEST_F(AfterBattle, TheOpponentPictureIsTheNextOneOrTheStandInForThePlayersOwnLook) {
    struct Case {
        fighting::GameMode mode;
        const char* category;
        int fighter;  // the player's fighter index
        int enemy;    // the opponent just fought
        int picture;  // PLayerNumber
    };
    using fighting::GameMode;
    // The player's look is the fighter index less 13. After a win the picture is the next index,
    // or 13 when that would be the own look: fighter 20 after 6 would meet 7 and gets 13. Once 13
    // itself is beaten there, the count goes on after the own look, for fighter 20 with 8. A loss
    // keeps the opponent.
    const Case cases[] = {
        {GameMode::KnockoutMode, "me", 14, 3, 4},
        // The next would be the player's own look: the stand-in the ring will hold.
        {GameMode::KnockoutMode, "me", 15, 1, 13},
        {GameMode::KnockoutMode, "me", 20, 6, 13},
        {GameMode::KnockoutMode, "me", 14, 13, 2},  // 13 stands for the player's look: 1, then 2
        {GameMode::KnockoutMode, "me", 16, 13, 4},
        {GameMode::MapMode, "me", 15, 1, 13},
        {GameMode::MapMode, "me", 14, 12, 13},
        {GameMode::MapMode, "me", 14, 5, 6},
        {GameMode::MapMode, "me", 20, 13, 8},
        {GameMode::KnockoutMode, "opponent", 15, 1, 1},  // lost: the same opponent again
        {GameMode::MapMode, "opponent", 14, 7, 7},
    };
    GameConstants::MapLevelNo = 1;
    for (const Case& c : cases) {
        engine_.prefs().setInt("CurrentPlayer", c.fighter);
        BrawlixBridgeScript::instance()->enemyIndex = c.enemy;
        auto& screen = show(c.mode, c.category);
        const std::string trace = std::string(c.category) + " fighter " + std::to_string(c.fighter) + " against " + std::to_string(c.enemy);
        EXPECT_EQ(screen.PLayerNumber, c.picture) << trace;
        if (std::string(c.category) == "me") {
            EXPECT_EQ(screen.OurPLayerNumber, c.fighter - 13) << trace;
        }
        ASSERT_NE(screen.NextOpponent.get(), nullptr);
        ASSERT_NE(screen.NextOpponent->sprite, nullptr) << trace;
        EXPECT_EQ(screen.NextOpponent->sprite,
                  engine_.resources().load<render::Texture>("CharacterHalfBody/" + std::to_string(c.picture)))
            << trace;
        // find returns one object at a time, so the inner loop repeats until the name is gone; it
        // relies on find no longer returning an object just destroyed. Which of these names exist
        // depends on mode and result.
        for (const char* name : {"CardAlert", "UnlockCharacterReward", "KnockoutEndSummary", "AfterBattleScreen"})
            while (auto* o = engine_.world().find(name)) engine_.world().destroy(o);
        run(1.0f / 60);
    }
}

TEST_F(AfterBattle, ACareerWinPaysTheLevelOnceOrTwiceOverWhateverTheStars) {
    GameConstants::MapLevelNo = 1;
    std::set<int> paid;
    // A win pays 10 or 20, and sixteen of them are shown so that both amounts turn up; the set
    // drops the repeats.
    for (int i = 0; i < 16; ++i) {
        // Read before show, as the coins are paid while the screen opens.
        const int before = GameConstants::getCoins();
        auto& screen = show(fighting::GameMode::MapMode, "me");
        const int won = GameConstants::getCoins() - before;
        EXPECT_TRUE(won == 10 || won == 20) << won;
        EXPECT_EQ(screen.coinLabel->text, std::to_string(won));
        paid.insert(won);
        for (const char* name : {"CardAlert", "UnlockCharacterReward", "AfterBattleScreen"})
            while (auto* o = engine_.world().find(name)) engine_.world().destroy(o);
        run(1.0f / 60);
    }
    EXPECT_EQ(paid, (std::set<int>{10, 20}));
}

TEST_F(AfterBattle, AVersusResultIsTheWinnersNameAgainstThePlayersName) {
    struct Case {
        const char* playerName;
        const char* winner;
        const char* category;
        const char* line;
    };
    // The typed name is compared with the winner's name, and only an empty one falls back on the
    // category. So Rocky against the typed Rocco loses even with category me, and wins when no
    // name was typed.
    const Case cases[] = {
        {"Rocco", "Rocco", "me", "Welldone, you just smashed Kenji Mori"},
        {"Rocco", "Kenji Mori", "opponent", "Oh looser, Better luck next time"},
        {"Rocco", "Rocky", "me", "Oh looser, Better luck next time"},  // the name decides, as the player reads it
        {"", "Rocky", "me", "Welldone, you just smashed Kenji Mori"},   // no name typed: the winner's side
        {"", "Kenji Mori", "opponent", "Oh looser, Better luck next time"},
    };
    for (const Case& c : cases) {
        engine_.prefs().setString("tempPlayerName", c.playerName);
        auto* bridge = BrawlixBridgeScript::instance();
        bridge->winnerName = c.winner;
        bridge->looserName = std::string(c.winner) == "Kenji Mori" ? "Rocco" : "Kenji Mori";
        auto& screen = show(fighting::GameMode::VersusMode, c.category);
        EXPECT_EQ(screen.instruction->text, c.line) << "\"" << c.playerName << "\", winner " << c.winner;
        // In versus mode even a win offers only the repeat, never a next battle.
        EXPECT_FALSE(screen.nextBattleButton->activeSelf());
        EXPECT_TRUE(screen.repeatBattleButton->activeSelf());
        engine_.world().destroy(engine_.world().find("AfterBattleScreen"));
        run(1.0f / 60);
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
    // The icons depend on the network alone, and the prompt on a win not yet rated: with no
    // network such a win still asks, and a loss shows the icons without asking.
    const Case cases[] = {
        {true, false, "me", true, true},
        {false, false, "me", false, true},
        {true, true, "me", true, false},
        {true, false, "opponent", true, false},
    };
    for (const Case& c : cases) {
        engine_.device().setReachability(c.reachable ? engine::Reachability::ViaLocalArea : engine::Reachability::NotReachable);
        engine_.prefs().setInt("isRatesUS", c.rated ? 1 : 0);
        // The log keeps growing over the cases, so only lines from this mark on tell whether this
        // case asked.
        const auto before = engine_.log().lines().size();
        auto& screen = show(fighting::GameMode::VersusMode, c.category);
        EXPECT_EQ(AdConstants::currentState, AdConstants::States::OnGameOver);
        EXPECT_EQ(screen.isInternetConnected, c.reachable);
        for (auto& icon : screen.CrossPromo) EXPECT_EQ(icon->activeSelf(), c.icons) << c.reachable;
        bool prompted = false;
        for (auto i = before; i < engine_.log().lines().size(); ++i)
            prompted = prompted || engine_.log().lines()[i].text.find("NativeAndroidRateDialogMenu") != std::string::npos;
        EXPECT_EQ(prompted, c.prompt) << c.category << (c.rated ? " rated" : "");
        engine_.world().destroy(engine_.world().find("AfterBattleScreen"));
        run(1.0f / 60);
    }
}

// The same click is made without and with a controller, which shows that the placement is set only
// when there is one to ask. The frame after each change lets the removal or the new component take
// effect first.
TEST_F(AfterBattle, TheRewardedVideoAsksForTheMatchSummaryPlacement) {
    auto& screen = show(fighting::GameMode::VersusMode, "me");
    engine_.world().destroy(engine_.world().findWithTag("UI"));  // the start-up's controller
    run(1.0f / 60);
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
