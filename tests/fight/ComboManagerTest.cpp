// The combo gauge on a live bout: which button shows, when, and how it goes.
#include "fight/ComboManager.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "content/Game.h"
#include "fight/SpecialMovesDialog.h"
#include "platform/engine/Engine.h"
#include "state/GameSettings.h"
#include "platform/fighting/BattleController.h"
#include "platform/fighting/ControlsScript.h"
#include "platform/fighting/Framework.h"
#include "platform/fighting/TouchLayout.h"
#include "platform/touch/TouchController.h"
#include "state/GameConstants.h"

namespace {

using fighting::Bout;

// Brings a developer bout to its fight phase with the computer switched off for player 2, then
// lets each test set player 1's gauge and step frame by frame. The manager reacts to the gauge
// only during a step, so setGauge is followed by frame() before anything is read. Its flags pass
// from armed (SliderCheck) to showing (ButtonCheck), then to hiding, with both off, and back to
// armed.
class ComboGauge : public ::testing::Test {
protected:
    ComboGauge() : engine_(engine::EngineOptions::inMemory(3)) {
        content::registerGame(engine_);
        engine_.prefs().setString("tempPlayerName", "Rocco");
        engine_.service<GameSettings>().developerBout = DeveloperBout{14, 3, "Normal"};
        engine_.start();
        // Nobody fights: the gauge moves only when a test moves it.
        fw().setCPU(2, false);
        // Waits at most 600 frames. The battle is checked first because it does not exist during
        // the first steps after start().
        for (int i = 0; i < 600 && !(fw().battle() && fw().battle()->bout().phase() == Bout::Phase::Fight); ++i) frame();
    }
    // unlockCombo is static and outlives the engine, so a value set by one test would otherwise
    // leak into the next.
    ~ComboGauge() override { GameConstants::unlockCombo = 1; }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine_.step(1.0f / 60);
    }
    fighting::Framework& fw() { return engine_.service<fighting::Framework>(); }
    ComboManager& combo() { return *ComboManager::Share; }
    void setGauge(float fraction) {
        auto& me = *fw().controls(1);
        // Takes a fraction of the fighter's own maximum, the same scale on which CurrentGauge
        // reports it: 0.999 here reads as 0.999 there.
        me.setGaugePoints(fraction * me.maxGaugePoints());
    }
    // The indices of the combo buttons showing.
    std::vector<int> shown() {
        std::vector<int> out;
        // Empty slots are skipped, and a button under a hidden parent does not count as showing
        // even if it is active itself.
        for (std::size_t k = 0; k < combo().ComboButtons.size(); ++k)
            if (combo().ComboButtons[k] && combo().ComboButtons[k]->activeInHierarchy()) out.push_back(static_cast<int>(k));
        return out;
    }
    engine::Engine engine_;
};

TEST_F(ComboGauge, StartsArmedWithEveryButtonPutAway) {
    ASSERT_NE(ComboManager::Share.get(), nullptr);
    EXPECT_TRUE(combo().SliderCheck);
    EXPECT_FALSE(combo().ButtonCheck);
    // The number of buttons collected, not the index of a chosen one.
    EXPECT_EQ(combo().comboindex, 10);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(combo().ComboSlider->value(), 0.0f);
}

TEST_F(ComboGauge, OnlyAnExactlyFullGaugeShowsAButton) {
    setGauge(0.999f);
    // Two frames, so that the missing button is not just one that is a frame late.
    frame(2);
    EXPECT_FLOAT_EQ(combo().CurrentGauge, 0.999f);
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(combo().SliderCheck);
    setGauge(1.0f);
    frame();
    EXPECT_EQ(shown(), std::vector<int>{0});
    EXPECT_FALSE(combo().SliderCheck);
    EXPECT_TRUE(combo().ButtonCheck);
}

