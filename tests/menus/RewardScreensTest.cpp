// The screens after a won career level (the card alert under the fighter
// unlock) and the map's mystery box.
#include "RewardScreenFixture.h"

#include "menus/CardAlert.h"
#include "menus/MagicMenu.h"
#include "menus/UnlockCharacterReward.h"
#include "modes/CareerProgress.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Widgets.h"
#include "state/GameConstants.h"

namespace {

using Rewards = RewardScreenTest;

// Below level 9 the picture number is the combos plus one: 3 combos at level 5 show Cards/4. From
// level 9 on the level decides: 9 combos at level 12 show Cards/7, not Cards/10. Every case opens
// the alert afresh and closes it again, so findComponent can't return the previous one.
TEST_F(Rewards, TheCardAlertShowsTheCardWonAndLevelsNineOnNameTheirOwn) {
    struct Case {
        int combos, level;
        const char* picture;
    };
    const Case cases[] = {
        {1, 1, "Cards/2"}, {2, 3, "Cards/3"}, {3, 5, "Cards/4"}, {4, 7, "Cards/5"},
        {1, 9, "Cards/6"},  // whatever the combos say
        {9, 12, "Cards/7"}, {2, 15, "Cards/8"}, {1, 18, "Cards/9"}, {3, 21, "Cards/10"},
        {10, 2, "Cards/10"},  // one past the last card shows the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // Both inputs must be in place before the alert opens, because it has chosen its card by
        // the end of the first frame.
        GameConstants::unlockCombo = c.combos;
        CareerProgress::setCurrentLevelNumber(c.level);
        open("SubMenus/CardAlert");
        auto* alert = world().findComponent<CardsAlert>();
        ASSERT_NE(alert, nullptr);
        auto* face = alert->Card->getComponent<ui::Image>();
        EXPECT_EQ(face->sprite, engine_.resources().load<render::Texture>(c.picture));
        // Two missing textures could compare equal above, so the picture must also exist.
        EXPECT_NE(face->sprite, nullptr);
        // Value follows the combos alone. It isn't capped like the picture, so 10 combos give 11
        // with Cards/10, and level 9 with one combo gives 2 with Cards/6.
        EXPECT_EQ(alert->Value, c.combos + 1);
        // open has stepped a single frame, so the chest is still shut and the card hasn't begun to
        // grow.
        EXPECT_EQ(alert->Card->transform().localScale, glm::vec3(CardsAlert::kCardStartScale));
        // script returns an empty string on success and the driver's error text otherwise, so
        // comparing with "" prints the reason when a line fails. The tap must also clear
        // ShowComboCard.
        EXPECT_EQ(script(std::string("expect-field GameConstants.ShowComboCard true\n"
                                     "expect-field CardsAlert.Card ") + c.picture + "\n"
                                     "tap okButtonClicked\n"
                                     "expect-field GameConstants.ShowComboCard false\n"
                                     "expect-no-component CardsAlert"),
                  "");
    }
}

// Levels go in blocks of five. The place is (level - 1) % 5 + 1, the number left is 5 minus the
// place, and the fighter is (level - 1) / 5 + 2. Level 9 gives place 4, 1 left and fighter 3;
// level 50 gives place 5, 0 left and fighter 11, which is then unlocked. Level 51 starts a block
// that has no picture of its own.
TEST_F(Rewards, EveryFifthLevelUnlocksTheFighterOfItsBlock) {
    struct Case {
        int level, place;
        const char* left;
        const char* picture;  // "template": the template's own stays
        int unlocked;         // the fighter number stored as unlocked, or 0
    };
    const Case cases[] = {
        {1, 1, "4", "CharacterHalfBody/2", 0},
        {5, 5, "0", "CharacterHalfBody/2", 2},
        {6, 1, "4", "CharacterHalfBody/3", 0},
        {9, 4, "1", "CharacterHalfBody/3", 0},
        {10, 5, "0", "CharacterHalfBody/3", 3},
        {46, 1, "4", "CharacterHalfBody/11", 0},
        {50, 5, "0", "CharacterHalfBody/11", 11},
        {51, 1, "4", "template", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Unlocks are stored in the prefs, so one left by an earlier case would fail the loop
        // below.
        engine_.prefs().deleteAll();
        GameConstants::MapLevelNo = c.level;
        open("SubMenus/UnlockCharacterReward");
        EXPECT_EQ(script("expect-field UnlockRewardAfterMatch.Share.TotalAdds " + std::to_string(c.place) + "\n" +
                         "expect-field UnlockRewardAfterMatch.Share.NumberOfAdds " + c.left + "\n" +
                         "expect-text UnlockRewardAfterMatch/NumberOfAdds \"" + c.left + "\"\n" +
                         "expect-field UnlockRewardAfterMatch.Share.CharacterImage " + c.picture),
                  "");
        // Fighter n is stored as item Player(n + 13), so fighter 2 is Player15. Going through all
        // of them shows that nothing else was unlocked; with unlocked at 0, none may be.
        for (int n = 2; n <= 20; ++n)
            EXPECT_EQ(GameConstants::isItemUnlocked("Player" + std::to_string(n + 13)), n == c.unlocked) << "fighter " << n;
        // Closing must clear Share, which the next case fills with its own panel.
        EXPECT_EQ(script("tap Closed\nexpect-field UnlockRewardAfterMatch.Share none"), "");
    }
}

TEST_F(Rewards, ClosingTheUnlockPanelOpensTheChestOfTheCardAlertBeneath) {
    GameConstants::MapLevelNo = 3;
    CareerProgress::setCurrentLevelNumber(3);
    // The alert is opened first so that the panel lies over it, the order this test depends on.
    open("SubMenus/CardAlert");
    open("SubMenus/UnlockCharacterReward");
    // Looks the object up by tag on each call, so it reads the animator as it is at that moment.
    auto state = [&](const char* tag) { return world().findWithTag(tag)->getComponent<animation::Animator>()->currentState(); };
    EXPECT_EQ(state("MystryBox"), "Closed");
    EXPECT_EQ(script("tap Closed"), "");  // the panel lies on top: its button is the one taken
    EXPECT_EQ(state("MystryBox"), "Chest Open");
    EXPECT_EQ(state("ComboCard"), "Card");
    // The card's state changes with the tap, but its growth from the start scale takes time.
    run(1.0f);
    EXPECT_FLOAT_EQ(world().findWithTag("ComboCard")->transform().localScale.x, 1.0f);  // out of the chest, full size

}

// Without the panel over it nothing else would open the chest: the alert
// opens it itself after a moment, and only then; under the panel it waits
// for the panel however long that stays.
TEST_F(Rewards, TheCardAlertOnItsOwnOpensItsChestAfterAMoment) {
    GameConstants::MapLevelNo = 3;
    CareerProgress::setCurrentLevelNumber(3);
    auto state = [&](const char* tag) { return world().findWithTag(tag)->getComponent<animation::Animator>()->currentState(); };

    open("SubMenus/CardAlert");
    // Checks the delay from both sides: shut 0.1 seconds before it ends, open 0.1 after. The frame
    // spent inside open counts too, but at about 0.017 seconds it fits within that margin.
    run(CardsAlert::kOpenAloneAfter - 0.1f);
    EXPECT_EQ(state("MystryBox"), "Closed");
    EXPECT_EQ(state("ComboCard"), "Hidden");
    run(0.2f);
    EXPECT_EQ(state("MystryBox"), "Chest Open");
    EXPECT_EQ(state("ComboCard"), "Card");
    run(1.0f);
    EXPECT_FLOAT_EQ(world().findWithTag("ComboCard")->transform().localScale.x, 1.0f);
    // Closes this alert before the second half, where the tags must lead to the new chest and
    // card.
    EXPECT_EQ(script("tap okButtonClicked\nexpect-no-component CardsAlert"), "");

    // Stacked the way the match end stacks them, the panel keeps it shut.
    open("SubMenus/CardAlert");
    open("SubMenus/UnlockCharacterReward");
    run(3.0f);
    EXPECT_EQ(state("MystryBox"), "Closed");
    EXPECT_EQ(script("tap Closed"), "");
    EXPECT_EQ(state("MystryBox"), "Chest Open");
    run(1.0f);
    EXPECT_EQ(state("MystryBox"), "Chest Open");  // opened once, not started over
    EXPECT_FLOAT_EQ(world().findWithTag("ComboCard")->transform().localScale.x, 1.0f);
}

// Prefs are kept between passes, so each box sees what the earlier ones gave. Five tops come
// first, 06 down to 02, then six shorts, 06 down to 01. The two further boxes have nothing new
// left and repeat Bottom01.
TEST_F(Rewards, MysteryBoxesGiveTheTopsFromTheLastThenTheShortsThenTheFirstShortsForever) {
    const char* order[] = {"Textures/Shirt/Top06",       "Textures/Shirt/Top05",       "Textures/Shirt/Top04",
                           "Textures/Shirt/Top03",       "Textures/Shirt/Top02",       "Textures/Trouser/Bottom06",
                           "Textures/Trouser/Bottom05",  "Textures/Trouser/Bottom04",  "Textures/Trouser/Bottom03",
                           "Textures/Trouser/Bottom02",  "Textures/Trouser/Bottom01",  "Textures/Trouser/Bottom01",
                           "Textures/Trouser/Bottom01"};
    for (const char* prize : order) {
        SCOPED_TRACE(prize);
        const bool top = std::string(prize).find("Shirt") != std::string::npos;
        open("Menus/MagicMenu");
        auto* box = world().findComponent<MagicBoxHandler>();
        ASSERT_NE(box, nullptr);
        // The prize's texture goes on the material of its own kind, and only that garment's object
        // is shown.
        const auto& material = top ? box->shirtMat : box->trouserMat;
        ASSERT_NE(material->mainTexture, nullptr);
        EXPECT_EQ(material->mainTexture, engine_.resources().load<render::Texture>(prize));
        EXPECT_EQ(box->Shirt->activeSelf(), top);
        EXPECT_EQ(box->Trouser->activeSelf(), !top);
        // The prize is stored at once, the box opens after two seconds.
        const int item = prize[std::string(prize).size() - 1] - '1';
        // Items count from 0 but texture names from 1, so Top06 is stored as Shirt5 and Bottom01
        // as Trouser0. The flag is checked before the box opens, so the prize doesn't depend on
        // the player seeing it.
        EXPECT_TRUE(GameConstants::isItemUnlocked((top ? "Shirt" : "Trouser") + std::to_string(item)));
        // Hidden at 1.9 seconds and shown at 2.1, which places the opening between them. The tap
        // then removes the box before the next pass opens another.
        EXPECT_EQ(script("expect-field MagicBoxHandler.child hidden\nwait 1.9\nexpect-field MagicBoxHandler.child hidden\n"
                         "wait 0.2\nexpect-field MagicBoxHandler.child shown\ntap okButtonClicked\n"
                         "expect-no-component MagicBoxHandler"),
                  "");
    }
    EXPECT_FALSE(GameConstants::isItemUnlocked("Shirt0"));  // the first top is never in a box
    // These two are unlocked although the boxes gave nothing but clothes.
    EXPECT_TRUE(GameConstants::isItemUnlocked("Player1"));
    EXPECT_TRUE(GameConstants::isItemUnlocked("Player14"));
}

TEST_F(Rewards, AMysteryBoxReadsStrangeClothingFlagsAsNotWonAndSaysSo) {
    // A flag of letters and a flag of 7 where a 1 belongs: both tops still to win.
    EXPECT_EQ(script("pref Shirt5 string yes\npref Shirt4 int 7"), "");
    open("Menus/MagicMenu");
    // The first box already reports both flags, though it awards only Shirt5. The strange value
    // there is replaced by a plain 1.
    EXPECT_EQ(script("expect-field MagicBoxHandler.shirtIndex 5\n"
                     "expect-field MagicBoxHandler.shirtMat Textures/Shirt/Top06\n"
                     "expect-field MagicBoxHandler.Shirt shown\n"
                     "expect-field MagicBoxHandler.Trouser hidden\n"
                     "expect-log \"stored flag Shirt5 is neither 0 nor 1\"\n"
                     "expect-log \"stored flag Shirt4 is neither 0 nor 1\"\n"
                     "expect-pref Shirt5 1\n"
                     "wait 2.1\ntap okButtonClicked"),
              "");
    // Shirt5 now counts as won, so the search goes on to Shirt4. Its 7 still reads as not won,
    // which makes Top05 the prize, and the flag becomes 1.
    open("Menus/MagicMenu");
    EXPECT_EQ(script("expect-field MagicBoxHandler.shirtMat Textures/Shirt/Top05\nexpect-pref Shirt4 1"), "");
}

}  // namespace
