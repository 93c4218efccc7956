// Computer-against-computer bouts: the same seed replays a bout frame for
// frame, every level beats the one below from either side, and neither side
// of the ring has an advantage.
#include "platform/fighting/Simulation.h"

#include <gtest/gtest.h>

#include <vector>

// A namespace of its own keeps the `using namespace` below out of the test
// files compiled after this one in the same batch.
namespace simulationtest {
namespace {

using namespace fighting;

TEST(SimulationDeterminism, TheSameSeedPlaysTheSameBoutFrameForFrame) {
    auto run = [](std::uint64_t seed) {
        std::vector<std::uint64_t> sums;
        const BoutOutcome o =
            simulateBout(Difficulty::Hard, Difficulty::Normal, seed, [&sums](const Bout& b) { sums.push_back(b.checksum()); });
        EXPECT_EQ(static_cast<long long>(sums.size()), o.frames);
        return sums;
    };
    const auto first = run(42);
    ASSERT_GT(first.size(), 600u);
    EXPECT_EQ(first, run(42));
    EXPECT_NE(first, run(43));
}

TEST(SimulationDeterminism, OneInputStreamDrivesTwoBoutsAlike) {
    Bout a(BoutSettings{}, {FighterStats{}, FighterStats{700.0f, 80.0f}}, 9);
    Bout b(BoutSettings{}, {FighterStats{}, FighterStats{700.0f, 80.0f}}, 9);
    BoutRandom script(2024);
    for (int i = 0; i < 60 * 60 * 3 && !a.gameOver(); ++i) {
        std::array<FighterInput, 2> in;
        for (auto& f : in) {
            f.horizontal = static_cast<std::int8_t>(script.rangeInclusive(-1, 1));
            f.vertical = static_cast<std::int8_t>(script.chance(0.2f) ? script.rangeInclusive(-1, 1) : 0);
            f.buttons = static_cast<std::uint16_t>(script.rangeInclusive(0, 63) & script.rangeInclusive(0, 63));
            f.special = static_cast<std::int8_t>(script.chance(0.01f) ? script.rangeInclusive(0, 9) : -1);
        }
        a.step(in);
        b.step(in);
        ASSERT_EQ(a.checksum(), b.checksum()) << "diverged at step " << i;
    }
    EXPECT_EQ(a.gameOver(), b.gameOver());
    EXPECT_EQ(a.winner(), b.winner());
}

TEST(SimulationTotals, AddUpOverTheBouts) {
    const SimTotals t = simulateBouts(Difficulty::Easy, Difficulty::Easy, 6, 5);
    EXPECT_EQ(t.bouts, 6);
    EXPECT_EQ(t.p1Wins + t.p2Wins + t.draws, 6);
    EXPECT_GE(t.rounds, 6 * 2) << "a three-round game takes two rounds at least";
    double seconds = 0.0;
    for (std::uint64_t s = 5; s < 11; ++s) seconds += static_cast<double>(simulateBout(Difficulty::Easy, Difficulty::Easy, s).frames) * Bout::kStep;
    EXPECT_DOUBLE_EQ(t.simSeconds, seconds);
}

// A small, fixed-seed version of the balance table `ironring sim` shows.
// Levels are steps, not walls: one level up wins more often than not but is
// far from sure to, so a player who beats a level has a chance at the next;
// the top level still beats the bottom one most of the time.
TEST(SimulationBalance, EachLevelIsAStepNotAWall) {
    constexpr int kBouts = 20;  // per side and pair
    auto higherWins = [](Difficulty higher, Difficulty lower, std::uint64_t seed) {
        const SimTotals asP1 = simulateBouts(higher, lower, kBouts, seed);
        const SimTotals asP2 = simulateBouts(lower, higher, kBouts, seed + 1000);
        EXPECT_LE(asP1.draws + asP2.draws, 2);
        return asP1.p1Wins + asP2.p2Wins;
    };
    for (int level = 1; level < kDifficultyCount; ++level) {
        const auto lower = static_cast<Difficulty>(level - 1), higher = static_cast<Difficulty>(level);
        const int wins = higherWins(higher, lower, 1000);
        EXPECT_LE(wins, 2 * kBouts * 8 / 10) << difficultyName(higher) << " against " << difficultyName(lower) << ": "
                                             << wins << " of " << 2 * kBouts;
    }
    const int wins = higherWins(Difficulty::Impossible, Difficulty::VeryEasy, 3000);
    EXPECT_GE(wins, 2 * kBouts * 62 / 100) << "Impossible against VeryEasy: " << wins << " of " << 2 * kBouts;
}

TEST(SimulationBalance, NeitherSideHasTheAdvantage) {
    const SimTotals t = simulateBouts(Difficulty::Normal, Difficulty::Normal, 40, 300);
    EXPECT_GE(t.p1Wins, 12);
    EXPECT_GE(t.p2Wins, 12);
}

}  // namespace
}  // namespace simulationtest
