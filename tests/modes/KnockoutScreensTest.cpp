// The knockout ladder's rules that scripts cannot set up (missing screens to
// go on to, a stale ladder position), the knockout result panels, the endless
// run's summary and the generic alert they share.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Game.h"
#include "fight/BrawlixBridgeScript.h"
#include "menus/AlertDialogManager.h"
#include "menus/MainMenuListener.h"
#include "menus/MenuManager.h"
#include "modes/InfiniteEndDialog.h"
#include "modes/KnockoutManager.h"
#include "modes/KnockoutSummaryManager.h"
#include "modes/SuddenDeathTournamentScript.h"
#include "platform/engine/Engine.h"
#include "platform/fighting/BattleController.h"
#include "platform/fighting/Framework.h"
#include "platform/ui/Widgets.h"
#include "state/GameConstants.h"

namespace {

using Ladder = SuddenDeathTournamentScript;

// The engine is new for each test, but static members such as MenuManager::state and
// AlertDialogManager::descriptionText belong to no engine. Tests therefore set the ones they rely
// on before opening a screen.
class KnockoutScreens : public ::testing::Test {
protected:
    // Content is registered before any test calls start or opens a path, so the templates exist by
    // then.
    KnockoutScreens() { content::registerGame(engine_); }
    void run(float seconds) {
        // Whole frames only: 0.05 seconds is 3 frames and 4.5 seconds is 270, while a span shorter
        // than one frame runs nothing.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine_.step(1.0f / 60);
    }
    // A profile exists and the main menu is showing.
    void startAtMainMenu() {
        // The name has to be stored before start, so that the run leads to the main menu without
        // further input.
        engine_.prefs().setString("tempPlayerName", "Rocco");
        ASSERT_TRUE(engine_.start());
        run(4.5f);
        ASSERT_NE(MainMenuListener::Share.get(), nullptr);
    }
    engine::GameObject* open(const std::string& path) {
        auto* o = engine_.world().instantiate(path);
        // The three frames let the new screen's components set themselves up before a test reads
        // labels or clicks buttons.
        run(0.05f);
        return o;
    }
    Ladder* openLadder(int position) {
        // The position is stored first because the ladder takes it up when it opens. The main menu
        // must be live, since the ladder is opened through its Share.
        BrawlixGameConstants::setKnockoutMatchNumber(position);
        MainMenuListener::Share->GoToCareerModeScreen();
        run(0.05f);
        return Ladder::Share.get();
    }
    static void click(engine::GameObject& root, const std::string& name) {
        auto* o = root.findInDescendants(name);
        // A failed assertion leaves only this helper, so the calling test carries on after a
        // missing button is reported.
        ASSERT_NE(o, nullptr) << name;
        o->getComponent<ui::Button>()->click();
    }
    // Looks for a component of the given type in the world. A null result is how the tests see
    // that a panel has closed.
    template <class T>
    T* live() { return engine_.world().findComponent<T>(); }

    engine::Engine engine_{engine::EngineOptions::inMemory(5)};
};

TEST(KnockoutLadder, TheMessageFollowsThePositionOnALadderOfAnyHeight) {
    struct Case {
        int k, height;
        const char* message;
    };
    // Below the height the run goes on, exactly at the height everyone has been beaten, and one
    // past it the player was knocked out. The rows with height 5 show that the limit comes from
    // the argument and not from a fixed 8.
    const Case cases[] = {
        {0, 8, Ladder::kKnockOutAll},    {7, 8, Ladder::kKnockOutAll},    {8, 8, Ladder::kAllKnockedOut},
        {9, 8, Ladder::kKnockedOut},     {5, 5, Ladder::kAllKnockedOut},  {4, 5, Ladder::kKnockOutAll},
    };
    for (const auto& c : cases) EXPECT_STREQ(Ladder::messageFor(c.k, c.height), c.message) << c.k << " of " << c.height;
}

TEST_F(KnockoutScreens, NextGoesToTheCardsMenuOrTheVersusMenuAndNeverToNothing) {
    struct Case {
        bool cards, versus;
        const char* opened;  // the root that replaces the ladder, or none: the ladder stays
    };
    // The cards menu is preferred, the versus menu is the fallback, and with neither the ladder
    // has to stay up.
    const Case cases[] = {{true, true, "CardsMenu"}, {false, true, "VersusMenu"}, {false, false, nullptr}};
    startAtMainMenu();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opened ? c.opened : "none");
        // Only this case's screens exist.
        for (const char* path : {"SubMenus/CardsMenu", "SubMenus/VersusMenu"}) {
            const bool present = std::string(path) == "SubMenus/CardsMenu" ? c.cards : c.versus;
            // Each pass registers both paths again over the last pass's entries. A factory that
            // returns null plays a screen that cannot be opened. The captures are by value because
            // the factory runs after this loop's variables are gone.
            engine_.resources().add<engine::Template>(path, [present, path]() -> std::shared_ptr<engine::Template> {
                if (!present) return nullptr;
                return std::make_shared<engine::Template>(engine::Template{path, [](engine::GameObject& root) { root.setTag("Next"); }});
            });
        }
        // Resets what the previous pass left behind, so the UNLOCK_CARD_MENU seen below must come
        // from this pass's click.
        MenuManager::state = MenuManager::MenuState::MAIN_MENU;
        auto* ladder = openLadder(2);
        ASSERT_NE(ladder, nullptr);
        ladder->nextButtonClicked();
        run(0.05f);
        EXPECT_EQ(MenuManager::state, MenuManager::MenuState::UNLOCK_CARD_MENU);
        auto* next = engine_.world().findWithTag("Next");
        if (c.opened) {
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->name(), c.opened);
            EXPECT_EQ(Ladder::Share.get(), nullptr);
            engine_.world().destroy(next);
            BrawlixBridgeScript::instance()->mainMenuCalled();
        } else {
            EXPECT_EQ(next, nullptr);
            EXPECT_NE(Ladder::Share.get(), nullptr);
            // The message names the versus menu because that is the last screen tried.
            EXPECT_TRUE(engine_.log().contains("Knockout ladder: cannot open SubMenus/VersusMenu"));
            Ladder::Share->backButtonClicked();
        }
        run(0.05f);
        ASSERT_NE(MainMenuListener::Share.get(), nullptr);
    }
}

