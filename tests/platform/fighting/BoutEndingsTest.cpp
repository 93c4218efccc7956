// How rounds and games end when the game takes part: ending the game between
// rounds, giving up, standing up after the deciding round, and the pieces a
// game's own round end is made of.
#include <gtest/gtest.h>

#include <functional>

#include "BoutFixture.h"

// A namespace of its own keeps the `using namespace` below out of the test
// files compiled after this one in the same batch.
namespace boutendingstest {
namespace {

using namespace bouttest;

// Jabs from close by, over and over, for about a second.
void keepJabbing(Arena& a, int attacker) {
    a.place(-0.5f, 0.5f);
    for (int i = 0; i < 6; ++i) a.attack(attacker, press(FighterInput::Punch1), {}, 10);
}

// The game's round end for a deciding round it wants to offer a stand-up
// for: the round is counted and reported, nothing is ended yet.
void countAndWait(Bout& b, int loser) {
    b.lockInputs(true);
    b.lockMovements(true);
    b.endMove(0);
    b.endMove(1);
    b.removeProjectiles(0);
    b.removeProjectiles(1);
    b.addWonRound(1 - loser);
    b.reportRoundEnd(1 - loser, loser);
}

TEST(BoutEndings, EndingTheGameBetweenRoundsCancelsTheQueuedRound) {
    Arena a;
    knockOut(a, 1);
    ASSERT_EQ(a.bout.phase(), Bout::Phase::Between);
    a.bout.endGame(1);
    a.step({}, {}, 600);
    EXPECT_TRUE(a.bout.gameOver());
    EXPECT_EQ(a.bout.round(), 1);
    EXPECT_EQ(a.gameEnds, std::vector<int>{1});
}

TEST(BoutEndings, GivingUpLocksTheBoutAndOnlyTheOpponentCanWin) {
    struct Case {
        const char* when;
        std::function<void(Arena&)> before;
        bool reported;  // the round end was already reported against the player giving up
    };
    const Case cases[] = {
        {"mid-round", [](Arena&) {}, false},
        {"with the next round queued", [](Arena& a) { knockOut(a, 0); }, false},
        {"after losing the deciding round",
         [](Arena& a) {
             a.bout.roundEndHandler = [&a](int loser) { countAndWait(a.bout, loser); };
             knockOut(a, 1);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        Arena a;
        c.before(a);
        const auto roundEndsBefore = a.roundEnds.size();
        const int wonBefore = a.bout.fighter(0).wonRounds;
        a.bout.giveUp(0);
        EXPECT_TRUE(a.bout.inputsLocked());
        const float timeLeft = a.bout.timeLeft();
        a.bout.standUp(0, 600.0f);  // a stand-up arriving late changes nothing
        EXPECT_NE(a.bout.phase(), Bout::Phase::Fight);
        a.bout.setLife(1, 1.0f);
        keepJabbing(a, 0);
        EXPECT_EQ(a.bout.fighter(1).life, 1.0f) << "no hit counts once the player gave up";
        EXPECT_EQ(a.bout.fighter(0).wonRounds, wonBefore);
        EXPECT_FLOAT_EQ(a.bout.timeLeft(), timeLeft) << "the clock stops";
        ASSERT_EQ(a.roundEnds.size(), roundEndsBefore + (c.reported ? 0 : 1));
        EXPECT_EQ(a.roundEnds.back().winner, 1);
        EXPECT_EQ(a.roundEnds.back().loser, 0);
        a.step({}, {}, 600);
        EXPECT_TRUE(a.bout.gameOver());
        EXPECT_EQ(a.bout.winner(), 1);
        EXPECT_EQ(a.bout.round(), 1) << "no queued round revives the game";
        EXPECT_EQ(a.gameEnds, std::vector<int>{1});
    }
}

TEST(BoutEndings, StandingUpAfterTheDecidingRoundFightsOnWithTheRoundUncounted) {
    struct Case {
        const char* how;
        bool timeOut;
    };
    for (const Case c : {Case{"knocked out", false}, {"out of time", true}}) {
        SCOPED_TRACE(c.how);
        BoutSettings s;
        s.roundTime = c.timeOut ? 1.0f : 99.0f;
        Arena a(s);
        int decided = 0;
        a.bout.roundEndHandler = [&](int loser) {
            ++decided;
            countAndWait(a.bout, loser);
        };
        if (c.timeOut) {
            a.bout.setLife(0, 500.0f);
            a.step({}, {}, 70);
        } else {
            knockOut(a, 1);
        }
        ASSERT_EQ(decided, 1);
        ASSERT_EQ(a.bout.fighter(1).wonRounds, 1);
        a.bout.standUp(0, 600.0f);
        EXPECT_EQ(a.bout.fighter(1).wonRounds, 0) << "the round goes on, so it is not won yet";
        EXPECT_EQ(a.bout.roundsPlayed(), 0);
        a.step({}, {}, 30);  // half of the fresh second on the clock
        EXPECT_EQ(decided, 1) << "the round end does not run again";
        EXPECT_EQ(a.bout.phase(), Bout::Phase::Fight);
        EXPECT_GT(a.bout.timeLeft(), 0.0f);
        // And the round can still be decided the usual way.
        knockOut(a, 1);
        EXPECT_EQ(decided, 2);
        EXPECT_EQ(a.bout.fighter(1).wonRounds, 1);
    }
}

TEST(BoutEndings, NoStandUpOnceTheGameIsOver) {
    Arena a;
    knockOut(a, 1);
    a.bout.endGame(1);
    a.bout.standUp(0, 600.0f);
    EXPECT_TRUE(a.bout.gameOver());
    EXPECT_TRUE(a.bout.fighter(0).dead);
}

TEST(BoutEndings, LockedMovementsStopWalkingButLetAJumperLand) {
    Arena a;
    a.place(-2.0f, 2.0f);
    a.step({}, hold(1));  // player 2 jumps
    a.bout.lockMovements(true);
    const float x0 = a.bout.fighter(0).x, x1 = a.bout.fighter(1).x;
    a.step(hold(0, 1), hold(0, -1), 90);
    EXPECT_FLOAT_EQ(a.bout.fighter(0).x, x0);
    EXPECT_FLOAT_EQ(a.bout.fighter(1).x, x1);
    EXPECT_TRUE(a.bout.fighter(1).grounded());
    a.bout.lockMovements(false);
    a.step(hold(0, 1), {}, 30);
    EXPECT_GT(a.bout.fighter(0).x, x0 + 0.5f);
}

TEST(BoutEndings, TheDefaultRoundEndIsMadeOfTheGamesPieces) {
    // A game rebuilding the default from the pieces plays the same bout.
    Arena mine, theirs;
    mine.bout.roundEndHandler = [&](int loser) {
        Bout& b = mine.bout;
        countAndWait(b, loser);
        const int winner = 1 - loser;
        if (b.fighter(winner).wonRounds > b.settings().totalRounds / 2) {
            b.playOutro(winner);
            b.endGameAfterDelay(winner);
        } else {
            b.startNewRoundAfterDelay();
        }
    };
    for (Arena* a : {&mine, &theirs}) {
        for (int i = 0; i < 2; ++i) {
            while (a->bout.phase() != Bout::Phase::Fight) a->step();
            knockOut(*a, 0);
        }
        a->step({}, {}, 300);
    }
    EXPECT_TRUE(mine.bout.gameOver());
    EXPECT_EQ(mine.bout.checksum(), theirs.bout.checksum());
    EXPECT_EQ(mine.gameEnds, theirs.gameEnds);
}

}  // namespace
}  // namespace boutendingstest
