// Rounds: a KO or the timer ends one, the right fighter loses it, a drawn
// round is fought again, enough won rounds decide the game, and the round's
// end waits for a fighter in the air.
#include <gtest/gtest.h>

#include "BoutFixture.h"

// A namespace of its own keeps the `using namespace` below out of the test
// files compiled after this one in the same batch.
namespace boutroundstest {
namespace {

using namespace bouttest;

void runUntil(Arena& a, Bout::Phase phase, int limit = 2000) {
    for (int i = 0; i < limit && a.bout.phase() != phase; ++i) a.step();
}

TEST(BoutRounds, AKnockOutEndsTheRoundAgainstTheFallenFighter) {
    for (int loser : {0, 1}) {
        SCOPED_TRACE(loser);
        Arena a;
        knockOut(a, 1 - loser);
        ASSERT_EQ(a.roundEnds.size(), 1u);
        EXPECT_EQ(a.roundEnds[0].winner, 1 - loser);
        EXPECT_EQ(a.roundEnds[0].loser, loser);
        EXPECT_TRUE(a.bout.fighter(loser).dead);
        EXPECT_EQ(a.bout.fighter(1 - loser).wonRounds, 1);
        EXPECT_EQ(a.bout.fighter(loser).wonRounds, 0);
        // Next round: both back at the start with full life and an empty gauge.
        runUntil(a, Bout::Phase::Fight);
        EXPECT_EQ(a.bout.round(), 2);
        for (int p = 0; p < 2; ++p) {
            EXPECT_FLOAT_EQ(a.bout.fighter(p).life, 1000.0f);
            EXPECT_FLOAT_EQ(a.bout.fighter(p).gauge, 0.0f);
            EXPECT_FALSE(a.bout.fighter(p).dead);
        }
        EXPECT_FLOAT_EQ(a.bout.distance(), 4.0f);
    }
}

TEST(BoutRounds, TimeOutGoesAgainstTheSmallerShareOfLife) {
    struct Case { float max0, life0, max1, life1; int loser; };
    const Case cases[] = {
        {1000, 900, 1000, 800, 1},
        {1000, 300, 1000, 800, 0},
        {500, 250, 1000, 400, 1},   // half its life beats 400 of 1000
        {1000, 700, 1000, 700, -1},
        {800, 400, 1000, 500, -1},  // half each: a drawn round
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.life0 << "/" << c.max0 << " against " << c.life1 << "/" << c.max1);
        BoutSettings s;
        s.roundTime = 1.0f;
        Arena a(s, {FighterStats{c.max0, 100.0f}, FighterStats{c.max1, 100.0f}});
        a.bout.setLife(0, c.life0);
        a.bout.setLife(1, c.life1);
        a.step({}, {}, 57);
        EXPECT_TRUE(a.roundEnds.empty()) << "a second has not passed yet";
        a.step({}, {}, 5);
        ASSERT_EQ(a.roundEnds.size(), 1u);
        EXPECT_EQ(a.roundEnds[0].loser, c.loser);
        EXPECT_EQ(a.roundEnds[0].winner, c.loser < 0 ? -1 : 1 - c.loser);
        runUntil(a, Bout::Phase::Fight);
        EXPECT_EQ(a.bout.round(), 2) << "a drawn round is fought again, a decided one is followed by the next";
        EXPECT_EQ(a.bout.roundsPlayed(), 1);
        EXPECT_EQ(a.bout.fighter(0).wonRounds + a.bout.fighter(1).wonRounds, c.loser < 0 ? 0 : 1);
    }
}

TEST(BoutRounds, DrawnRoundsUpToTheLimitDrawTheGame) {
    BoutSettings s;
    s.roundTime = 0.5f;  // nobody lands anything: every round is drawn at full life
    Arena a(s);
    runUntil(a, Bout::Phase::GameOver, 60 * 60);
    ASSERT_TRUE(a.bout.gameOver());
    EXPECT_EQ(a.bout.winner(), -1);
    EXPECT_EQ(a.bout.roundsPlayed(), s.drawnRoundsLimit);
    ASSERT_EQ(a.gameEnds.size(), 1u);
    EXPECT_EQ(a.gameEnds[0], -1);
}

TEST(BoutRounds, WinningMoreThanHalfTheRoundsWinsTheGame) {
    struct Case { int totalRounds, needed; };
    for (const Case c : {Case{1, 1}, {3, 2}, {5, 3}}) {
        SCOPED_TRACE(c.totalRounds);
        BoutSettings s;
        s.totalRounds = c.totalRounds;
        Arena a(s);
        int ends = 0;
        a.bout.gameEndHandler = [&](int winner, int loser) {
            ++ends;
            EXPECT_EQ(winner, 1);
            EXPECT_EQ(loser, 0);
        };
        // Player 2 knocks player 1 out round after round.
        while (!a.bout.gameOver() && a.bout.roundsPlayed() < 10) {
            runUntil(a, Bout::Phase::Fight);
            if (a.bout.phase() == Bout::Phase::Fight) knockOut(a, 1);
            else runUntil(a, Bout::Phase::GameOver);
        }
        EXPECT_EQ(a.bout.roundsPlayed(), c.needed);
        EXPECT_EQ(a.bout.fighter(1).wonRounds, c.needed);
        EXPECT_EQ(a.bout.winner(), 1);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(a.gameEnds, std::vector<int>{1});
        EXPECT_EQ(a.bout.fighter(1).action, Action::Outro);
    }
}

TEST(BoutRounds, TheRoundsEndWaitsForAFighterInTheAir) {
    BoutSettings s;
    s.roundTime = 1.0f;
    Arena a(s);
    a.place(-2.0f, 2.0f);
    a.bout.setLife(0, 900.0f);
    const long long start = a.bout.frame();
    long long handled = -1;
    a.bout.roundEndHandler = [&](int loser) {
        handled = a.bout.frame() - start;
        EXPECT_EQ(loser, 0);
        EXPECT_TRUE(a.bout.fighter(1).grounded());
    };
    a.step({}, {}, 55);
    // Player 2 jumps just before the bell and keeps holding up.
    for (int i = 0; i < 120; ++i) a.step({}, hold(1));
    ASSERT_EQ(a.roundEnds.size(), 0u) << "the custom handler reports nothing itself";
    ASSERT_GT(handled, 0);
    EXPECT_GT(handled, 62) << "not while player 2 was up";
    EXPECT_LT(handled, 62 + 60) << "and not a second jump either";
}

TEST(BoutRounds, NoHitCountsOnceTheRoundIsDecided) {
    BoutSettings s;
    s.roundTime = 1.0f;
    Arena a(s);
    int decided = 0;
    a.bout.roundEndHandler = [&](int) { ++decided; };  // a game's own, that leaves moves running
    a.place(-0.5f, 0.5f);
    a.bout.setLife(1, 900.0f);
    a.step({}, {}, 55);
    a.attack(0, press(FighterInput::Kick2), {}, 30);  // would land after the bell
    EXPECT_EQ(decided, 1);
    EXPECT_TRUE(a.hits.empty());
    EXPECT_FLOAT_EQ(a.bout.fighter(1).life, 900.0f);
}

TEST(BoutRounds, APausedTimerStandsStill) {
    Arena a;
    const float start = a.bout.timeLeft();
    a.bout.pauseTimer();
    a.step({}, {}, 120);
    EXPECT_FLOAT_EQ(a.bout.timeLeft(), start);
    a.bout.resumeTimer();
    a.step({}, {}, 60);
    EXPECT_NEAR(a.bout.timeLeft(), start - 1.0f, 1e-3f);
}

}  // namespace
}  // namespace boutroundstest
