// A battle inside the game: started from the command line's developer bout,
// fought through the framework's rounds, its hooks and its screens.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "app/Cheats.h"
#include "content/Game.h"
#include "fight/BrawlixBridgeScript.h"
#include "menus/MainMenuListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "state/GameSettings.h"
#include "platform/fighting/BattleController.h"
#include "platform/fighting/BattleGUI.h"
#include "platform/fighting/ControlsScript.h"
#include "platform/fighting/Framework.h"
#include "platform/fighting/Screens.h"
#include "platform/fighting/TouchLayout.h"
#include "platform/input/Input.h"
#include "platform/touch/TouchController.h"

namespace {

using fighting::Bout;

// Boots a whole in-memory game into a bout and moves it by hand in steps of 1/60 second, so game
// time passes only inside run. The tests act on the framework, the battle controller or the bout,
// step the engine until the effect is due, and read the state back. Player numbers count from 1 in
// controls, player and knockOut, while bout().fighter counts from 0: knockOut(2) gives the round
// to fighter(0).
class Battle : public ::testing::Test {
protected:
    Battle() : engine_(engine::EngineOptions::inMemory(5)) {
        content::registerGame(engine_);
        engine_.prefs().setString("tempPlayerName", "Rocco");
        // Has to be set before start(), which then leads into a bout of characters 14 and 3
        // without any test going through the menus.
        engine_.service<GameSettings>().developerBout = DeveloperBout{14, 3, "Normal"};
        engine_.start();
        // 300 steps, by which the battle exists. Its intro may still be running, so tests that
        // need the fight phase call untilFight themselves.
        run(5.0f);
    }
    void run(float seconds) {
        // The step count is truncated: 0.1f gives 6 steps, 2.0f / 60 gives 2, and a span well
        // under 1/60 gives none.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine_.step(1.0f / 60);
    }
    fighting::Framework& fw() { return engine_.service<fighting::Framework>(); }
    // Needs a live battle, since the pointer is dereferenced unchecked; tests that may find none
    // compare fw().battle() with null instead.
    fighting::BattleController& battle() { return *fw().battle(); }
    Bout& bout() { return battle().bout(); }
    // Runs until the bout is in its fight phase (after a round's intro).
    void untilFight() {
        // Gives up silently after 600 steps, ten seconds of game time, so a bout that never gets
        // there shows only in the checks that follow. The battle is tested before bout(), which
        // would otherwise dereference null. If the fight is already on, nothing is stepped.
        for (int i = 0; i < 600 && fw().battle() && bout().phase() != Bout::Phase::Fight; ++i) run(1.0f / 60);
    }
    engine::Engine engine_;
};

TEST_F(Battle, StartsWithBothFightersUnderTheGameObjectAndTheInterface) {
    ASSERT_NE(fw().battle(), nullptr);
    auto* game = engine_.world().find("Game");
    ASSERT_NE(game, nullptr);
    for (const char* name : {"Player1", "Player2"}) {
        auto* player = engine_.world().find(name);
        ASSERT_NE(player, nullptr) << name;
        EXPECT_EQ(player->parent(), game);
        EXPECT_NE(player->getComponent<fighting::ControlsScript>(), nullptr);
    }
    EXPECT_EQ(fw().controls(1)->character->characterName, fw().config.characters[14]->characterName);
    EXPECT_EQ(fw().controls(2)->character->characterName, fw().config.characters[3]->characterName);
    EXPECT_NE(engine_.world().findWithTag("HUD"), nullptr);
    EXPECT_EQ(fw().controls(1)->currentLifePoints(), fw().controls(1)->maxLifePoints());
}

TEST_F(Battle, KnockOutsWinRoundsAndTheGameThenTheAfterBattleScreenShows) {
    untilFight();
    battle().knockOut(2);
    // Only six steps, so that the sound is looked at while it still plays; the rest of the second
    // follows below.
    run(0.1f);
    auto* sound = battle().getComponent<audio::AudioSource>();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isPlaying());  // the hit and the K.O. cry
    run(0.9f);
    EXPECT_EQ(bout().fighter(0).wonRounds, 1);
    EXPECT_EQ(fighting::BattleGUI::instance()->alertText(), "K.O.");
    // Together with the second already run this makes four seconds from the knock-out to round 2.
    run(3.0f);
    EXPECT_EQ(bout().round(), 2);
    untilFight();
    battle().knockOut(2);
    // The same four seconds as after the first knock-out, but the second won round decides the
    // game, so they end on a screen and not in a third round.
    run(4.0f);
    EXPECT_NE(engine_.world().findComponent<fighting::AfterBattleScreen>(), nullptr);
    auto* bridge = BrawlixBridgeScript::instance();
    EXPECT_EQ(bridge->winnerName, fw().config.characters[14]->characterName);
    EXPECT_EQ(bridge->looserName, fw().config.characters[3]->characterName);
    EXPECT_EQ(bridge->Category, "me");
    EXPECT_FALSE(engine_.world().findWithTag("HUD"));  // the interface goes with the battle's end
}

