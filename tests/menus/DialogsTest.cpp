// The dialogs on top of menus and bouts: the generic alert, the unlock
// dialogs with their coin and video paths, the rate dialogs and the notices.
#include <gtest/gtest.h>

#include "RewardScreenFixture.h"
#include "ads/AdConstants.h"
#include "ads/AdController.h"
#include "menus/AlertDialogManager.h"
#include "menus/GiveStarDialogManager.h"
#include "menus/NativeAndroidRateDialogListener.h"
#include "menus/Notices.h"
#include "menus/UserProfileData.h"
#include "menus/WatchAddAlertDialog.h"
#include "menus/WatchAddAlertDialogEditePlayer.h"
#include "modes/CareerProgress.h"
#include "platform/ui/Widgets.h"
#include "state/GameConstants.h"

namespace {

// The real game on its main menu, headless so that store pages are only
// logged and counted, never opened.
engine::EngineOptions headlessOptions() {
    auto o = engine::EngineOptions::inMemory(3);
    o.device.headless = true;
    return o;
}

// Headless matters: a device with a display hands store pages to the system's
// opener, which fails here, and the page is then neither logged nor counted.
class Dialogs : public RewardScreenTest {
protected:
    Dialogs() : RewardScreenTest(headlessOptions()) {}
    void SetUp() override {
        RewardScreenTest::SetUp();
        // A fatal failure in the base set-up only returns from that function, so without this
        // check the code below would go on with a game that never came up.
        if (HasFatalFailure()) return;
        // The start-up's ad controller goes: each test says whether it has one.
        if (auto* ui = engine_.world().findWithTag("UI")) engine_.world().destroy(ui);
        run(1.0f / 60);
    }
    // An ad controller as the start-up leaves it, on an object tagged "UI".
    void addAdController() {
        auto& ui = world().create("AdControl");
        ui.setTag("UI");
        ui.addComponent<AdController>();
    }
    int coins() { return engine_.prefs().getInt("COINS_KEY", 200); }
    void setCoins(int c) { engine_.prefs().setInt("COINS_KEY", c); }
    // Matches any part of a line, so a test can name just the words it cares about, such as "level
    // 5 is locked".
    bool logged(const std::string& part) {
        for (const auto& l : engine_.log().lines())
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }
    // The map came back in place of the dialog; it is cleared for the next case.
    bool mapReopened() {
        // Asking also removes the map, so a second call in the same case would return false. The
        // pointer is only compared with null after the removal, never followed.
        auto* map = world().find("MapMenu");
        if (map) world().destroy(map);
        run(1.0f / 60);
        return map != nullptr;
    }
};

TEST_F(Dialogs, TheAlertsOkFiresListenersOnlyIfThereAreAnyAndCloseDropsThemAll) {
    // The listener added below holds this counter by reference in a static event. It has to be
    // dropped before the test returns, which the close button at the end takes care of.
    int fired = 0;
    // OK without listeners only closes.
    AlertDialogManager::descriptionText = "You Got 100 Coins ";
    auto* first = open(AlertDialogManager::kTemplate);
    ASSERT_NE(first, nullptr);
    // The close button is left out of the dialog altogether, not just hidden, until
    // enableCloseButton is set.
    EXPECT_EQ(first->find("alertBoxBody/Close"), nullptr);  // not asked for
    EXPECT_EQ(script("expect-text descriptionLabel \"You Got 100 Coins \"\n"
                     "tap okButtonClicked\n"
                     "expect-no-component AlertDialogManager"),
              "");
    // A listener is told once per OK and stays for the next alert.
    AlertDialogManager::AlertDialogConfirmButtonClicked.addListener([&] { ++fired; });
    // A static setting that no alert resets: set once here, it also gives the third alert its
    // close button, and the last line of the test checks that it is still on.
    AlertDialogManager::enableCloseButton = true;
    open(AlertDialogManager::kTemplate);
    EXPECT_EQ(script("tap okButtonClicked\nexpect-no-component AlertDialogManager"), "");
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(AlertDialogManager::AlertDialogConfirmButtonClicked.hasListeners());
    // The close button, kept since the last alert, drops every listener.
    open(AlertDialogManager::kTemplate);
    // The final 0 is the number of listeners left.
    EXPECT_EQ(script("tap closeButtonClicked\nexpect-no-component AlertDialogManager\n"
                     "expect-field AlertDialogManager.AlertDialogConfirmButtonClicked 0"),
              "");
    // Still 1: closing drops the listeners without calling them.
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(AlertDialogManager::enableCloseButton);
}

TEST_F(Dialogs, TheAlertGrowsInWithABounceOnUnscaledTimeWhileTheGameIsFrozen) {
    // A frozen game stands at time scale 0, so a growth driven by scaled time would leave the
    // alert at its first tiny size and the player without a readable button.
    engine_.time().freeze("Test");
    auto* root = open(AlertDialogManager::kTemplate);
    ASSERT_NE(root, nullptr);
    auto* body = root->find("alertBoxBody");
    ASSERT_NE(body, nullptr);
    EXPECT_LT(body->transform().localScale.x, 0.2f);
    // 39 frames, enough for the bounce to have settled. The scale in between is not checked, as it
    // need not rise steadily.
    run(0.65f);
    EXPECT_NEAR(body->transform().localScale.x, 1.0f, 1e-3f);
    // Uses the same name as the freeze above, which is how the two are paired.
    engine_.time().unfreeze("Test");
}

TEST_F(Dialogs, TheFighterUnlockBuysWithTwoHundredCoinsOrRefuses) {
    struct Case {
        int coins;
        bool bought;
    };
    // The refusal comes first because it expects Player15 to be missing, and the purchase writes
    // it. The two amounts sit on either side of the price: 199 must fail, and 200 must pass and
    // leave 0.
    for (const Case c : {Case{199, false}, Case{200, true}}) {
        SCOPED_TRACE(c.coins);
        setCoins(c.coins);
        // Fighter 2 costs 200.
        EXPECT_EQ(script("tap editPlayerButtonClicked\nwait 0.5\ntap ItemButtonClicked@2\ntap WatchAddAlertDialog\n"
                         "expect-component WatchAddAlertDialogEditePlayer\ntap UnlockPlayerWithCoins"),
                  "");
        if (c.bought) {
            // The purchase is recorded under Player15, although the item tapped is number 2. The
            // pref's number is not the item's position in the list.
            EXPECT_EQ(script("expect-no-component WatchAddAlertDialogEditePlayer\nexpect-no-component AlertDialogManager\n"
                             "expect-pref Player15 1\nexpect-pref COINS_KEY 0"),
                      "");
        } else {
            // A refusal leaves the unlock dialog open beneath the alert and touches neither the
            // coins nor the fighter. The alert has to be answered before the dialog can be closed.
            EXPECT_EQ(script("expect-component WatchAddAlertDialogEditePlayer\n"
                             "expect-text AlertDialogManager/descriptionLabel \"Not Enough Coins. \"\n"
                             "expect-pref Player15 <missing>\nexpect-pref COINS_KEY 199\n"
                             "tap okButtonClicked\ntap Closed\nexpect-no-component WatchAddAlertDialogEditePlayer"),
                      "");
        }
        // Goes back to the main menu, where the next case starts by tapping the edit button again.
        EXPECT_EQ(script("tap BackButton\nwait 0.3"), "");
    }
}

TEST_F(Dialogs, TheFighterUnlockCountsVideosLeftAndAsksForItsVideoOnlyWithAController) {
    struct Case {
        int watched;
        const char* left;
        float share;
    };
    // One video is enough for this fighter. A second one must not push the count left to -1 or the
    // bar past full, so 2 watched reads the same as 1.
    const Case cases[] = {{0, "1", 0.0f}, {1, "0", 1.0f}, {2, "0", 1.0f}};
    // Tapping item 3 makes it the fighter on offer, so the dialog takes its count from TotalAdds3.
    ASSERT_EQ(script("tap editPlayerButtonClicked\nwait 0.5\ntap ItemButtonClicked@3"), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.watched);
        engine_.prefs().setInt("TotalAdds3", c.watched);
        // Raised on purpose, so that the check after opening shows the dialog lowering it.
        GameConstants::CharacterUnlockButton = true;
        open(WatchAddAlertDialogEditePlayer::kTemplate);
        auto* dialog = WatchAddAlertDialogEditePlayer::Share.get();
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(GameConstants::CharacterUnlockButton);
        EXPECT_EQ(dialog->NumberOfAdds->text, c.left);
        EXPECT_FLOAT_EQ(dialog->TotalAdds->fillAmount, c.share);
        EXPECT_EQ(script("tap Closed\nexpect-no-component WatchAddAlertDialogEditePlayer"), "");
    }
    // No controller: the flag is set, nothing asked, the dialog stays.
    AdConstants::vidoraRewardedVideoID.clear();
    open(WatchAddAlertDialogEditePlayer::kTemplate);
    EXPECT_EQ(script("tap UnlockPlayerWithAdds\nexpect-component WatchAddAlertDialogEditePlayer"), "");
    // This flag goes up with the tap even though no video was asked for. The level dialog differs:
    // it raises its own flag only when there is a controller.
    EXPECT_TRUE(GameConstants::CharacterUnlockButton);
    EXPECT_EQ(AdConstants::vidoraRewardedVideoID, "");
    addAdController();
    // The same open dialog is tapped again, so the controller is the only thing that changed
    // between the two outcomes.
    EXPECT_EQ(script("tap UnlockPlayerWithAdds\nexpect-component WatchAddAlertDialogEditePlayer"), "");
    EXPECT_EQ(AdConstants::vidoraRewardedVideoID, "rewarded_unlockplayer");
    EXPECT_EQ(AdConstants::currentState, AdConstants::States::OnRewarded);
}

