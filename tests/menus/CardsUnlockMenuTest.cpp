// The cards menu: the cards a level or a ladder rung opens, its auto-scroll,
// and where next match and back lead.
#include "RewardScreenFixture.h"

#include "menus/CardsUnlockMenuListner.h"
#include "menus/MainMenuListener.h"
#include "menus/MenuManager.h"
#include "modes/CareerProgress.h"
#include "platform/fighting/Framework.h"
#include "platform/ui/Widgets.h"
#include "state/GameConstants.h"

namespace {

using fighting::GameMode;

// Fixture for the cards menu alone on screen. The start-up's main menu is removed, because several
// tests take a main menu's presence or absence as proof of where a button led.
class CardsMenu : public RewardScreenTest {
protected:
    void SetUp() override {
        RewardScreenTest::SetUp();
        // The career map and the ladder hand over to the cards menu: nothing else stays up.
        world().destroy(world().findWithTag("MainMenu"));
        // One frame lets the removal take effect before a test opens anything.
        run(1.0f / 60);
    }
    // Mode, level and match number are set before the menu opens, because opening it is what
    // unlocks the cards for them. The result is the shared instance, which is null if the menu did
    // not come up, so callers that go on to use it check first.
    CardsUnlockMenuListner* openIn(GameMode mode, int level, int knockoutMatch = 0) {
        engine_.service<fighting::Framework>().setGameMode(mode);
        CareerProgress::setCurrentLevelNumber(level);
        BrawlixGameConstants::setKnockoutMatchNumber(knockoutMatch);
        open("SubMenus/CardsMenu");
        return CardsUnlockMenuListner::Share.get();
    }
};

// The table holds the edges of each band. Levels up to 1, negative ones included, give one card;
// up to 9 each pair of levels adds one, so 8 and 9 give 5. From 10 each three levels add one, so
// 13 to 15 give 7, and from 22 on the count stays at 10.
TEST(CardsForLevel, TwoLevelsACardThenThreeUpToTen) {
    const int table[][2] = {{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 3}, {6, 4}, {7, 4}, {8, 5}, {9, 5},
                            {10, 6}, {11, 6}, {12, 6}, {13, 7}, {15, 7}, {16, 8}, {18, 8}, {19, 9}, {21, 9},
                            {22, 10}, {30, 10}, {51, 10}};
    for (const auto& [level, cards] : table) EXPECT_EQ(CardsUnlockMenuListner::combosForLevel(level), cards) << level;
}

TEST_F(CardsMenu, OpeningItUnlocksTheCardsOfTheModeAndLevel) {
    struct Case {
        GameMode mode;
        int level, knockoutMatch;
        const char* expect;  // script lines that hold once it is open
    };
    // On the career map the locks are the ten cards less those unlocked and the scroll is the
    // unlocked share: level 12 gives 6 cards, 4 locks and 0.6. On the ladder match 3 gives 4 cards
    // and 6 locks, while match 12 gives 13 with the locks stopping at 0. Versus mode still works
    // out 3 cards from level 5 but leaves all ten locked.
    const Case cases[] = {
        {GameMode::MapMode, 1, 0, "unlockCombo 1\nShare.locks 9\nShare.Claim 1\nShare.a 2"},
        {GameMode::MapMode, 12, 0, "unlockCombo 6\nShare.locks 4\nShare.Claim 6\nShare.ScrolValue 0.6\nShare.a 7"},
        {GameMode::MapMode, 13, 0, "unlockCombo 7\nShare.locks 3\nShare.Claim 7\nShare.a 8"},
        {GameMode::MapMode, 30, 0, "unlockCombo 10\nShare.locks 0\nShare.Claim 10\nShare.ScrolValue 1"},
        // The ladder: one card more than the rivals beaten, no markers, one step of scroll.
        {GameMode::KnockoutMode, 30, 3, "unlockCombo 10\nKnockoutCombo 4\nShare.locks 6\nShare.Claim 0\nShare.ScrolValue 0.1\nShare.a 1"},
        {GameMode::KnockoutMode, 1, 12, "KnockoutCombo 13\nShare.locks 0\nShare.Claim 0"},
        {GameMode::VersusMode, 5, 4, "unlockCombo 3\nShare.locks 10\nShare.Claim 0\nShare.ScrolValue 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(fighting::gameModeName(c.mode)) + " level " + std::to_string(c.level));
        ASSERT_NE(openIn(c.mode, c.level, c.knockoutMatch), nullptr);
        std::string lines;
        std::istringstream expect(c.expect);
        // Each expectation becomes a script line. Those starting with "Share." are looked up on
        // the menu's class, the others on GameConstants, so "unlockCombo 1" turns into
        // "expect-field GameConstants.unlockCombo 1".
        for (std::string line; std::getline(expect, line);)
            lines += "expect-field " + std::string(line.rfind("Share.", 0) == 0 ? "CardsUnlockMenuListner." : "GameConstants.") + line + "\n";
        EXPECT_EQ(script(lines), "");
        // The menu goes before the next case opens its own, so that no case reads the values of
        // the one before.
        world().destroy(&CardsUnlockMenuListner::Share->gameObject());
        run(1.0f / 60);
    }
}

TEST_F(CardsMenu, ItScrollsToTheLastCardWonOnceAndThenLeavesTheScrollingToThePlayer) {
    GameConstants::ArrowCheck = true;
    auto* menu = openIn(GameMode::MapMode, 9);  // five cards: half the row
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(script("expect-field CardsUnlockMenuListner.Share.arrow shown\nexpect-active HeaderMenuListener/back"), "");
    ui::ScrollView& view = *menu->scrolRect;
    float last = view.horizontalNormalizedPosition();
    // The row may only move forward while the menu scrolls it. The limit on engine time ends the
    // loop if the menu never clears Scroll.
    while (menu->Scroll) {
        run(1.0f / 60);
        ASSERT_GE(view.horizontalNormalizedPosition(), last);
        last = view.horizontalNormalizedPosition();
        ASSERT_LT(engine_.time().time(), 10.0) << "never got there";
    }
    // Level 9 gives 5 of 10 cards, so the target is 0.5. The last step may overshoot by less than
    // 0.02, while the lower bound only allows for rounding.
    EXPECT_GE(last, 0.5f - 0.0005f);
    EXPECT_LT(last, 0.5f + 0.02f);
    view.setHorizontalNormalizedPosition(0.0f);  // the player drags back to the first card
    run(1.0f);
    EXPECT_EQ(view.horizontalNormalizedPosition(), 0.0f);
}

TEST_F(CardsMenu, NextMatchHandsOverToTheVersusMenu) {
    // An empty template will do: the test asks whether an object called VersusMenu appears, not
    // what it holds.
    engine_.resources().addTemplate("SubMenus/VersusMenu", [](engine::GameObject&) {});
    openIn(GameMode::MapMode, 4);
    EXPECT_EQ(script("tap nextMatchButtonClicked\n"
                     "expect-field MenuManager.state VERSUS_MENU\n"
                     "expect-field CardsUnlockMenuListner.Share none"),
              "");
    EXPECT_NE(world().find("VersusMenu"), nullptr);

    // With no versus menu to open the player stays on the cards, not on nothing.
    engine_.resources().add<engine::Template>("SubMenus/VersusMenu", [] { return std::shared_ptr<engine::Template>(); });
    openIn(GameMode::MapMode, 4);
    // The factory registered above returns a null template in place of the earlier one, so the
    // hand-over fails. The cards menu may close only once its successor exists, otherwise the
    // player would face an empty screen.
    EXPECT_EQ(script("tap nextMatchButtonClicked\nexpect-component CardsUnlockMenuListner\nexpect-log \"no versus menu\""), "");
}

TEST_F(CardsMenu, BackLeadsToTheScreenOfTheMode) {
    struct Case {
        GameMode mode;
        const char* expect;
    };
    const Case cases[] = {
        {GameMode::MapMode, "expect-active MapMenu"},
        {GameMode::KnockoutMode, "expect-active SuddenDeathTournament"},
        {GameMode::VersusMode, "expect-component MainMenuListener"},
        // No mode of its own: the main menu rather than an empty screen.
        {GameMode::MultiEnemyMode, "expect-component MainMenuListener"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fighting::gameModeName(c.mode));
        openIn(c.mode, 3);
        EXPECT_EQ(script(std::string("tap HeaderMenuListener.BackButton\nexpect-no-component CardsUnlockMenuListner\n") + c.expect), "");
        // Clears the screen the back button led to, keeping the arena and whatever outlives scene
        // loads. Without this the main menu from the versus case would satisfy the multi-enemy
        // case as well.
        for (const auto& root : world().roots())
            if (!root->survivesSceneLoads() && root->name() != "Arena") world().destroy(root.get());
        run(1.0f / 60);
    }
}

TEST_F(CardsMenu, UnderTheProfileMenuTheHeadersBackIsTheProfileMenus) {
    // Map mode is chosen because back from the cards alone would open the map. That makes it
    // visible which of the two menus answered the button.
    openIn(GameMode::MapMode, 3);
    EXPECT_EQ(script("tap updateProfileButtonClicked\n"
                     "tap HeaderMenuListener.BackButton\n"
                     "wait 0.1\n"
                     "expect-component MainMenuListener\n"
                     "expect-no-component UserProfileData"),
              "");
    // Had the covered menu answered the same tap too, the map would be here.
    EXPECT_EQ(world().find("MapMenu"), nullptr);
    EXPECT_EQ(CardsUnlockMenuListner::Share.get(), nullptr);  // the covered cards menu went with the hand-over
}

}  // namespace
