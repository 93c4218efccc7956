// The versus menu's opponent and opponent life by mode.
#include <gtest/gtest.h>

#include "menus/VersusMenuListener.h"

namespace {

using fighting::GameMode;

// The opponent is the level modulo 12, with 5 in place of a remainder of 0: 50 gives 2, 24 gives
// 5. The last argument, the ladder's choice, counts only in KnockoutMode.
TEST(VersusMenuTable, CareerLevelsPickTheirOpponentTwelveAndItsMultiplesFightFive) {
    struct Case { int level, opponent; };
    for (const Case c : {Case{1, 1}, {3, 3}, {11, 11}, {12, 5}, {13, 1}, {24, 5}, {25, 1}, {50, 2}})
        EXPECT_EQ(VersusMenuListener::opponentIndexFor(GameMode::MapMode, c.level, 9), c.opponent) << c.level;
    EXPECT_EQ(VersusMenuListener::opponentIndexFor(GameMode::KnockoutMode, 12, 7), 7);  // the ladder's choice stays
    EXPECT_EQ(VersusMenuListener::opponentIndexFor(GameMode::VersusMode, 12, 7), 1);
    EXPECT_EQ(VersusMenuListener::opponentIndexFor(GameMode::MultiEnemyMode, 12, 7), 1);
}

// The career values fit 1000 + 120 per level: level 10 gives 2200. The ladder's fit 1300 + 300 per
// step: 2 gives 1900, whatever the level. Other modes return no value, so no life is set from
// here.
TEST(VersusMenuTable, OpponentLifeGrowsWithTheLevelOrTheLadderElseStays) {
    EXPECT_EQ(VersusMenuListener::opponentLifeFor(GameMode::MapMode, 10, 5), 2200.0f);
    EXPECT_EQ(VersusMenuListener::opponentLifeFor(GameMode::MapMode, 1, 5), 1120.0f);
    EXPECT_EQ(VersusMenuListener::opponentLifeFor(GameMode::KnockoutMode, 10, 2), 1900.0f);
    EXPECT_EQ(VersusMenuListener::opponentLifeFor(GameMode::KnockoutMode, 10, 0), 1300.0f);
    EXPECT_FALSE(VersusMenuListener::opponentLifeFor(GameMode::VersusMode, 10, 2).has_value());
}

}  // namespace