TEST_F(Dialogs, TheLevelUnlockTakesThreeHundredCoinsForThreeStarsAndReturnsToTheMap) {
    // The fighter's number becomes part of the star key: level 2 for fighter 14 is stored as
    // Level.002.StarsCount14. Changing it here means changing the keys in the scripts below.
    GameConstants::saveCurrentPlayer(14);
    CareerProgress::followCurrentFighter();
    auto store = CareerProgress::store(engine_);
    // Two stars on level 1 open level 2, which the purchase then completes. A locked level could
    // not be bought, as the next test shows.
    store.setStars(1, 2);
    CareerProgress::setCurrentLevelNumber(2);
    struct Case {
        int coins;
        bool unlocked;
    };
    // The refusal runs first, since it expects no stars on level 2 and the purchase writes three.
    // With 299 coins nothing changes; with 300 the balance drops to 0.
    for (const Case c : {Case{299, false}, Case{300, true}}) {
        SCOPED_TRACE(c.coins);
        setCoins(c.coins);
        open(WatchAddAlertDialog::kTemplate);
        ASSERT_EQ(script("tap UnlockNextLevelCoins"), "");
        if (c.unlocked) {
            EXPECT_EQ(script("expect-no-component WatchAddAlertDialog\nexpect-no-component AlertDialogManager\n"
                             "expect-pref COINS_KEY 0\nexpect-pref Level.002.StarsCount14 3"),
                      "");
            EXPECT_TRUE(mapReopened());
            // Completing level 2 has to reach further than its own stars: level 3 must now be
            // open.
            EXPECT_FALSE(store.isLocked(3));
        } else {
            EXPECT_EQ(script("expect-component WatchAddAlertDialog\n"
                             "expect-text AlertDialogManager/descriptionLabel \"Not Enough Coins. \"\n"
                             "expect-pref COINS_KEY 299\nexpect-pref Level.002.StarsCount14 <missing>\n"
                             "tap okButtonClicked\ntap Closed\nexpect-no-component WatchAddAlertDialog"),
                      "");
            // The map returns after a refusal too, once the dialog is closed.
            EXPECT_TRUE(mapReopened());
        }
    }
}

