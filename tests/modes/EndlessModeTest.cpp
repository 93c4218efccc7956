// The endless run's order of opponents, from the first bout on.
#include <gtest/gtest.h>

#include <vector>

#include "modes/EndlessMode.h"

namespace {

std::vector<int> run(int fighter, int bouts) {
    std::vector<int> seen{EndlessMode::firstOpponent(fighter)};
    while (static_cast<int>(seen.size()) < bouts) seen.push_back(EndlessMode::nextOpponent(seen.back(), fighter));
    return seen;
}

TEST(EndlessMode, OpponentsComeInTurnAndStepOverTheFightersNumber) {
    struct Case {
        int fighter;
        std::vector<int> opponents;
    };
    const Case cases[] = {
        // Opponent 1 is never met: the first bout and every wrap start at 2.
        {14, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 2, 3}},
        {20, {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 1, 2}},
        // Stepping over 13 would leave the opponents: the run starts over instead.
        {26, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2}},
        // A fighter whose number matches no opponent meets all thirteen.
        {33, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.fighter, static_cast<int>(c.opponents.size())), c.opponents) << c.fighter;
}

TEST(EndlessMode, AValueThatIsNoOpponentStartsTheRunOver) {
    for (int stale : {-5, 14, 40}) {
        EXPECT_EQ(EndlessMode::nextOpponent(stale, 14), 2) << stale;
        EXPECT_EQ(EndlessMode::nextOpponent(stale, 20), 1) << stale;
    }
    EXPECT_EQ(EndlessMode::nextOpponent(0, 14), 2);  // before the first bout
}

}  // namespace