TEST_F(ComboGauge, TheButtonIsDrawnAmongTheUnlockedCombosOnly) {
    struct Case {
        int unlocked;
        int distinctAtLeast;  // over the draws below
    };
    // With 0 unlocked the bound is max(1, 0) = 1, so button 0 still shows, as it does with 1. For
    // 4 and 10 the draws must bring up at least 3 and 5 different buttons, fewer than are
    // unlocked, since 30 random draws need not hit each one.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{4, 3}, Case{10, 5}}) {
        GameConstants::unlockCombo = c.unlocked;
        std::set<int> seen;
        for (int draw = 0; draw < 30; ++draw) {
            setGauge(1.0f);
            frame();
            const auto up = shown();
            ASSERT_EQ(up.size(), 1u) << c.unlocked << " unlocked, draw " << draw;
            EXPECT_EQ(up[0], combo().randomenumber);
            EXPECT_LT(up[0], std::max(1, c.unlocked));
            seen.insert(up[0]);
            setGauge(0.0f);
            // The first frame starts the hiding and the second puts the button away and arms the
            // gauge again; without both, the next full gauge would draw nothing new.
            frame(2);
            ASSERT_TRUE(shown().empty());
        }
        EXPECT_GE(static_cast<int>(seen.size()), c.distinctAtLeast) << c.unlocked << " unlocked";
        if (c.unlocked <= 1) {
            EXPECT_EQ(seen, std::set<int>{0});
        }
    }
}

TEST_F(ComboGauge, AGaugeThatDropsForOneFrameGoesThroughHidingBeforeANewDraw) {
    GameConstants::unlockCombo = 10;
    setGauge(1.0f);
    frame();
    const int first = combo().randomenumber;
    // Any value below full will do; the drop alone ends the showing state, even when it lasts a
    // single frame.
    setGauge(0.5f);
    frame();  // hiding: the button is still up until the next frame
    EXPECT_FALSE(combo().SliderCheck);
    EXPECT_FALSE(combo().ButtonCheck);
    EXPECT_EQ(shown(), std::vector<int>{first});
    setGauge(1.0f);
    frame();  // full again, but not armed yet: the old button goes, nothing new shows
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(combo().SliderCheck);
    EXPECT_FALSE(combo().ButtonCheck);
    frame();
    EXPECT_EQ(shown().size(), 1u);
    EXPECT_TRUE(combo().ButtonCheck);
}

TEST_F(ComboGauge, UsingTheShownComboSpendsGaugeAndPutsTheButtonAway) {
    for (int unlocked : {1, 4, 10}) {
        GameConstants::unlockCombo = unlocked;
        // With several unlocked, draw until a later combo than the first comes up.
        setGauge(1.0f);
        frame();
        // Button 0 would not show that later combos reach their own zone and move, so it is drawn
        // again, at most 40 times. With one combo unlocked there is nothing else to draw and the
        // loop is skipped.
        for (int redraw = 0; redraw < 40 && unlocked > 1 && combo().randomenumber == 0; ++redraw) {
            setGauge(0.0f);
            frame(2);
            setGauge(1.0f);
            frame();
        }
        const auto up = shown();
        ASSERT_EQ(up.size(), 1u) << unlocked << " unlocked";
        if (unlocked > 1) {
            EXPECT_NE(up[0], 0);
        }
        const int k = up[0];
        ASSERT_LT(k, unlocked);
        // The touch zones belong to the controller on the root of the button hierarchy, not to the
        // buttons themselves.
        auto* controls = combo().CFButtons->root()->getComponent<touch::TouchController>();
        ASSERT_NE(controls, nullptr);
        const int zone = fighting::touchzone::comboZone(k);
        controls->setZoneHeld(zone, true);
        frame(2);  // a press counts from the next frame
        controls->setZoneHeld(zone, false);
        // One index links the three: button k, touch zone comboZone(k) and move specialMove(k).
        EXPECT_EQ(fw().battle()->bout().fighter(0).move, fighting::specialMove(k)) << "combo " << k << " of " << unlocked;
        // Starting the move spends gauge, and a gauge below full sends the manager into hiding, so
        // the button needs one more frame to go.
        EXPECT_LT(combo().CurrentGauge, 1.0f);
        EXPECT_FALSE(combo().ButtonCheck);
        frame();
        EXPECT_TRUE(shown().empty());
        EXPECT_TRUE(combo().SliderCheck);
        // The move plays out, and whatever it did to the opponent is undone.
        auto& bout = fw().battle()->bout();
        // Waits up to 900 frames for both conditions, as the special may have ended the round. The
        // next pass needs an idle fighter in a running fight, or its press would not start a move.
        for (int i = 0; i < 900 && !(bout.phase() == Bout::Phase::Fight && bout.fighter(0).action == fighting::Action::Idle); ++i)
            frame();
        for (int p = 0; p < 2; ++p) bout.resetRoundData(p);
        frame();
    }
}