TEST_F(Dialogs, TheLevelUnlockLeavesTheCoinsWhenTheLevelCannotBeCompleted) {
    GameConstants::saveCurrentPlayer(14);
    CareerProgress::setCurrentLevelNumber(5);  // level 4 not won: 5 is locked
    // Well above the price of 300, so a lack of coins cannot be the reason for the refusal.
    setCoins(500);
    open(WatchAddAlertDialog::kTemplate);
    // The coins may only be taken once the level has really been completed. Here completing it
    // fails, so all 500 remain, no stars are written and the dialog still closes.
    EXPECT_EQ(script("tap UnlockNextLevelCoins\nexpect-no-component WatchAddAlertDialog\nexpect-pref COINS_KEY 500\n"
                     "expect-pref Level.005.StarsCount14 <missing>"),
              "");
    EXPECT_TRUE(mapReopened());
    EXPECT_TRUE(logged("level 5 is locked"));
}

TEST_F(Dialogs, TheLevelUnlockVideoClosesToTheMapWithOrWithoutAController) {
    // The run without a controller has to come first, because the one added for the second run
    // stays in the world.
    for (bool controller : {false, true}) {
        SCOPED_TRACE(controller);
        if (controller) addAdController();
        GameConstants::LevelUnlockButton = true;
        // The placement is static and may still hold a name set by an earlier test, so the run
        // without a controller compares with this copy instead of a fixed value.
        const std::string placementBefore = AdConstants::vidoraRewardedVideoID;
        open(WatchAddAlertDialog::kTemplate);
        EXPECT_FALSE(GameConstants::LevelUnlockButton);
        EXPECT_EQ(script("tap UnlockNextLevelAdds\nexpect-no-component WatchAddAlertDialog"), "");
        EXPECT_TRUE(mapReopened());
        // Without a controller the flag stays down, as no video was asked for that could unlock
        // anything.
        EXPECT_EQ(GameConstants::LevelUnlockButton, controller);
        EXPECT_EQ(AdConstants::vidoraRewardedVideoID, controller ? "rewarded_unlocknextlevel" : placementBefore);
    }
}

