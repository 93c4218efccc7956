/*
 * Checks how star counts are kept in the preferences: how keys are spelled, when a level is open,
 * what a win writes and how unusable values read. The tests plant counts through the store or
 * directly under a key, then compare the store's answers with what the preferences and the log
 * hold. The player number is static and ends every key, so the fixture sets it before each test
 * and the literal keys end in 14. Which keys were already logged also outlives a store, so the
 * test that counts log lines first calls forgetReported.
 */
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
    // The number is static, so without this reset later tests in the same process would inherit
    // it.
    ~LevelProgressTest() override { LevelProgress::playerNumber = 0; }
    // Declaration order matters: prefs is built from log and store from prefs, and they are
    // destroyed in reverse.
    engine::Log log;
    engine::Prefs prefs;
    LevelProgress store;
};

TEST_F(LevelProgressTest, KeysFillTheLevelAsThreeDigitsAndAppendThePlayer) {
    EXPECT_EQ(store.key(7), "Level.007.StarsCount14");
    EXPECT_EQ(store.key(50), "Level.050.StarsCount14");
    // Three digits is a minimum width, so 1234 is written whole.
    EXPECT_EQ(store.key(1234), "Level.1234.StarsCount14");
    // The suffix is read at each call, so the same store switches player at once.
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
    // The loop must climb, because a level that is still locked refuses the win; winning 50 then
    // opens 51.
    for (int level = 2; level <= 50; ++level) store.completeLevel(level, 1);
    EXPECT_EQ(store.highestOpenLevel(), 51);
    // Another fighter's map is its own.
    LevelProgress::playerNumber = 15;
    EXPECT_EQ(store.highestOpenLevel(), 1);
}

TEST_F(LevelProgressTest, CompletingOnlyRaisesStarsAndLeavesLockedLevelsAlone) {
    struct Case {
        // With -1 levels 1 and 2 get no stars either, which is what locks level 3; with 0 they are
        // won and level 3 has no key.
        int stored;  // stars of level 3 before (-1: level 3 is locked)
        int given;
        // The expected return value: true for an open level even when the count does not rise, as
        // with 3 stored and 1 given.
        bool stores;
        int after;
    };
    // Given counts are brought into 1 to 3 for an open level: 7 ends as 3, and 0 as 1.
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
    // Level 2's own win does not keep it open; the lock depends on the level before.
    EXPECT_TRUE(store.isLocked(2));
}

// A damaged or edited save: every read is a sound star count, nothing throws,
// and each damaged key is logged once however often it is read.
TEST_F(LevelProgressTest, DamagedStoredStarsReadSafelyAndAreLoggedOnce) {
    LevelProgress::forgetReported();
    struct Case {
        const char* what;
        void (*store)(engine::Prefs&);
        int reads;
        const char* logLine;  // nullptr: nothing to report
    };
    // In the forged row the stored text has a real line break, while the expected text has a
    // backslash and an n, so the value must be escaped in the log.
    const Case cases[] = {
        {"seven stars", [](engine::Prefs& p) { p.setInt("Level.004.StarsCount14", 7); }, 3,
         "Level.004.StarsCount14 holds 7 stars; level 4 counts 3"},
        {"a negative count", [](engine::Prefs& p) { p.setInt("Level.004.StarsCount14", -2); }, 0,
         "Level.004.StarsCount14 holds -2 stars; level 4 counts 0"},
        {"letters", [](engine::Prefs& p) { p.setString("Level.004.StarsCount14", "three"); }, 0,
         "holds \"three\", not a star count"},
        {"a forged line", [](engine::Prefs& p) { p.setString("Level.004.StarsCount14", "3\nLevel 5 won"); }, 0,
         "holds \"3\\nLevel 5 won\""},
        {"a fraction", [](engine::Prefs& p) { p.setFloat("Level.004.StarsCount14", 2.5f); }, 0, "not a star count"},
        {"the largest number", [](engine::Prefs& p) { p.setInt("Level.004.StarsCount14", 2147483647); }, 3,
         "holds 2147483647 stars"},
        {"a sound count", [](engine::Prefs& p) { p.setInt("Level.004.StarsCount14", 2); }, 2, nullptr},
    };
    for (const Case& c : cases) {
        prefs.deleteAll();
        // Every row damages the same key, so without this only the first bad row would be logged.
        LevelProgress::forgetReported();
        // The log keeps growing across rows; counting from here leaves out earlier reports.
        const std::size_t before = log.lines().size();
        c.store(prefs);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(store.stars(4), c.reads) << c.what;
        // A count that reads as 0 keeps the next level locked; any other opens it.
        EXPECT_EQ(store.isLocked(5), c.reads == 0) << c.what;
        int reports = 0;
        for (std::size_t i = before; i < log.lines().size(); ++i)
            if (log.lines()[i].text.find("Level.004.StarsCount14") != std::string::npos) {
                ++reports;
                if (c.logLine) {
                    EXPECT_NE(log.lines()[i].text.find(c.logLine), std::string::npos) << log.lines()[i].text;
                }
            }
        EXPECT_EQ(reports, c.logLine ? 1 : 0) << c.what;
    }
    // A win over a damaged count stores a sound one.
    prefs.deleteAll();
    // Levels 1 to 3 must be won first, or level 4 would be locked and refuse the win.
    store.setStars(1, 3);
    store.setStars(2, 3);
    store.setStars(3, 3);
    prefs.setString("Level.004.StarsCount14", "lots");
    ASSERT_TRUE(store.completeLevel(4, 2));
    EXPECT_EQ(prefs.getInt("Level.004.StarsCount14"), 2);
    EXPECT_EQ(store.highestOpenLevel(), 5);
}

TEST_F(LevelProgressTest, NegativeLevelsHaveNoStarsAndCannotBeCompleted) {
    LevelProgress::forgetReported();
    prefs.setInt(store.key(-3), 3);  // a key a damaged save might hold
    EXPECT_EQ(store.stars(-3), 0);
    // Not locked does not mean playable: the next line is refused all the same.
    EXPECT_FALSE(store.isLocked(-3));
    EXPECT_FALSE(store.completeLevel(-3, 3));
    EXPECT_FALSE(store.completeLevel(0, 3));
    EXPECT_EQ(prefs.getInt(store.key(-3)), 3);  // left as it was
    EXPECT_FALSE(prefs.hasKey(store.key(0)));
    EXPECT_EQ(store.highestOpenLevel(), 1);
}

}  // namespace