TEST_F(Battle, TheGamesHooksReplaceTheFrameworksRules) {
    int roundEnds = 0, loser = 0;
    // The counters are captured by reference, so this handler is good only while the test body
    // runs; nothing steps the engine after it.
    fw().roundEndHandler = [&](fighting::BattleController&, int l) { ++roundEnds; loser = l; };
    fw().characterStartHandler = [](fighting::ControlsScript& c) {
        if (c.player == 1) c.setLifePoints(400.0f);
    };
    // The fixture's fighters entered before the start hook was set, so a fresh bout is needed for
    // the hook to see them.
    fw().repeatBattle();
    run(0.1f);
    ASSERT_NE(fw().battle(), nullptr);
    EXPECT_EQ(fw().controls(1)->currentLifePoints(), 400.0f);
    EXPECT_EQ(fw().controls(2)->currentLifePoints(), fw().controls(2)->maxLifePoints());
    untilFight();
    battle().knockOut(1);
    // Longer than the four seconds in which the framework's own round end reaches round 2, so a
    // round still at 1 shows that it was really replaced.
    run(5.0f);
    EXPECT_EQ(roundEnds, 1);
    EXPECT_EQ(loser, 1);
    EXPECT_EQ(bout().round(), 1);  // nothing of the framework's own round end ran
    EXPECT_EQ(bout().fighter(1).wonRounds, 0);
}

TEST_F(Battle, StandingUpAfterAKnockOutGoesOnWithSixHundredLife) {
    fw().roundEndHandler = [](fighting::BattleController&, int) {};  // the game asks first
    untilFight();
    battle().knockOut(1);
    run(1.0f);
    engine_.time().setTimeScale(0.0f);  // the dialog froze the bout
    auto& me = *fw().controls(1);
    // No step is run before the checks: this one call has to restore life, revive the fighter, let
    // time run, unlock the inputs and return the bout to its fight phase.
    me.standUp(600.0f);
    EXPECT_EQ(me.currentLifePoints(), 600.0f);
    EXPECT_FALSE(me.isDead());
    EXPECT_EQ(engine_.time().timeScale(), 1.0f);
    EXPECT_FALSE(bout().inputsLocked());
    EXPECT_EQ(bout().phase(), Bout::Phase::Fight);
}

TEST_F(Battle, GivingUpLosesTheGameAfterTheEndGameDelay) {
    // Keeps the framework's own round end out of the way, so that the game can be lost only
    // through giveUp.
    fw().roundEndHandler = [](fighting::BattleController&, int) {};
    untilFight();
    battle().knockOut(1);
    run(1.0f);
    fw().controls(1)->giveUp();
    EXPECT_FALSE(bout().gameOver());
    // giveUp merely starts the wait, as the check above shows; the extra 0.2 s is a margin of 12
    // steps past the delay.
    run(fw().config.endGameDelay + 0.2f);
    EXPECT_TRUE(bout().gameOver());
    // winner() counts from 0 like fighter(), so 1 means player 2, whose character's description
    // then reaches the bridge as Category.
    EXPECT_EQ(bout().winner(), 1);
    EXPECT_EQ(BrawlixBridgeScript::instance()->Category, fw().config.characters[3]->characterDescription);
}