TEST_F(KnockoutScreens, ANegativeStoredPositionReadsAsAFreshRun) {
    startAtMainMenu();
    auto* ladder = openLadder(-4);
    ASSERT_NE(ladder, nullptr);
    // A position of 0 means nobody has been beaten, so the opponent is 0 + 1 = 1, the first rung
    // is marked as next and the total reads 0.
    EXPECT_EQ(BrawlixBridgeScript::instance()->enemyIndex, 1);
    EXPECT_EQ(ladder->playerstatus[0]->text, Ladder::kNext);
    EXPECT_EQ(ladder->totalKOTeamsLabel->text, "0");
    EXPECT_TRUE(engine_.log().contains("stored position -4 read as 0"));
}

TEST_F(KnockoutScreens, AGoneLadderNoLongerAnswersTheAlert) {
    startAtMainMenu();
    // Position 8 is the top of the ladder, so Next brings up an alert and not the cards menu, and
    // the ladder starts listening for its OK.
    auto* ladder = openLadder(8);
    ladder->nextButtonClicked();
    run(0.05f);
    EXPECT_EQ(AlertDialogManager::AlertDialogConfirmButtonClicked.listenerCount(), 1u);
    engine_.world().destroy(ladder->gameObject().root());
    run(0.05f);
    // Destroying the ladder must remove its listener. Left in place, it would be called for a
    // ladder that no longer exists when OK is pressed.
    EXPECT_EQ(AlertDialogManager::AlertDialogConfirmButtonClicked.listenerCount(), 0u);
    live<AlertDialogManager>()->okButtonClicked();
    run(0.05f);
    // The stored 8 is still there, which shows that nothing acted on the orphaned alert's OK.
    EXPECT_EQ(BrawlixGameConstants::getKnockoutMatchNumber(), 8);
}

TEST_F(KnockoutScreens, TheAlertShowsItsTextAndClosesWithOrWithoutListeners) {
    startAtMainMenu();
    int confirmed = 0;
    // Text and close button are static settings, so they are set before the alert is opened.
    AlertDialogManager::descriptionText = "Not Enough Coins. ";
    AlertDialogManager::enableCloseButton = false;
    auto* alert = open(AlertDialogManager::kTemplate);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->findInDescendants("descriptionLabel")->getComponent<ui::Text>()->text, "Not Enough Coins. ");
    EXPECT_EQ(alert->findInDescendants("Close"), nullptr);  // no close button unless asked for
    click(*alert, "OK");
    run(0.05f);
    EXPECT_EQ(live<AlertDialogManager>(), nullptr);

    // OK fires the listeners before it closes; close drops them unfired.
    AlertDialogManager::AlertDialogConfirmButtonClicked.addListener([&confirmed] { ++confirmed; });
    AlertDialogManager::enableCloseButton = true;
    click(*open(AlertDialogManager::kTemplate), "OK");
    run(0.05f);
    EXPECT_EQ(confirmed, 1);
    // OK leaves the listener registered after calling it, so the Close that follows has something
    // to drop.
    EXPECT_EQ(AlertDialogManager::AlertDialogConfirmButtonClicked.listenerCount(), 1u);
    click(*open(AlertDialogManager::kTemplate), "Close");
    run(0.05f);
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(AlertDialogManager::AlertDialogConfirmButtonClicked.hasListeners());
    EXPECT_EQ(live<AlertDialogManager>(), nullptr);
}