TEST_F(Dialogs, TheStarDialogLightsUpToTheChosenStarAndOkRatesWhateverTheStars) {
    AdConstants::packageName = "com.example.ironring";
    struct Case {
        const char* star;
        int lit;
    };
    // Stars count from 0, so star "2" lights three. The lowest choice is included because this
    // dialog, unlike the rate prompt further down, opens the store page for that as well.
    for (const Case c : {Case{"0", 1}, Case{"4", 5}, Case{"2", 3}}) {
        SCOPED_TRACE(c.star);
        // Each OK sets this to 1, so it is put back for the next case; otherwise that case would
        // pass on the old value.
        engine_.prefs().setInt("isRatesUS", 0);
        open(GiveStarDialogManager::kTemplate);
        // The fifth star is tapped first and lights the whole row. The chosen one must then put
        // out those above it, which a single tap could not show. OK appears only after a star has
        // been picked.
        ASSERT_EQ(script("expect-inactive GiveStarDialogManager/OK\ntap starButtonClicked@4\ntap starButtonClicked@" +
                         std::string(c.star) + "\nexpect-active GiveStarDialogManager/OK"),
                  "");
        EXPECT_EQ(script("expect-field GiveStarDialogManager.litStars " + std::to_string(c.lit) +
                         "\nexpect-field GiveStarDialogManager.starNumber " + c.star),
                  "");
        EXPECT_EQ(script("tap okClicked\nexpect-no-component GiveStarDialogManager\nexpect-pref isRatesUS 1"), "");
        EXPECT_EQ(engine_.device().openedUrls().back(), engine::Device::storePageUrl("com.example.ironring"));
    }
    // Leaving records nothing.
    engine_.prefs().setInt("isRatesUS", 0);
    open(GiveStarDialogManager::kTemplate);
    // Picking a star is not yet a rating: leaving with four stars lit keeps isRatesUS at 0.
    EXPECT_EQ(script("tap starButtonClicked@3\ntap exitButtonClicked\nexpect-no-component GiveStarDialogManager\n"
                     "expect-pref isRatesUS 0"),
              "");
}