TEST_F(ComboGauge, TheSpecialMovesHelpFreezesTheBoutUntilItCloses) {
    auto& panel = engine_.world().create("SpecialMovesPanel");
    // The dialog sits on a child of the panel, as the last checks need: closing it has to remove
    // the panel above it too.
    auto& dialog = engine_.world().create("Dialog", &panel).addComponent<SpecialMovesDialog>();
    frame();
    auto* special = dialog.SpecialControl.get();
    ASSERT_NE(special, nullptr);
    EXPECT_FALSE(special->activeSelf());
    EXPECT_EQ(engine_.world().findWithTag("GameController"), nullptr);
    const long long boutFrame = fw().battle()->bout().frame();
    engine_.time().setTimeScale(1.0f);  // someone else lets time run: the panel freezes it again
    frame(30);
    EXPECT_EQ(engine_.time().timeScale(), 0.0f);
    // One frame of slack, since the bout may still move in the step in which the panel sets the
    // scale back to zero.
    EXPECT_LE(fw().battle()->bout().frame(), boutFrame + 1);
    dialog.OnExite();
    frame();
    EXPECT_EQ(engine_.time().timeScale(), 1.0f);
    EXPECT_TRUE(special->activeSelf());
    EXPECT_EQ(engine_.world().find("SpecialMovesPanel"), nullptr);
    EXPECT_EQ(engine_.world().findWithTag("GameController"), nullptr);  // the pause screen brings them back
}

}  // namespace

// The buttons come from the holder's direct children named "ComboButton", in
// child order, whatever else sits among them.
TEST(ComboButtons, AreCollectedInChildOrderSkippingOtherNames) {
    // A bare engine with no game registered: the manager has to collect its buttons without a
    // bout.
    engine::Engine e(engine::EngineOptions::inMemory());
    auto& w = e.world();
    auto& holder = w.create("Holder");
    // The tag marks the holder, while the buttons are told by their name; both happen to use the
    // same word.
    holder.setTag("ComboButton");
    std::vector<engine::GameObject*> children;
    // Positions 0, 2 and 4 are buttons. Label and comboButton are not, the latter because the
    // comparison minds upper and lower case.
    for (const char* name : {"ComboButton", "Label", "ComboButton", "comboButton", "ComboButton"})
        children.push_back(&w.create(name, &holder));
    w.create("ComboButton", children[1]);  // a grandchild is not a button
    auto& combo = w.create("Interface").addComponent<ComboManager>();
    // Read before the first step, so these are the values the component is created with, not drawn
    // ones.
    EXPECT_EQ(combo.randomenumber, 5);
    EXPECT_EQ(combo.randomenumber2, 5);
    e.step(1.0f / 60);
    e.step(1.0f / 60);
    ASSERT_EQ(combo.comboindex, 3);
    ASSERT_EQ(combo.ComboButtons.size(), 3u);
    EXPECT_EQ(combo.ComboButtons[0].get(), children[0]);
    EXPECT_EQ(combo.ComboButtons[1].get(), children[2]);
    EXPECT_EQ(combo.ComboButtons[2].get(), children[4]);
    // The buttons are put away some frames after they are collected, so more steps pass before the
    // check. Children that are not buttons must stay active.
    for (int i = 0; i < 15; ++i) e.step(1.0f / 60);
    for (int k : {0, 2, 4}) EXPECT_FALSE(children[static_cast<std::size_t>(k)]->activeSelf());
    EXPECT_TRUE(children[1]->activeSelf());
    EXPECT_TRUE(children[3]->activeSelf());
}
