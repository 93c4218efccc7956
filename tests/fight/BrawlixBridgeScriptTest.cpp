// The fight bridge: one bridge per process, opponent stepping, the stand-in
// for an opponent that looks like the player's fighter, and the pose an
// opponent strikes in the menus.
#include <gtest/gtest.h>

#include "content/Game.h"
#include "fight/BrawlixBridgeScript.h"
#include "fight/BridgeScreens.h"
#include "menus/MainMenuListener.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/fighting/Framework.h"
#include "state/ControllerScript.h"
#include "state/GameConstants.h"

namespace {

// Boots the game without a developer bout, so 4.5 seconds of steps lead to the menu with the
// bridge in place. The tests set the bridge's enemyIndex by hand, call one of its actions and
// compare the outcome with the framework's character list, which is indexed the same way.
class Bridge : public ::testing::Test {
protected:
    Bridge() : engine_(engine::EngineOptions::inMemory(9)) {
        content::registerGame(engine_);
        engine_.prefs().setString("tempPlayerName", "Rocco");
        engine_.start();
        run(4.5f);
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine_.step(1.0f / 60);
    }
    // The instance is reached through a static and dereferenced unchecked, so it must exist by the
    // time the constructor has finished its run.
    BrawlixBridgeScript& bridge() { return *BrawlixBridgeScript::instance(); }
    fighting::Framework& framework() { return engine_.service<fighting::Framework>(); }
    engine::Engine engine_;
};

TEST_F(Bridge, LoadingItsSceneAgainKeepsOneBridgeAndOpensTheMenuOnce) {
    ASSERT_NE(BrawlixBridgeScript::instance(), nullptr);
    BrawlixBridgeScript* first = BrawlixBridgeScript::instance();
    // The start has already loaded this scene once. The second load must leave the first bridge
    // object in charge, hence the pointer comparison as well as the count.
    ControllerScript::LoadGamePlayScene();
    run(0.5f);
    EXPECT_EQ(BrawlixBridgeScript::instance(), first);
    EXPECT_EQ(engine_.world().findComponents<BrawlixBridgeScript>().size(), 1u);
    EXPECT_EQ(engine_.world().findComponents<MainMenuListener>().size(), 1u);
}

TEST_F(Bridge, ArrowsCycleOverTheFirstFiveOpponents) {
    struct Case { int from; bool up; int to; };
    // Up from 4 wraps to 0 and down from 0 wraps to 4. An index beyond the five, such as 7, is not
    // pulled in by going down, which gives 6, but going up takes it to 0.
    for (const Case c : {Case{4, true, 0}, {0, false, 4}, {2, true, 3}, {3, false, 2}, {7, false, 6}, {7, true, 0}}) {
        bridge().enemyIndex = c.from;
        c.up ? bridge().enemyChangeIndexUp() : bridge().enemyChangeIndexDown();
        EXPECT_EQ(bridge().enemyIndex, c.to) << c.from << (c.up ? " up" : " down");
    }
}

TEST_F(Bridge, AnOpponentWearingThePlayersLookIsReplacedByTheStandIn) {
    // Opponent 1 shares its model with fighter 1 (character 14).
    const auto& characters = framework().config.characters;
    // The case depends on the content: if these two stopped sharing a model there would be nothing
    // to replace, and the test should stop here.
    ASSERT_EQ(characters[1]->modelPath, characters[14]->modelPath);
    bridge().enemyIndex = 1;
    bridge().InstantiateEnemy();
    EXPECT_EQ(bridge().enemyIndex, 13);
    EXPECT_EQ(bridge().enemyName, characters[13]->characterName);
    ASSERT_TRUE(bridge().enemyPrefab);
    EXPECT_EQ(bridge().enemyPrefab->tag(), "Player2");
    // With another fighter, opponent 1 is shown as itself.
    GameConstants::saveCurrentPlayer(16);
    // Has to be set again, because the first call left 13 here.
    bridge().enemyIndex = 1;
    bridge().InstantiateEnemy();
    EXPECT_EQ(bridge().enemyIndex, 1);
    run(1.0f);
    EXPECT_NEAR(bridge().enemyPrefab->transform().localPosition.x, 2.5f, 1e-4f);  // slid in
}

TEST_F(Bridge, OpponentsPoseWithTheirSelectionClipOrElseTheirIdle) {
    const auto& characters = framework().config.characters;
    // One opponent for each branch: 2 has a selection clip, 3 has none and falls back on the idle
    // of its first move set. The two checks after the loop hold the content to that.
    for (int index : {2, 3}) {
        bridge().enemyIndex = index;
        bridge().InstantiateEnemy();
        ASSERT_TRUE(bridge().enemyPrefab);
        auto* animator = bridge().enemyPrefab->getComponent<animation::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->currentState(), "State2");
        const auto& c = *characters[static_cast<std::size_t>(index)];
        const auto expected = c.selectionAnimation ? c.selectionAnimation : c.moves.front().idle;
        EXPECT_EQ(animator->currentClip(), expected) << index;
    }
    EXPECT_TRUE(characters[2]->selectionAnimation);
    EXPECT_FALSE(characters[3]->selectionAnimation);
}

TEST_F(Bridge, SelectingHandsPlayerAndOpponentToTheFramework) {
    // Both places are emptied first, so that what is found afterwards can come only from the two
    // select calls.
    framework().setPlayer(1, nullptr);
    framework().setPlayer(2, nullptr);
    bridge().enemyIndex = 4;
    // The player's character comes from the saved choice, 14 here, and the opponent from
    // enemyIndex. After both calls the bridge's own object is switched off.
    bridge().selectMyPlayer();
    bridge().selectEnemy();
    EXPECT_EQ(framework().player(1), framework().config.characters[14]);
    EXPECT_EQ(framework().player(2), framework().config.characters[4]);
    EXPECT_FALSE(bridge().BrawlixBridge->activeSelf());
    EXPECT_EQ(framework().player(1)->characterDescription, "me");
    EXPECT_NE(framework().player(2)->characterDescription, "me");
}

}  // namespace

TEST_F(Bridge, TheOptionsScreenSetsTheFrameworksSwitchesAndClosesToTheMainMenu) {
    framework().setMusic(true);
    // The two switches are set to opposite values, so toggles wired the wrong way round would be
    // noticed.
    framework().setSoundFX(false);
    // The options screen stands in for the menu it was opened from.
    engine_.world().destroy(engine_.world().findComponent<MainMenuListener>()->gameObject().root());
    framework().showOptionsScreen();
    run(0.1f);
    auto* options = engine_.world().findComponent<OptionsScreen>();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->musicToggle->isOn());
    EXPECT_FALSE(options->soundToggle->isOn());
    // The framework is read without a step in between, so a toggle has to pass its change on at
    // once and not when the screen closes.
    options->musicToggle->setIsOn(false);
    options->soundToggle->setIsOn(true);
    EXPECT_FALSE(framework().music());
    EXPECT_TRUE(framework().soundFX());
    options->closeButtonClicked();
    run(0.1f);
    EXPECT_EQ(engine_.world().findComponent<OptionsScreen>(), nullptr);
    EXPECT_EQ(engine_.world().findComponents<MainMenuListener>().size(), 1u);
}
