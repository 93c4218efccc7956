#include "platform/levelmap/LevelProgress.h"

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

namespace {

using levelmap::LevelProgress;

class LevelProgressTest : public ::testing::Test {
protected:
    LevelProgressTest() : prefs(log), store(prefs, "Level.{0:000}.StarsCount") {
        prefs.openInMemory();
        LevelProgress::playerNumber = 14;
    }
    ~LevelProgressTest() override { LevelProgress::playerNumber = 0; }
    engine::Log log;
    engine::Prefs prefs;
    LevelProgress store;
};

TEST_F(LevelProgressTest, KeysFillTheLevelAsThreeDigitsAndAppendThePlayer) {
    EXPECT_EQ(store.key(7), "Level.007.StarsCount14");
    EXPECT_EQ(store.key(50), "Level.050.StarsCount14");
    EXPECT_EQ(store.key(1234), "Level.1234.StarsCount14");
    LevelProgress::playerNumber = 20;
    EXPECT_EQ(store.key(3), "Level.003.StarsCount20");
}

TEST_F(LevelProgressTest, LevelsOpenOneAfterAnotherAsTheyAreWon) {
    EXPECT_EQ(store.highestOpenLevel(), 1);
    EXPECT_FALSE(store.isLocked(0));
    EXPECT_FALSE(store.isLocked(1));
    EXPECT_TRUE(store.isLocked(2));
    ASSERT_TRUE(store.completeLevel(1, 3));
    EXPECT_FALSE(store.isLocked(2));
    EXPECT_EQ(store.highestOpenLevel(), 2);
    for (int level = 2; level <= 50; ++level) store.completeLevel(level, 1);
    EXPECT_EQ(store.highestOpenLevel(), 51);
    // Another fighter's map is its own.
    LevelProgress::playerNumber = 15;
    EXPECT_EQ(store.highestOpenLevel(), 1);
}

TEST_F(LevelProgressTest, CompletingOnlyRaisesStarsAndLeavesLockedLevelsAlone) {
    struct Case {
        int stored;  // stars of level 3 before (-1: level 3 is locked)
        int given;
        bool stores;
        int after;
    };
    const Case cases[] = {
        {0, 3, true, 3}, {0, 1, true, 1}, {3, 1, true, 3}, {1, 2, true, 2},
        {2, 2, true, 2}, {0, 7, true, 3}, {0, 0, true, 1}, {-1, 3, false, 0},
    };
    for (const Case& c : cases) {
        prefs.deleteAll();
        if (c.stored >= 0) {
            store.setStars(1, 3);
            store.setStars(2, 3);
            if (c.stored > 0) store.setStars(3, c.stored);
        }
        EXPECT_EQ(store.completeLevel(3, c.given), c.stores) << c.stored << " then " << c.given;
        EXPECT_EQ(store.stars(3), c.after) << c.stored << " then " << c.given;
    }
}

TEST_F(LevelProgressTest, DeletingALevelsStarsLocksTheNextAgain) {
    store.setStars(1, 2);
    store.completeLevel(2, 3);
    EXPECT_EQ(prefs.getInt("Level.002.StarsCount14"), 3);
    store.deleteStars(1);
    EXPECT_FALSE(prefs.hasKey("Level.001.StarsCount14"));
    EXPECT_TRUE(store.isLocked(2));
}

}  // namespace
