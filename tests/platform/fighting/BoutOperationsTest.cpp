// What the game calls during a bout: standing a fallen fighter back up,
// resetting one, setting life, scheduling, and players out of range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "BoutFixture.h"

// A namespace of its own keeps the `using namespace` below out of the test
// files compiled after this one in the same batch.
namespace boutoperationstest {
namespace {

using namespace bouttest;

TEST(BoutOperations, StandUpGivesExactlyTheLifeAskedForWhateverTheMaximum) {
    // The 600 asked for below lies under the first maximum and over the second. Unlike setLife,
    // standUp does not clamp, so a fighter with a maximum of 400 really gets up with 600.
    for (float maxLife : {1000.0f, 400.0f}) {
        SCOPED_TRACE(maxLife);
        Arena a({}, {FighterStats{}, FighterStats{maxLife, 100.0f}});
        int decided = 0;
        // Replacing the handler also keeps the default one from queuing a next round, so the bout
        // stays on the decided round until standUp is called.
        a.bout.roundEndHandler = [&](int) { ++decided; };  // the game's own: it offers to fight on
        a.place(-0.5f, 0.5f);
        a.bout.setLife(1, 1.0f);
        a.attack(0, press(FighterInput::Kick2), {}, 30);
        ASSERT_TRUE(a.bout.fighter(1).dead);
        ASSERT_EQ(decided, 1);
        // Puts the winner into its outro, so that the check below has a celebration to see
        // cancelled.
        a.bout.playOutro(0);
        a.bout.standUp(1, 600.0f);
        const auto& f = a.bout.fighter(1);
        EXPECT_EQ(f.life, 600.0f);
        EXPECT_FALSE(f.dead);
        EXPECT_EQ(f.action, Action::Idle);
        EXPECT_EQ(a.bout.fighter(0).action, Action::Idle) << "the winner stops celebrating";
        EXPECT_EQ(a.bout.fighter(0).move, MoveId::None);
        EXPECT_EQ(a.bout.phase(), Bout::Phase::Fight);
        EXPECT_FALSE(a.bout.inputsLocked());
        // The round goes on: the revived fighter can hit back.
        a.place(-0.5f, 0.5f);
        a.attack(1, press(FighterInput::Punch1), {}, 20);
        // The knock-out kick and the revived fighter's jab, in that order.
        ASSERT_EQ(a.hits.size(), 2u);
        EXPECT_EQ(a.hits.back().attacker, 1);
        EXPECT_EQ(a.bout.phase(), Bout::Phase::Fight);
        EXPECT_EQ(decided, 1);
    }
}

TEST(BoutOperations, StandUpMidMoveLeavesNothingRunning) {
    Arena a;
    a.place(-0.5f, 0.5f);
    a.step(press(FighterInput::Kick2));
    // Player 2 is not down here; the call still clears the moves of both fighters, not just of the
    // one named.
    a.bout.standUp(1, 600.0f);  // while the other fighter starts a kick
    EXPECT_EQ(a.bout.fighter(0).move, MoveId::None);
    EXPECT_EQ(a.bout.fighter(0).action, Action::Idle);
    a.step({}, {}, 40);
    EXPECT_TRUE(a.hits.empty()) << "a kick cut short must not land later";
}

TEST(BoutOperations, ResetRoundDataPutsAFighterBackAsAtTheRoundsStart) {
    Arena a;
    a.place(1.0f, 3.0f);
    a.bout.setLife(0, 10.0f);
    a.step(press(FighterInput::Kick2));
    a.bout.resetRoundData(0);
    const auto& f = a.bout.fighter(0);
    EXPECT_FLOAT_EQ(f.x, -2.0f);
    EXPECT_EQ(f.facing, 1);
    EXPECT_EQ(f.action, Action::Idle);
    EXPECT_EQ(f.move, MoveId::None);
    EXPECT_FLOAT_EQ(f.life, 1000.0f);
}

TEST(BoutOperations, SetLifeClampsToTheFightersRange) {
    Arena a({}, {FighterStats{800.0f, 100.0f}, FighterStats{}});
    struct Case { float set, expect; };
    // The cases run in order on one fighter and build on each other: NaN expects 500 because it is
    // ignored and the life set just before it stays. Above the maximum gives 800, below zero gives
    // 0.
    for (const Case c : {Case{500.0f, 500.0f}, {std::numeric_limits<float>::quiet_NaN(), 500.0f}, {5000.0f, 800.0f},
                         {-3.0f, 0.0f}}) {
        a.bout.setLife(0, c.set);
        EXPECT_EQ(a.bout.fighter(0).life, c.expect) << c.set;
    }
}

TEST(BoutOperations, PlayersOutOfRangeAreIgnored) {
    Arena a;
    // Comparing checksums catches a stray write to either fighter without naming the fields one by
    // one.
    const std::uint64_t before = a.bout.checksum();
    for (int p : {-1, 2, 7}) {
        a.bout.setLife(p, 1.0f);
        a.bout.setGauge(p, 1.0f);
        a.bout.endMove(p);
        a.bout.playOutro(p);
        a.bout.standUp(p, 600.0f);
        a.bout.resetRoundData(p);
    }
    EXPECT_EQ(a.bout.checksum(), before);
    a.bout.defaultRoundEnd(5);  // not a player: a drawn round, not a crash
    EXPECT_EQ(a.roundEnds.size(), 1u);
    EXPECT_EQ(a.roundEnds[0].winner, -1);
    // A winner who is not a player ends the game as a draw, stored as -1.
    a.bout.endGame(9);
    EXPECT_EQ(a.bout.winner(), -1);
}

// Delays turn into steps at sixty a second: 0.5 is step 30 and 0.1 is step 6. Zero, negative and
// NaN delays fall due on the next step. The stepping below adds up as 1, then 5 to reach step 6,
// then 23 to reach 29 where nothing new has run, then 1 more for A and C, which share a step and
// keep their scheduling order.
TEST(BoutSchedule, RunsByDueStepThenByOrderOfScheduling) {
    Arena a;
    std::string ran;
    a.bout.schedule(0.5f, [&] { ran += 'A'; });
    a.bout.schedule(0.1f, [&] { ran += 'B'; });
    a.bout.schedule(0.5f, [&] { ran += 'C'; });
    a.bout.schedule(0.0f, [&] { ran += 'D'; });
    a.bout.schedule(-1.0f, [&] { ran += 'E'; });
    a.bout.schedule(std::nanf(""), [&] { ran += 'F'; });
    a.step();
    EXPECT_EQ(ran, "DEF") << "no wait at all is the next step";
    a.step({}, {}, 5);
    EXPECT_EQ(ran, "DEFB");
    a.step({}, {}, 23);
    EXPECT_EQ(ran, "DEFB");
    a.step();
    EXPECT_EQ(ran, "DEFBAC");
}

// A, B and C fall due on the same step. A queues N for the step after, then B cancels, which drops
// N, the later D and also C, although C was already due. Cancelling therefore has to reach into
// the batch being run, not just the actions still waiting.
TEST(BoutSchedule, AnActionCanScheduleMoreAndCancellingDropsTheRestDueWithIt) {
    Arena a;
    std::string ran;
    a.bout.schedule(0.1f, [&] {
        ran += 'A';
        a.bout.schedule(0.0f, [&] { ran += 'N'; });
    });
    a.bout.schedule(0.1f, [&] {
        ran += 'B';
        a.bout.cancelScheduled();
    });
    a.bout.schedule(0.1f, [&] { ran += 'C'; });
    a.bout.schedule(1.0f, [&] { ran += 'D'; });
    a.step({}, {}, 120);
    EXPECT_EQ(ran, "AB");
}

TEST(BoutOperations, ToCornersStandsBothUpWhereTheRoundStartsAndKeepsTheScore) {
    Arena a;
    a.place(1.0f, 2.0f);
    a.bout.setLife(0, 300.0f);
    a.bout.knockOut(1);
    a.step({}, {}, 30);  // the beaten fighter is down, the round is decided
    ASSERT_EQ(a.roundEnds.size(), 1u);
    // Noted after the round was counted, so the check below shows that toCorners neither adds a
    // win nor takes one back.
    const int won = a.bout.fighter(0).wonRounds;
    a.bout.toCorners();
    for (int p = 0; p < 2; ++p) {
        const auto& f = a.bout.fighter(p);
        EXPECT_FLOAT_EQ(f.x, p == 0 ? -2.0f : 2.0f) << p;
        EXPECT_FLOAT_EQ(f.y, 0.0f) << p;
        EXPECT_EQ(f.facing, p == 0 ? 1 : -1) << p;
        EXPECT_EQ(f.action, Action::Idle) << p;
        EXPECT_EQ(f.move, MoveId::None) << p;
    }
    // Player 1's 300 was set before the round ended, so it shows whether toCorners touches life,
    // which resetRoundData does restore.
    EXPECT_FLOAT_EQ(a.bout.fighter(0).life, 300.0f) << "the next round, not the break, restores the life";
    EXPECT_EQ(a.bout.fighter(0).wonRounds, won);
    EXPECT_EQ(a.roundEnds.size(), 1u);
}

TEST(BoutOperations, ToCornersLeavesAFinishedGameAlone) {
    Arena a;
    a.place(1.0f, 2.0f);
    a.bout.endGame(0);
    // Set by hand, with the fighters away from their corners, so that toCorners would have
    // something to change if it did not stop at a finished game. The checksum must be taken after
    // this.
    a.bout.fighter(1).action = Action::KnockDown;
    const std::uint64_t before = a.bout.checksum();
    a.bout.toCorners();
    EXPECT_EQ(a.bout.checksum(), before);
}

}  // namespace
}  // namespace boutoperationstest
