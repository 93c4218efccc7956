// The career map: which levels a fighter has open, the pointer, the
// difficulty table, the analytics gates, the belts, the boxes, and stored
// progress that is out of range.
#include "../menus/RewardScreenFixture.h"

#include "menus/CardsUnlockMenuListner.h"
#include "modes/BridgeMapListener.h"
#include "modes/CareerProgress.h"
#include "platform/engine/Analytics.h"
#include "platform/engine/Log.h"
#include "platform/fighting/Framework.h"
#include "platform/levelmap/LevelMap.h"
#include "state/GameConstants.h"

namespace {

using fighting::Difficulty;

// Progress is planted as saved preferences and then read back through the opened map, through the
// store and through scripted checks. The tests use fighter 14 unless they switch, so a star
// planted with another number stays invisible to them.
class CareerMap : public RewardScreenTest {
protected:
    void SetUp() override {
        RewardScreenTest::SetUp();
        world().destroy(world().findWithTag("MainMenu"));
        // The frame after the destroy lets the menu go before a test opens the map. closeMap
        // follows the same order.
        run(1.0f / 60);
    }
    void stars(int fighter, int level, int count) {
        // Writes the preference directly, past the rules that complete applies, so a test can
        // plant values such as 7 or -2.
        engine_.prefs().setInt(key(fighter, level), count);
    }
    static std::string key(int fighter, int level) {
        char buf[64];
        // The level comes first, padded to three digits, and the fighter last, unpadded: level 1
        // of fighter 14 is "Level.001.StarsCount14". The text must match the key the store reads,
        // or planted stars have no effect.
        std::snprintf(buf, sizeof buf, "Level.%03d.StarsCount%d", level, fighter);
        return buf;
    }
    BridgeMapListener* openMap() {
        open("Menus/MapMenu");
        // Share is null when the map did not come up, so callers assert on the result before using
        // it.
        return BridgeMapListener::Share.get();
    }
    void closeMap() {
        // Destroys the root, not just the listener's own object, so the whole screen goes. Calling
        // it with no map open is fine; it then just runs a frame.
        if (auto* m = BridgeMapListener::Share.get()) world().destroy(m->gameObject().root());
        run(1.0f / 60);
    }
    int eventsNamed(const std::string& name, const std::string& entry, long long value) {
        int n = 0;
        for (const auto& e : engine_.analytics().events()) {
            if (e.name != name) continue;
            auto it = e.values.find(entry);
            // Values are compared as text, so the type an event stored its number in does not
            // matter. An event without the entry is not counted.
            if (it != e.values.end() && engine::analyticsValueText(it->second) == std::to_string(value)) ++n;
        }
        return n;
    }
    bool logged(const std::string& part) {
        // Searches the lines the log holds from the whole test, so a check that something was not
        // logged has to come before the step that logs it.
        for (const auto& line : engine_.log().lines())
            if (line.text.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(CareerMap, AFighterWithNoStarsHasLevelsZeroAndOneOpenAndThePointerOnLevelTwo) {
    ASSERT_NE(openMap(), nullptr);
    EXPECT_FALSE(BridgeMapListener::IsLevelLocked(0));
    EXPECT_FALSE(BridgeMapListener::IsLevelLocked(1));
    EXPECT_TRUE(BridgeMapListener::IsLevelLocked(2));
    // The current level is the highest open one, and the pointer names the level after it: with no
    // stars that is 1 and Level2.
    EXPECT_EQ(BridgeMapListener::currentLevelNumber, 1);
    EXPECT_EQ(script("expect-field PointNextLevel.Share.NextLockLevel Level2\n"
                     "expect-field BridgeMapListener.playerNumber 14\n"
                     "expect-field LevelMap.characterLevel 1\n"),
              "");
}

TEST_F(CareerMap, EachFighterSeesOnlyItsOwnStars) {
    stars(14, 1, 3);
    ASSERT_NE(openMap(), nullptr);
    EXPECT_EQ(BridgeMapListener::currentLevelNumber, 2);
    EXPECT_EQ(script("expect-field PointNextLevel.Share.NextLockLevel Level3\nexpect-field LevelMap.characterLevel 2"), "");
    closeMap();

    // Fighter 14's stars stay stored under its own key. Reopening the map has to work the current
    // level out again, so the static falls from 2 back to 1 for fighter 15.
    GameConstants::saveCurrentPlayer(15);
    ASSERT_NE(openMap(), nullptr);
    EXPECT_EQ(BridgeMapListener::currentLevelNumber, 1);
    EXPECT_TRUE(BridgeMapListener::IsLevelLocked(2));
    EXPECT_EQ(script("expect-field BridgeMapListener.playerNumber 15\nexpect-field PointNextLevel.Share.NextLockLevel Level2"), "");
}

TEST_F(CareerMap, CompletingOnlyRaisesStarsAndLeavesALockedLevelAlone) {
    auto& store = BridgeMapListener::progress(engine_);
    // No map is opened here, so the store is pointed at the current fighter by hand before
    // anything is completed. The keys checked below expect that to be 14.
    CareerProgress::followCurrentFighter();
    store.complete(1, 3);
    store.complete(1, 1);  // a replay won in round 3
    EXPECT_EQ(engine_.prefs().getInt(key(14, 1)), 3);
    // Level 2 is open because level 1 now has stars, so both wins count, and the later 3 replaces
    // the 2.
    store.complete(2, 2);
    store.complete(2, 3);
    EXPECT_EQ(engine_.prefs().getInt(key(14, 2)), 3);
    store.complete(5, 3);  // level 4 has no star: 5 is locked
    // Checks for the key itself and not for a zero: completing a locked level must write nothing
    // at all.
    EXPECT_FALSE(engine_.prefs().hasKey(key(14, 5)));
}

TEST_F(CareerMap, AllFiftyWonOpensFiftyOneAndThePointerStays) {
    // Two stars are as good as three for opening the next level. Fifty wins therefore give 51, one
    // past the last level that was won.
    for (int level = 1; level <= 50; ++level) stars(14, level, 2);
    ASSERT_NE(openMap(), nullptr);
    EXPECT_EQ(BridgeMapListener::currentLevelNumber, 51);
    // Nothing left to point at: the pointer has not found a marker.
    EXPECT_EQ(script("expect-field PointNextLevel.Share.NextLockLevel none"), "");
}

TEST(CareerDifficulty, TheTableByLevelWithLevelTwentyStillNormal) {
    // Both sides of each change are listed: 4 and 5, 10 and 11, 20 and 21, 30 and 31, 45 and 46.
    // Level 51 is included because it is the current level once all fifty are won.
    const struct { int level; Difficulty d; } table[] = {
        {1, Difficulty::VeryEasy},  {4, Difficulty::VeryEasy},  {5, Difficulty::Easy},       {10, Difficulty::Easy},
        {11, Difficulty::Normal},   {19, Difficulty::Normal},   {20, Difficulty::Normal},    {21, Difficulty::Hard},
        {30, Difficulty::Hard},     {31, Difficulty::VeryHard}, {45, Difficulty::VeryHard},  {46, Difficulty::Impossible},
        {50, Difficulty::Impossible}, {51, Difficulty::Impossible},
    };
    for (const auto& row : table) {
        // Starting from Hard exposes a call that returns true without writing: every row except
        // those for 21 and 30 would then fail.
        Difficulty d = Difficulty::Hard;
        ASSERT_TRUE(BridgeMapListener::difficultyForLevel(row.level, d)) << row.level;
        EXPECT_EQ(d, row.d) << row.level;
    }
    // Levels below 1 have no difficulty. The call must return false and leave the caller's value
    // as it was, which is why Hard is checked again.
    for (int level : {0, -4}) {
        Difficulty d = Difficulty::Hard;
        EXPECT_FALSE(BridgeMapListener::difficultyForLevel(level, d)) << level;
        EXPECT_EQ(d, Difficulty::Hard);
    }
}

TEST_F(CareerMap, ReachingALevelFixesItsNumberAndDifficultyAndOpensTheCards) {
    // Twenty-four wins open level 25, so 23 is an earlier level being played again. Its difficulty
    // follows from the level reached, 23 in the band 21 to 30, and not from the highest open
    // level.
    for (int level = 1; level <= 24; ++level) stars(14, level, 3);
    auto* map = openMap();
    ASSERT_NE(map, nullptr);
    map->OnLevelReached(23);
    run(1.0f / 60);
    EXPECT_EQ(GameConstants::MapLevelNo, 23);
    EXPECT_EQ(engine_.service<fighting::Framework>().config.difficulty, Difficulty::Hard);
    EXPECT_EQ(script("expect-field MenuManager.state UNLOCK_CARD_MENU\nexpect-component CardsUnlockMenuListner\n"
                     "expect-no-component BridgeMapListener"),
              "");
}

TEST_F(CareerMap, LevelFortyOneSendsLevelHighOnceThenLevelOnceThenNothing) {
    // Level 41 has to be open to be reached, and 45 wins leave it well below the current level of
    // 46.
    for (int level = 1; level <= 45; ++level) stars(14, level, 3);
    // The same level is reached three times, so the counts of one below show that repeat visits do
    // not send an event again.
    for (int visit = 0; visit < 3; ++visit) {
        auto* map = openMap();
        ASSERT_NE(map, nullptr);
        map->OnLevelReached(41);
        run(1.0f / 60);
        // Reaching a level opens the cards menu, which is removed here so that the next visit
        // starts from the map alone.
        if (auto* cards = CardsUnlockMenuListner::Share.get()) world().destroy(cards->gameObject().root());
        closeMap();
    }
    EXPECT_EQ(eventsNamed("LevelNumber", "levelHigh", 41), 1);
    EXPECT_EQ(eventsNamed("LevelNumber", "level", 41), 1);
    // Both maximums follow the level actually reached, 41, and not the 45 levels won or the 46
    // open.
    EXPECT_EQ(GameConstants::MaximumLevelPlayed, 41);
    EXPECT_EQ(GameConstants::initialMaximumLevelPlayed, 41);
}

TEST_F(CareerMap, BeltButtonsNeedTheirLevels) {
    // Each row gives a button, the number of open levels and the expected texture, with 0 for no
    // belt. Pairs such as Green with 3 and 4 or Black with 19 and 20 sit on either side of a
    // threshold. Texture numbers do not follow belt order: Blue is 3 and Black is 2. Purple names
    // no belt, so even 50 levels give nothing.
    const struct { const char* button; int open; int texture; } cases[] = {
        {"White", 1, 1}, {"Green", 3, 0}, {"Green", 4, 4},  {"Blue", 7, 0},  {"Blue", 8, 3},
        {"Orange", 12, 5}, {"Red", 15, 0}, {"Red", 16, 6}, {"Black", 19, 0}, {"Black", 20, 2}, {"Purple", 50, 0},
    };
    for (const auto& c : cases) {
        std::int32_t texture = 0;
        const bool given = BridgeMapListener::beltForButton(c.button, c.open, texture);
        // A refused belt counts as 0 whatever the call left in texture, so one comparison covers
        // both the answer and the number.
        EXPECT_EQ(given ? texture : 0, c.texture) << c.button << " with " << c.open;
    }
}

TEST_F(CareerMap, TheBlackBeltButtonWithNineteenOpenDoesNothingWithTwentyShowsTexture2) {
    // Eighteen wins open level 19, one short of the 20 that Black needs.
    for (int level = 1; level <= 18; ++level) stars(14, level, 3);
    ASSERT_NE(openMap(), nullptr);
    EXPECT_EQ(BridgeMapListener::currentLevelNumber, 19);
    EXPECT_EQ(script("tap changeBelt@Black\nexpect-field BridgeMapListener.Share.number 1\n"
                     "expect-field BridgeMapListener.Share.playerBelt Textures/Belt/Belt01"),
              "");
    // The star is stored while the map is still open, and the next tap must already see 20 open
    // levels. A count taken when the map opened would still refuse the belt.
    stars(14, 19, 1);
    EXPECT_EQ(script("tap changeBelt@Black\nexpect-field BridgeMapListener.Share.number 2\n"
                     "expect-field BridgeMapListener.Share.playerBelt Textures/Belt/Belt02\n"
                     "tap changeBelt@Red\nexpect-field BridgeMapListener.Share.number 6"),
              "");
}

TEST_F(CareerMap, AnOpenedBoxIsGoneAndOpeningOneStoresItsFlag) {
    GameConstants::unlockItem("Box_2");
    ASSERT_NE(openMap(), nullptr);
    // Ten boxes are placed in all. Box_2 was opened beforehand, which leaves 9, and opening box 3
    // stores 1 under Box_3 and leaves 8.
    EXPECT_EQ(script("expect-field LevelSpriteEditor.count 9\nexpect-no-component MagicBoxHandler\n"
                     "tap unlockMagicBox@3\nexpect-pref Box_3 1\nexpect-field LevelSpriteEditor.count 8"),
              "");
}

TEST_F(CareerMap, StoredProgressOutOfRangeIsReadSafelyAndLogged) {
    stars(14, 1, 7);   // more than three stars
    stars(14, 2, -2);  // a negative count: not won
    engine_.prefs().setString(key(14, 3), "three");
    engine_.prefs().setString("Box_1", "open");
    engine_.prefs().setInt("Box_4", 9);
    ASSERT_NE(openMap(), nullptr);
    auto& store = BridgeMapListener::progress(engine_);
    // Counts are brought into the range 0 to 3: 7 reads as 3, -2 as 0, and text where a number
    // belongs as 0.
    EXPECT_EQ(store.stars(1), 3);
    EXPECT_EQ(store.stars(2), 0);
    EXPECT_EQ(store.stars(3), 0);
    // Level 3 is locked because level 2 reads as 0 stars, whatever its own entry holds. Level 2 is
    // open because the 7 on level 1 still counts as a win.
    EXPECT_TRUE(store.isLocked(3));
    EXPECT_EQ(BridgeMapListener::currentLevelNumber, 2);
    // The log names the key and the stored value, not the corrected one, so the damage can be
    // traced.
    EXPECT_TRUE(logged("Level.001.StarsCount14 holds 7 stars"));
    EXPECT_TRUE(logged("Level.002.StarsCount14 holds -2 stars"));
    EXPECT_TRUE(logged("Box_1 holds open"));
    EXPECT_TRUE(logged("Box_4 holds 9"));
    // Both damaged boxes stay on the map, closed.
    EXPECT_EQ(script("expect-field LevelSpriteEditor.count 10"), "");
    // A win on level 2 stores a sound count over the damaged one.
    store.complete(2, 2);
    EXPECT_EQ(engine_.prefs().getInt(key(14, 2)), 2);
    // Text that is not a number becomes 0, while numbers are kept without a range check, even -3
    // or 12 with ten boxes on the map.
    EXPECT_EQ(LevelSpriteEditor::flagKey("abc"), "Box_0");
    EXPECT_EQ(LevelSpriteEditor::flagKey("-3"), "Box_-3");
    EXPECT_EQ(LevelSpriteEditor::flagKey("12"), "Box_12");
    // Levels below 1 count as open, as level 0 does for a new fighter.
    EXPECT_FALSE(BridgeMapListener::IsLevelLocked(-5));
}

TEST_F(CareerMap, TeleportOntoTheFirstLockedLevelOffersToUnlockIt) {
    // One win opens level 2, so the first locked level is 3.
    stars(14, 1, 3);
    auto* map = openMap();
    ASSERT_NE(map, nullptr);
    auto* kit = map->map.get();
    ASSERT_NE(kit, nullptr);
    // teleportTo returns true when the map handles the move itself, even for the locked level 5,
    // and false when the offer takes over.
    EXPECT_TRUE(kit->teleportTo(2));  // open: the character simply goes
    run(1.0f / 60);
    EXPECT_EQ(script("expect-field LevelMap.characterLevel 2"), "");
    EXPECT_TRUE(kit->teleportTo(5));  // not the next level: no offer, the map just moves
    run(1.0f / 60);
    EXPECT_NE(BridgeMapListener::Share.get(), nullptr);
    EXPECT_FALSE(logged("teleport to locked level"));
    EXPECT_FALSE(kit->teleportTo(3));  // the first locked level: the offer replaces the map
    run(1.0f / 60);
    EXPECT_TRUE(logged("teleport to locked level 3"));
    EXPECT_EQ(script("expect-component WatchAddAlertDialog\nexpect-no-component BridgeMapListener"), "");
}

TEST_F(CareerMap, TheHeaderBackLeavesTheMapForTheMainMenu) {
    ASSERT_NE(openMap(), nullptr);
    EXPECT_EQ(script("expect-active HeaderMenuListener/back\ntap HeaderMenuListener.BackButton\n"
                     "expect-no-component BridgeMapListener\nexpect-component MainMenuListener\n"
                     "expect-field MenuManager.state MAIN_MENU"),
              "");
}

}  // namespace

namespace {

TEST_F(CareerMap, APickWaitsForConfirmationAndRemembersTheLevel) {
    stars(14, 1, 3);
    stars(14, 2, 3);
    auto* map = openMap();
    ASSERT_NE(map, nullptr);
    // The picks below mean something only while confirmation is on, so the test stops here if it
    // is not.
    ASSERT_TRUE(map->map->confirmationEnabled);
    map->map->pick(2);
    run(1.0f / 60);
    EXPECT_EQ(map->SelectedLevelNumber, 2);
    EXPECT_EQ(GameConstants::MapLevelNo, 0);  // only chosen, not reached
    map->map->pick(3);
    run(1.0f / 60);
    EXPECT_EQ(map->SelectedLevelNumber, 3);
    map->map->pick(4);  // locked: nothing
    run(1.0f / 60);
    // A refused pick keeps the earlier choice of 3 and does not clear it.
    EXPECT_EQ(map->SelectedLevelNumber, 3);
}

}  // namespace