TEST_F(KnockoutScreens, TheResultDialogOffersTheNextRivalUnlessTheRunIsOver) {
    startAtMainMenu();
    auto* bridge = BrawlixBridgeScript::instance();
    struct Case {
        const char* winner;
        int enemyIndex;
        bool next, quit;
    };
    const Case cases[] = {
        {"Diego Ruiz", 3, false, true},  // lost: only the way home
        {"You", 3, true, false},
        {"You", Ladder::kLadderHeight, false, true},  // the top rung beaten
    };
    // Next is offered only for a win below the top rung, and quit in the other cases. Each dialog
    // is destroyed before the next one opens, so the cases do not overlap.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.winner) + " " + std::to_string(c.enemyIndex));
        bridge->winnerName = c.winner;
        bridge->enemyIndex = c.enemyIndex;
        auto* dialog = open(KnockoutManager::kTemplate);
        auto* manager = dialog->getComponent<KnockoutManager>();
        EXPECT_EQ(manager->nextLevelBtn->activeSelf(), c.next);
        EXPECT_EQ(manager->quitBtn->activeSelf(), c.quit);
        engine_.world().destroy(dialog);
        run(0.05f);
    }

    // Next re-opens the ladder at the stored position, without the dialog over it.
    BrawlixGameConstants::setKnockoutMatchNumber(4);
    bridge->winnerName = "You";
    bridge->enemyIndex = 4;
    click(*open(KnockoutManager::kTemplate), "nextLevelBtn");
    run(0.05f);
    EXPECT_EQ(live<KnockoutManager>(), nullptr);
    ASSERT_NE(Ladder::Share.get(), nullptr);
    // Four beaten rivals make number 5 the next opponent, while playerstatus counts from zero and
    // marks the same rung at index 4.
    EXPECT_EQ(bridge->enemyIndex, 5);
    EXPECT_EQ(Ladder::Share->playerstatus[4]->text, Ladder::kNext);

    // The ladder opened by Next is still up here, and quitting must reach the main menu from there
    // too.
    bridge->winnerName = "Diego Ruiz";
    click(*open(KnockoutManager::kTemplate), "quitBtn");
    run(0.05f);
    EXPECT_EQ(live<KnockoutManager>(), nullptr);
    EXPECT_NE(live<MainMenuListener>(), nullptr);
}

TEST_F(KnockoutScreens, TheEndSummarySaysHowTheRunEnded) {
    startAtMainMenu();
    for (const char* said : {KnockoutSummaryManager::kKnockedOut, KnockoutSummaryManager::kWinner}) {
        // The panel takes its text from this static, so it is set before the panel opens.
        KnockoutSummaryManager::descriptionText = said;
        auto* panel = open(KnockoutSummaryManager::kTemplate);
        EXPECT_EQ(panel->getComponent<KnockoutSummaryManager>()->descriptionLabel->text, said);
        click(*panel, "OK");
        run(0.05f);
        EXPECT_EQ(live<KnockoutSummaryManager>(), nullptr);
    }
}

TEST_F(KnockoutScreens, TheEndlessSummaryCountsTheRunAndItsOkEndsTheBout) {
    startAtMainMenu();
    MainMenuListener::Share->multiEnemiesButtonClicked();
    // Three seconds give the bout time to load, so that a battle exists for the summary to end.
    run(3.0f);
    auto* battle = engine_.service<fighting::Framework>().battle();
    ASSERT_NE(battle, nullptr);

    for (int wins : {0, 3}) {
        GameConstants::Totalwins = wins;
        auto* dialog = open(InfiniteEndDialog::kTemplate);
        auto* summary = dialog->getComponent<InfiniteEndDialog>();
        EXPECT_EQ(summary->victories->getComponent<ui::Text>()->text, std::to_string(wins));
        // Each win is worth 20 coins: none for 0 wins and 60 for 3.
        EXPECT_EQ(summary->coins->getComponent<ui::Text>()->text, std::to_string(wins * 20));
        // The summary for 0 wins is thrown away unanswered. The one for 3 stays open, and its OK
        // is clicked after the loop.
        if (wins == 0) engine_.world().destroy(dialog);
    }
    click(*live<InfiniteEndDialog>()->gameObject().root(), "OK");
    run(0.05f);
    EXPECT_EQ(live<InfiniteEndDialog>(), nullptr);
    // The bout is read before the two seconds below, because by their end the main menu has
    // replaced the fight that the pointer belongs to.
    EXPECT_EQ(battle->bout().phase(), fighting::Bout::Phase::GameOver);
    EXPECT_EQ(battle->bout().winner(), 1);  // the opponent
    run(2.0f);
    EXPECT_NE(live<MainMenuListener>(), nullptr);  // the framework's way out of an endless run
}

}  // namespace