TEST_F(Battle, TheTouchControlsDrivePlayerOne) {
    untilFight();
    auto* controls = touch::TouchController::find(engine_);
    ASSERT_NE(controls, nullptr);
    const float x = bout().fighter(0).x;
    engine_.service<input::Input>().setAxis("P1KeyboardHorizontal", 1.0f);
    run(0.3f);
    // Back to zero before the punch, or player 1 would still be told to walk when the button goes
    // down.
    engine_.service<input::Input>().setAxis("P1KeyboardHorizontal", 0.0f);
    EXPECT_GT(bout().fighter(0).x, x + 0.5f);  // walked towards the opponent
    run(0.2f);
    controls->setZoneHeld(fighting::touchzone::kPunch1, true);
    // Two steps because a press counts from the frame after it is made. The move is read straight
    // afterwards, while the jab is still the current one.
    run(2.0f / 60);
    controls->setZoneHeld(fighting::touchzone::kPunch1, false);
    EXPECT_EQ(bout().fighter(0).move, fighting::MoveId::Jab);
}

TEST_F(Battle, PausingFreezesTheBoutAndTheScreenResumesIt) {
    untilFight();
    fw().pauseGame(true);
    const long long frame = bout().frame();
    // The engine goes on stepping 60 times; it is the bout's own frame counter that has to stand
    // still.
    run(1.0f);
    EXPECT_EQ(bout().frame(), frame);
    auto* pause = engine_.world().findComponent<fighting::PauseScreen>();
    ASSERT_NE(pause, nullptr);
    pause->ResumeGame();
    run(0.5f);
    EXPECT_GT(bout().frame(), frame);
    EXPECT_EQ(engine_.world().findComponent<fighting::PauseScreen>(), nullptr);
}