TEST_F(Dialogs, TheRatePromptFreezesTheGameAndOnlyFourOrFiveStarsGoToTheStore) {
    AdConstants::packageName = "com.example.ironring";
    addAdController();
    struct Case {
        const char* star;
        int lit;
        bool store;
    };
    // The line between the two outcomes runs between star 2 and star 3, that is between three and
    // four lit stars.
    for (const Case c : {Case{"0", 1, false}, Case{"2", 3, false}, Case{"3", 4, true}, Case{"4", 5, true}}) {
        SCOPED_TRACE(c.star);
        // The prompt shows only while this allows it. A store visit sets it to 0, so every case
        // has to set it again.
        engine_.prefs().setInt("RATE_KEY", 1);
        // The opened pages and the events pile up over the whole loop. Each case notes the sizes
        // before it starts and judges only what it added.
        const auto urls = engine_.device().openedUrls().size();
        const auto events = engine_.analytics().events().size();
        world().findComponent<AdController>()->PromptRateMenu();
        run(1.0f / 60);
        // The prompt comes up with the game stopped, its Shown event sent and the rate button
        // dead. The first tap on a star brings the button to life.
        ASSERT_EQ(script("expect-component NativeAndroidRateDialogListener\nexpect-timescale 0\n"
                         "expect-text title \"Enjoying Iron Ring\"\n"
                         "expect-field NativeAndroidRateDialogListener.index 1\n"
                         "expect-field NativeAndroidRateDialogListener.rateButtonInteractable false\n"
                         "expect-inactive finalPanel\n"
                         "expect-event Rate status=Shown\n"
                         "tap starsClicked@" + std::string(c.star) + "\n"
                         "expect-field NativeAndroidRateDialogListener.rateButtonInteractable true\n"
                         "expect-field NativeAndroidRateDialogListener.litStars " + std::to_string(c.lit)),
                  "");
        // The panel that offers the store page appears with the tap on the star, before Rate is
        // pressed, and only for four or five stars.
        EXPECT_EQ(script(c.store ? "expect-active finalPanel\nexpect-text description \"RATE GAME IN PLAY STORE\""
                                 : "expect-inactive finalPanel\nexpect-no-text \"RATE GAME IN PLAY STORE\""),
                  "");
        // Both paths close the prompt and let time run again. Only the store path sets RATE_KEY to
        // 0; after a low rating it stays at 1, so the player can be asked again.
        EXPECT_EQ(script("tap Rate\nexpect-no-component NativeAndroidRateDialogListener\nexpect-timescale 1\n"
                         "expect-pref RATE_KEY " + std::string(c.store ? "0" : "1")),
                  "");
        EXPECT_EQ(engine_.device().openedUrls().size(), urls + (c.store ? 1u : 0u));
        bool visited = false;
        // Starts at this case's first event. Otherwise the visit made in the four-star case would
        // also count for the five-star one.
        for (auto i = events; i < engine_.analytics().events().size(); ++i) {
            const auto& e = engine_.analytics().events()[i];
            // The name is tested first, so the status is looked up only on Rate events.
            if (e.name == "Rate" && engine::analyticsValueText(e.values.at("status")) == "Visited Store") visited = true;
        }
        EXPECT_EQ(visited, c.store);
    }
    // Once rated, the controller prompts no more.
    world().findComponent<AdController>()->PromptRateMenu();
    run(1.0f / 60);
    // The last case went to the store and left RATE_KEY at 0, which is what holds the prompt back
    // here.
    EXPECT_EQ(world().findComponent<NativeAndroidRateDialogListener>(), nullptr);
}

TEST_F(Dialogs, TheRatePromptLaterRecordsNothingAndAnyEndReleasesTheGame) {
    // Opened straight from its template, with no controller involved. RATE_KEY has therefore never
    // been written, and it must still be missing after Later, even with five stars lit.
    open(NativeAndroidRateDialogListener::kTemplate);
    EXPECT_EQ(script("expect-timescale 0\ntap starsClicked@4\ntap laterBtnClicked\nexpect-timescale 1\n"
                     "expect-pref RATE_KEY <missing>\nexpect-no-component NativeAndroidRateDialogListener"),
              "");
    // Destroyed from outside (a scene change), it lets go of the game as well.
    auto* root = open(NativeAndroidRateDialogListener::kTemplate);
    EXPECT_EQ(engine_.time().timeScale(), 0.0f);
    // No button is tapped, so the release cannot depend on the handlers of the buttons. If it did,
    // the next scene would start with time standing still.
    world().destroy(root);
    run(1.0f / 60);
    EXPECT_EQ(engine_.time().timeScale(), 1.0f);
}

