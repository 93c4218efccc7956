// The dialogs over a bout: the stand-up's payment, its guard against a bout
// that is over, the ad requests, and the blood overlays' wiring.
#include <gtest/gtest.h>

#include "ads/AdController.h"
#include "content/Game.h"
#include "fight/DefaultPauseScreen.h"
#include "fight/InGameEffectsMenuManager.h"
#include "fight/PinUpDialogListener.h"
#include "platform/engine/Engine.h"
#include "state/GameSettings.h"
#include "platform/fighting/BattleController.h"
#include "platform/fighting/ControlsScript.h"
#include "platform/fighting/Framework.h"
#include "state/GameConstants.h"

namespace {

using fighting::Bout;

// Boots the whole game in memory and goes straight into a one-round versus bout, so that a single
// knock-out of the player brings up the stand-up dialog. Round count and developer bout are set
// before start(), and the second player's CPU is switched off after it.
class InFight : public ::testing::Test {
protected:
    InFight() : engine_(engine::EngineOptions::inMemory(3)) {
        content::registerGame(engine_);
        engine_.prefs().setString("tempPlayerName", "Rocco");
        fw().config.totalRounds = 1;
        engine_.service<GameSettings>().developerBout = DeveloperBout{14, 3, "VeryEasy", "versus", 1};
        engine_.start();
        fw().setCPU(2, false);
        for (int i = 0; i < 1200 && !(fw().battle() && fw().battle()->bout().phase() == Bout::Phase::Fight); ++i) step();
    }
    void step() { engine_.step(1.0f / 60); }
    void run(float s) {
        // Counts whole frames and drops the rest: run(1.0f) is 60 steps. They are steps of the
        // engine, so the loop ends even while a dialog holds the time scale at 0.
        for (int i = 0; i < static_cast<int>(s * 60); ++i) step();
    }
    fighting::Framework& fw() { return engine_.service<fighting::Framework>(); }
    void addAdController() {
        auto& ui = engine_.world().create("AdController");
        ui.setTag("UI");
        ui.addComponent<AdController>();
    }
    engine::Engine engine_;
};

// The maxima lie below and above 600: with 400 the player ends up with more life than the maximum,
// so the 600 is neither clamped to it nor a share of it.
TEST_F(InFight, AWatchedVideoStandsThePlayerUpWithExactly600LifeWhateverTheMaximum) {
    for (float max : {400.0f, 1000.0f, 5000.0f}) {
        SCOPED_TRACE(max);
        if (!fw().battle()) break;
        auto& me = *fw().controls(1);
        const_cast<fighting::Fighter*>(me.fighter())->stats.maxLife = max;
        fw().battle()->knockOut(1);
        run(1.0f);
        ASSERT_NE(PinUpDialogListener::Share.get(), nullptr);
        EXPECT_EQ(engine_.time().timeScale(), 0.0f);
        PinUpDialogListener::Share->StandUp();
        EXPECT_TRUE(GameConstants::PinUpButtonClick);
        // Called by hand in place of a video's end. It has to clear the click flag and let time
        // run again at once, while the life is looked at some frames later.
        EXPECT_TRUE(PinUpDialogListener::standUpAfterVideo());
        EXPECT_FALSE(GameConstants::PinUpButtonClick);
        EXPECT_EQ(engine_.time().timeScale(), 1.0f);
        run(0.1f);
        EXPECT_EQ(me.currentLifePoints(), 600.0f);
        EXPECT_FALSE(me.isDead());
        EXPECT_EQ(PinUpDialogListener::Share.get(), nullptr);
    }
}

TEST_F(InFight, AStandUpNeverAppliesToABoutThatIsOver) {
    fw().battle()->knockOut(1);
    run(1.0f);
    ASSERT_NE(PinUpDialogListener::Share.get(), nullptr);
    PinUpDialogListener::Share->StandUp();
    // The bout ends some other way while the video plays.
    fw().battle()->bout().endGame(1);
    // endGame counts players from 0, so endGame(1) above gave the bout to the second player, while
    // knockOut(1) fells the first. The stand-up is then refused, yet still clears the click and
    // the dialog.
    EXPECT_FALSE(PinUpDialogListener::standUpAfterVideo());
    EXPECT_FALSE(GameConstants::PinUpButtonClick);
    EXPECT_EQ(PinUpDialogListener::Share.get(), nullptr);
    EXPECT_EQ(fw().controls(1)->currentLifePoints(), 0.0f);
    // A video ending after the dialog went stands nobody up either.
    EXPECT_FALSE(PinUpDialogListener::standUpAfterVideo());
}

TEST_F(InFight, TheDialogsAskTheAdControllerForTheirAds) {
    addAdController();
    fw().battle()->knockOut(1);
    run(1.0f);
    ASSERT_NE(PinUpDialogListener::Share.get(), nullptr);
    PinUpDialogListener::Share->StandUp();
    EXPECT_EQ(AdConstants::currentState, AdConstants::States::OnRewarded);
    PinUpDialogListener::Share->CloseButton();
    EXPECT_FALSE(GameConstants::PinUpButtonClick);
    EXPECT_EQ(engine_.time().timeScale(), 1.0f);
}

TEST_F(InFight, APauseWithoutSubScreensShowsNothingAndIgnoresOptions) {
    auto& o = engine_.world().create("BarePause");
    auto& pause = o.addComponent<DefaultPauseScreen>();
    fw().showScreen(pause);
    pause.SelectOption(1, 1);
    pause.DoFixedUpdate();
    EXPECT_EQ(pause.screenAt(0), nullptr);
    // The index is stored although no screen stands behind it; what is tested is that these calls
    // get by without one.
    pause.GoToScreen(3);
    EXPECT_EQ(pause.currentScreen, 3);
    fw().hideScreen(pause);
}

TEST_F(InFight, CleanHitsSplashBloodOnTheHurtSideAndTheWarningFollowsLife) {
    auto* fx = InGameEffectsMenuManager::instance();
    ASSERT_NE(fx, nullptr);
    fw().lockInputs(true);  // only the hits below land
    struct Case {
        int defender;
        bool blocked;
        bool own, opponent;
    };
    // Players count from 0 in a hit report, so defender 0 is the one controls(1) returns. A clean
    // hit lights only the side of the fighter who was hit, and a blocked one neither.
    for (const Case c : {Case{0, false, true, false}, Case{1, false, false, true}, Case{0, true, false, false}}) {
        fighting::HitReport hit;
        hit.attacker = 1 - c.defender;
        hit.defender = c.defender;
        hit.damage = 50.0f;
        hit.blocked = c.blocked;
        fx->onHit(hit);
        EXPECT_FALSE(fx->ownPlayerBlood->activeSelf()) << "the splash waits 0.2 s";
        run(0.3f);
        EXPECT_EQ(fx->ownPlayerBlood->activeSelf(), c.own);
        EXPECT_EQ(fx->opponentPlayerBlood->activeSelf(), c.opponent);
        run(1.0f);
        EXPECT_FALSE(fx->ownPlayerBlood->activeSelf());
        EXPECT_FALSE(fx->opponentPlayerBlood->activeSelf());
    }
    const float max = fw().controls(1)->maxLifePoints();
    // Only 20 and 50 percent of the maximum are tried: the warning has to be on at the first and
    // off again at the second, which leaves the exact limit open.
    fw().controls(1)->setLifePoints(max * 0.2f);
    run(0.05f);
    EXPECT_TRUE(fx->ownPlayerLowPowerBlood->activeSelf());
    fw().controls(1)->setLifePoints(max * 0.5f);
    run(0.05f);
    EXPECT_FALSE(fx->ownPlayerLowPowerBlood->activeSelf());
}

}  // namespace