TEST_F(Battle, ResumingThePauseLeavesADialogsFreezeInPlace) {
    struct Case {
        const char* dialog;
        // The two halves of a dialog's hold on time. A dialog may take a named freeze or set the
        // scale to zero directly, and resuming the pause must respect both.
        std::function<void(engine::Time&)> open, close;
    };
    const Case cases[] = {
        {"holding a freeze", [](engine::Time& t) { t.freeze("LostDialog"); }, [](engine::Time& t) { t.unfreeze("LostDialog"); }},
        {"setting the scale", [](engine::Time& t) { t.setTimeScale(0.0f); }, [](engine::Time& t) { t.setTimeScale(1.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        untilFight();
        c.open(engine_.time());
        fw().pauseGame(true);
        const long long frame = bout().frame();
        // The pause screen exists as soon as pauseGame returns, so no step is needed before it is
        // used. Resuming may lift the pause's own hold but not the dialog's.
        engine_.world().findComponent<fighting::PauseScreen>()->ResumeGame();
        run(0.5f);
        EXPECT_FALSE(fw().isPaused());
        EXPECT_EQ(engine_.time().timeScale(), 0.0f);
        EXPECT_EQ(bout().frame(), frame) << "the dialog still holds the bout";
        c.close(engine_.time());
        // With the last hold gone the bout moves again, which also leaves it running for the next
        // case.
        run(0.5f);
        EXPECT_GT(bout().frame(), frame);
        EXPECT_EQ(engine_.time().timeScale(), 1.0f);
    }
}

TEST_F(Battle, TheKnockOutCheatActsOnlyWhileTheFightersFight) {
    struct Case {
        const char* when;
        std::function<void()> setUp, tearDown;
        // Whether the cheat is expected to work in this situation; it decides the refusal, the
        // knock-out and the round count checked below.
        bool acts;
    };
    const Case cases[] = {
        {"in the intro", [&] { fw().repeatBattle(); run(0.2f); }, [] {}, false},
        {"paused", [&] { untilFight(); fw().pauseGame(true); }, [&] { fw().pauseGame(false); }, false},
        {"under a dialog", [&] { untilFight(); engine_.time().freeze("Dialog"); },
         [&] { engine_.time().unfreeze("Dialog"); }, false},
        {"after the game", [&] { untilFight(); fw().endGame(1); }, [&] { fw().repeatBattle(); }, false},
        {"fighting", [&] { untilFight(); }, [] {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        c.setUp();
        // Read after setUp, because a case that repeats the battle starts the count afresh.
        const int won = bout().fighter(0).wonRounds;
        const auto refused = app::runCheat(engine_, {"ko", "2"});
        // runCheat hands back a text when it refuses and nothing when it acts, hence the negation.
        EXPECT_EQ(!refused, c.acts) << refused.value_or("");
        EXPECT_EQ(bout().fighter(1).dead, c.acts);
        c.tearDown();
        // Runs after tearDown has lifted any hold, so a refused cheat that was merely postponed
        // would show here as a won round. In the acting case one second is enough for the round to
        // be counted.
        run(1.0f);
        EXPECT_EQ(bout().fighter(0).wonRounds, won + (c.acts ? 1 : 0));
    }
}

TEST_F(Battle, ADrawnGameLeavesNothingOfThePreviousGameWithTheBridge) {
    auto* bridge = BrawlixBridgeScript::instance();
    // Leftovers put in by hand, so that the empty strings below prove a clearing and not just a
    // fresh bridge.
    bridge->Category = "me";
    bridge->winnerName = "Rocky";
    bridge->looserName = "Kenji Mori";
    untilFight();
    // Minus one ends the game with no winner. The bridge is read before the next step, so it has
    // to be cleared within this call.
    bout().endGame(-1);
    EXPECT_EQ(bridge->Category, "");
    EXPECT_EQ(bridge->winnerName, "");
    EXPECT_EQ(bridge->looserName, "");
    run(2.0f);
    EXPECT_NE(engine_.world().findComponent<fighting::AfterBattleScreen>(), nullptr);
}

TEST_F(Battle, TheFightersEnterWithTheLifeAndGaugeOfTheirRecords) {
    fw().player(1)->lifePoints = 1500.0f;
    fw().player(1)->maxGaugePoints = 80.0f;
    fw().player(2)->lifePoints = 700.0f;
    // The records are applied when fighters enter, so the changed values need a new bout to show.
    fw().repeatBattle();
    run(0.1f);
    EXPECT_EQ(fw().controls(1)->maxLifePoints(), 1500.0f);
    EXPECT_EQ(fw().controls(1)->currentLifePoints(), 1500.0f);
    EXPECT_EQ(fw().controls(1)->maxGaugePoints(), 80.0f);
    EXPECT_EQ(fw().controls(2)->currentLifePoints(), 700.0f);
}

TEST_F(Battle, AMultiEnemyRunCarriesPlayerOnesLifeIntoItsNextGame) {
    fw().setGameMode(fighting::GameMode::MultiEnemyMode);
    fw().repeatBattle();  // a run's first game: full life
    untilFight();
    EXPECT_EQ(fw().controls(1)->currentLifePoints(), fw().controls(1)->maxLifePoints());
    fw().controls(1)->setLifePoints(420.0f);
    // Set low as well, to show that only player 1 carries life over: the next game starts with 420
    // against a full bar, not against 10.
    fw().controls(2)->setLifePoints(10.0f);
    // The game's way on to the run's next opponent.
    engine_.world().destroy(engine_.world().find("Game"));
    // In the same mode this continues the run, while repeatBattle further down starts it over with
    // full life.
    fw().startNewGame();
    run(0.1f);
    EXPECT_EQ(fw().controls(1)->currentLifePoints(), 420.0f);
    EXPECT_EQ(fw().controls(2)->currentLifePoints(), fw().controls(2)->maxLifePoints());
    fw().repeatBattle();  // not a continuation: a fresh start
    run(0.1f);
    EXPECT_EQ(fw().controls(1)->currentLifePoints(), fw().controls(1)->maxLifePoints());
}

TEST_F(Battle, TheComputerCanTakeOverPlayerOneMidBout) {
    untilFight();
    run(2.0f);
    const float startX = bout().fighter(0).x;
    EXPECT_EQ(bout().fighter(1).life, bout().fighter(1).stats.maxLife);  // nobody plays player 1 here
    fw().setCPU(1, true);
    fw().config.autoplayDifficulty = fighting::Difficulty::Impossible;
    run(10.0f);
    // Either sign is enough, as the test asks only whether somebody plays player 1, not how well:
    // he has moved, or the opponent has lost life.
    EXPECT_TRUE(bout().fighter(0).x != startX || bout().fighter(1).life < bout().fighter(1).stats.maxLife);

}

TEST_F(Battle, ANewGameWithTheCurrentSettingsReplacesTheOldOne) {
    untilFight();
    auto* old = fw().battle();
    // The players go before Game, their parent. Each name is looked up just before use, and one
    // that is not found is skipped.
    for (const char* name : {"Player1", "Player2", "Game"})
        if (auto* o = engine_.world().find(name)) engine_.world().destroy(o);
    fw().startNewGame();
    run(0.1f);
    ASSERT_NE(fw().battle(), nullptr);
    // The old pointer is only compared, since the object behind it has been destroyed.
    EXPECT_NE(fw().battle(), old);
    EXPECT_EQ(engine_.world().findComponents<fighting::BattleController>().size(), 1u);
    EXPECT_EQ(bout().round(), 1);
}

TEST_F(Battle, TheMainMenuActionRemovesTheBattleAndOpensTheMenu) {
    untilFight();
    fw().goToMainMenu();
    run(0.5f);
    EXPECT_EQ(fw().battle(), nullptr);
    EXPECT_EQ(engine_.world().findWithTag("HUD"), nullptr);
    EXPECT_EQ(engine_.world().findComponents<MainMenuListener>().size(), 1u);
}

}  // namespace

namespace {

// Every physics step's digest of a developer bout with the computer on both
// sides. Given another bout's digests, it stops at the first step that differs
// from them: that is all a test of a difference needs.
std::vector<std::uint64_t> boutDigests(std::uint64_t seed, float seconds,
                                       const std::vector<std::uint64_t>* stopOnceApartFrom = nullptr) {
    engine::Engine e(engine::EngineOptions::inMemory(seed));
    content::registerGame(e);
    e.prefs().setString("tempPlayerName", "Rocco");
    e.service<GameSettings>().developerBout = DeveloperBout{16, 4, "Hard"};
    auto& fw = e.service<fighting::Framework>();
    // Set before start(), so the computer plays this side from the bout's first frame.
    fw.setCPU(1, true);
    fw.config.autoplayDifficulty = fighting::Difficulty::Hard;
    e.start();
    std::vector<std::uint64_t> digests;
    long long last = -1;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        e.step(1.0f / 60);
        // There is no battle during the first steps, and a frame number that has not moved adds no
        // digest. An index into the result is therefore not an engine step.
        if (auto* b = fw.battle(); b && b->bout().frame() != last) {
            last = b->bout().frame();
            digests.push_back(b->bout().checksum());
            const std::size_t at = digests.size() - 1;
            // The differing digest is already stored when the loop stops, so the result cannot
            // equal the other run: a first difference at index 40 returns 41 digests, the last one
            // different. Running past the other's end stops it too.
            if (stopOnceApartFrom && (at >= stopOnceApartFrom->size() || (*stopOnceApartFrom)[at] != digests[at])) break;
        }
    }
    return digests;
}

}  // namespace

TEST(BattleReplay, TheSameSeedGivesTheSameBoutFrameForFrame) {
    const auto first = boutDigests(11, 25.0f);
    const auto second = boutDigests(11, 25.0f);
    // Two empty runs would also compare equal; of the 1500 engine steps, more than 1000 must have
    // yielded a digest.
    ASSERT_GT(first.size(), 1000u);
    EXPECT_EQ(first, second);
    EXPECT_NE(boutDigests(12, 25.0f, &first), first);
}
