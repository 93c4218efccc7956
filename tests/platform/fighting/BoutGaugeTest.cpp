// The gauge: it fills on hitting and on being hit, stops exactly at the
// fighter's maximum (the combo buttons show only then), and a special needs
// it full, drains it while it runs and lands several hits.
#include <gtest/gtest.h>

#include "BoutFixture.h"

// A namespace of its own keeps the `using namespace` below out of the test
// files compiled after this one in the same batch.
namespace boutgaugetest {
namespace {

using namespace bouttest;
using fighting::isSpecial;
using fighting::kSpecialCount;
using fighting::moveData;
using fighting::specialMove;

// Each gain is a share of that fighter's own maximum: a clean jab gives the attacker 7 percent and
// the victim 5. With maxima of 250 and 40 that is 0.07 * 250 = 17.5 and 0.05 * 40 = 2, so a flat
// gain, or one taken from the other fighter's maximum, fails the second case. A blocked jab gives
// the attacker 3 percent and the defender nothing.
TEST(BoutGauge, FillsOnHittingAndOnBeingHitAsShareOfEachMaximum) {
    struct Case { float max0, max1; bool blocked; float gain0, gain1; };
    const Case cases[] = {
        {100.0f, 100.0f, false, 7.0f, 5.0f},
        {250.0f, 40.0f, false, 17.5f, 2.0f},
        {100.0f, 100.0f, true, 3.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.max0 << " " << c.max1 << (c.blocked ? " blocked" : ""));
        Arena a({}, {FighterStats{1000.0f, c.max0}, FighterStats{1000.0f, c.max1}});
        a.place(-0.5f, 0.5f);
        a.attack(0, press(FighterInput::Punch1), c.blocked ? press(FighterInput::Block) : FighterInput{}, 20);
        ASSERT_EQ(a.hits.size(), 1u);
        EXPECT_EQ(a.hits[0].blocked, c.blocked);
        EXPECT_FLOAT_EQ(a.bout.fighter(0).gauge, c.gain0);
        EXPECT_FLOAT_EQ(a.bout.fighter(1).gauge, c.gain1);
    }
}

TEST(BoutGauge, StopsExactlyAtTheMaximum) {
    for (float max : {100.0f, 73.3f}) {
        Arena a({}, {FighterStats{1000.0f, max}, FighterStats{}});
        a.place(-0.5f, 0.5f);
        // Half a unit short, so the jab's 7 percent overshoots: 99.5 + 7 would be 106.5 without
        // the clamp, and 72.8 + 5.13 would pass 73.3 in the same way.
        a.bout.setGauge(0, max - 0.5f);
        a.attack(0, press(FighterInput::Punch1), {}, 20);
        EXPECT_EQ(a.bout.fighter(0).gauge, max);  // exactly: the combo buttons compare for equality
        a.bout.setGauge(0, max * 3.0f);
        EXPECT_EQ(a.bout.fighter(0).gauge, max);
        a.bout.setGauge(0, -5.0f);
        EXPECT_EQ(a.bout.fighter(0).gauge, 0.0f);
    }
}

TEST(BoutGauge, ASpecialNeedsAFullGauge) {
    Arena a;
    a.place(-0.5f, 0.5f);
    // A hundredth short is still refused: the check has no tolerance, which is why the gauge has
    // to stop exactly on its maximum.
    a.bout.setGauge(0, 100.0f - 0.01f);
    a.step(special(0));
    EXPECT_EQ(a.bout.fighter(0).move, MoveId::None);
    // Neutral steps separate the two presses, so the second one counts as a fresh press.
    a.step({}, {}, 10);
    a.bout.setGauge(0, 100.0f);
    a.step(special(0));
    EXPECT_EQ(a.bout.fighter(0).move, MoveId::Special1);
    // Out-of-range combo buttons do nothing.
    for (int k : {-1, kSpecialCount, 99}) {
        // One below the first index, the first index past the end, and one far beyond it. The
        // gauge has to stay full, since a refused special costs nothing.
        Arena b;
        b.bout.setGauge(0, 100.0f);
        b.step(special(k));
        EXPECT_EQ(b.bout.fighter(0).move, MoveId::None) << k;
        EXPECT_EQ(b.bout.fighter(0).gauge, 100.0f);
    }
}

TEST(BoutGauge, EverySpecialDrainsTheGaugeAndLandsAllItsHits) {
    for (int k = 0; k < kSpecialCount; ++k) {
        const MoveId id = specialMove(k);
        const auto& m = moveData(id);
        SCOPED_TRACE(m.name);
        Arena a;
        a.place(-0.5f, 0.5f);
        a.bout.setGauge(0, 100.0f);
        a.step(special(k));
        ASSERT_EQ(a.bout.fighter(0).move, id);
        float last = a.bout.fighter(0).gauge;
        int steps = 0;
        // The starting step was taken before the loop, so the count comes to exactly the move's
        // length when the move clears. The cap of 200 keeps a move that never ends from hanging
        // the test.
        while (a.bout.fighter(0).move == id && steps < 200) {
            a.step();
            ++steps;
            if (a.bout.fighter(0).move == id) {
                EXPECT_LT(a.bout.fighter(0).gauge, last) << "step " << steps;
            }
            last = a.bout.fighter(0).gauge;
        }
        EXPECT_EQ(steps, fighting::moveLength(m));
        EXPECT_EQ(a.bout.fighter(0).gauge, 0.0f);
        ASSERT_EQ(static_cast<int>(a.hits.size()), m.hits);
        float damage = 0.0f;
        for (std::size_t i = 0; i < a.hits.size(); ++i) {
            EXPECT_EQ(a.hits[i].move, id);
            // An earlier knock-down would put the opponent on the floor, where nothing lands, and
            // the remaining hits would be lost.
            EXPECT_EQ(a.hits[i].knockDown, i + 1 == a.hits.size()) << "only the last hit floors";
            damage += a.hits[i].damage;
        }
        EXPECT_NEAR(damage, m.damage, 1e-3f);
        EXPECT_NEAR(a.bout.fighter(1).life, 1000.0f - m.damage, 1e-3f);
    }
}

TEST(BoutGauge, ABlockedSpecialChipsAndAnInterruptedOneStopsDraining) {
    Arena a;
    a.place(-0.5f, 0.5f);
    a.bout.setGauge(0, 100.0f);
    a.attack(0, special(1), press(FighterInput::Block), 60);
    ASSERT_FALSE(a.hits.empty());
    for (const auto& h : a.hits) EXPECT_TRUE(h.blocked);
    EXPECT_LT(a.bout.fighter(1).life, 1000.0f);
    // Blocked hits still cost some life, but less than half of the special's full damage in total.
    EXPECT_GT(a.bout.fighter(1).life, 1000.0f - moveData(MoveId::Special2).damage * 0.5f);

    Arena b;
    b.place(-0.5f, 0.5f);
    b.bout.setGauge(0, 100.0f);
    b.step(special(0));
    b.step({}, {}, 2);
    // Cut short after its first three steps. What is left must then hold still for 30 steps: the
    // drain belongs to the running move, not to time passing.
    b.bout.endMove(0);
    const float left = b.bout.fighter(0).gauge;
    EXPECT_GT(left, 80.0f);
    b.step({}, {}, 30);
    EXPECT_FLOAT_EQ(b.bout.fighter(0).gauge, left);
    EXPECT_EQ(b.bout.fighter(0).action, Action::Idle);
}

}  // namespace
}  // namespace boutgaugetest