TEST_F(Dialogs, ThePlainRateMenuTheNoticesAndTheSupportPanel) {
    AdConstants::packageName = "com.example.ironring";
    open("SubMenus/RateUsMenu");
    // This menu keeps its answer in isRatesUS, not in the RATE_KEY used by the rate prompt.
    EXPECT_EQ(script("tap LaterButtonClicked\nexpect-no-component RateUsMenuListener\nexpect-pref isRatesUS <missing>"), "");
    open("SubMenus/RateUsMenu");
    EXPECT_EQ(script("tap RateNowButtonClicked\nexpect-no-component RateUsMenuListener\nexpect-pref isRatesUS 1"), "");

    // The text is static and has to be set before the notice opens.
    NoAdsAlertDialogManager::descriptionText = "No ads right now";
    open(NoAdsAlertDialogManager::kTemplate);
    EXPECT_EQ(script("expect-text NoAdsAlertDialogManager/description \"No ads right now\"\n"
                     "tap NoAdsAlertDialogManager.okButtonClicked\nexpect-no-component NoAdsAlertDialogManager"),
              "");
    NoVideoAlertDialogManager::descriptionText = "No video right now";
    open(NoVideoAlertDialogManager::kTemplate);
    // The video notice carries the ad notice's tag as well, so a search by that tag finds either
    // of them.
    EXPECT_NE(world().findWithTag("NoAdsAlert"), nullptr);
    EXPECT_EQ(script("expect-text NoVideoAlertDialogManager/description \"No video right now\"\n"
                     "tap NoVideoAlertDialogManager.okButtonClicked\nexpect-no-component NoVideoAlertDialogManager"),
              "");

    open(IOSRateMenuSupportManager::kTemplate);
    // The support panel freezes the game like the rate prompt, and its OK has to release it. The
    // odd capitals in the tap are part of the handler's name and must match it.
    EXPECT_EQ(script("expect-timescale 0\ntap okButtonCLicked\nexpect-timescale 1\nexpect-no-component IOSRateMenuSupportManager"),
              "");
}

// Opened with no message, a notice says what its template says rather than
// showing a title over an empty panel; a message set since is shown.
TEST_F(Dialogs, ANoticeWithNoMessageSaysWhatItIsAbout) {
    // The message is held as a pointer to the class's static text, so one loop can clear and set
    // it for both notices.
    struct Case {
        const char* path;
        const char* className;
        std::string* message;
        const char* shown;
    };
    const Case cases[] = {
        {NoAdsAlertDialogManager::kTemplate, "NoAdsAlertDialogManager", &NoAdsAlertDialogManager::descriptionText,
         "There is no ad to show right now."},
        {NoVideoAlertDialogManager::kTemplate, "NoVideoAlertDialogManager", &NoVideoAlertDialogManager::descriptionText,
         "No video is ready yet. Try again in a moment."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The text outlives the dialogs and may still hold what another test put there.
        c.message->clear();
        open(c.path);
        EXPECT_EQ(script(std::string("expect-text ") + c.className + "/description \"" + c.shown + "\"\n" +
                         "tap " + c.className + ".okButtonClicked"),
                  "");
        *c.message = "Later, champ";
        // Opening the notice anew is what picks up the message; the one opened before it has been
        // closed by its OK.
        open(c.path);
        EXPECT_EQ(script(std::string("expect-text ") + c.className + "/description \"Later, champ\"\n" +
                         "tap " + c.className + ".okButtonClicked"),
                  "");
        // Leaves no message behind for whichever test runs next.
        c.message->clear();
    }
}

// The back key over the main menu: a dialog with a cancel takes it as its
// cancel, and a dialog with no such button keeps it, the menu behind stays.
TEST_F(Dialogs, TheBackKeyClosesADialogOrStaysInIt) {
    open("SubMenus/RateUsMenu");
    run(1.0f);
    // The key must stop at the dialog. If the menu behind received it too, the log would say that
    // the game is being left. Cancelling this way records no rating, just like Later.
    EXPECT_EQ(script("key Escape tap\nexpect-no-component RateUsMenuListener\nexpect-pref isRatesUS <missing>\n"
                     "expect-component MainMenuListener\nexpect-no-log \"Leaving the game\""),
              "");
    open("SubMenus/RoundAlertDialoge");
    run(1.0f);
    // With no cancel to press, the dialog swallows the key: it stays open, and the main menu does
    // not treat the key as a wish to leave.
    EXPECT_EQ(script("key Escape tap\nexpect-component RoundAlertDialoge\nexpect-component MainMenuListener\n"
                     "expect-no-log \"Leaving the game\""),
              "");
}

TEST_F(Dialogs, ABadPackageNameOpensNothingAndRecordsNoRating) {
    // The spaces make this unusable as a package name, so no store page can be built from it.
    AdConstants::packageName = "not a package";
    open(GiveStarDialogManager::kTemplate);
    // OK still closes the dialog, but the rating is recorded only if the store page could be
    // opened, so isRatesUS stays missing even with all five stars lit.
    EXPECT_EQ(script("tap starButtonClicked@4\ntap okClicked\nexpect-no-component GiveStarDialogManager\n"
                     "expect-pref isRatesUS <missing>\nexpect-log \"no valid package name\""),
              "");
}

}  // namespace
