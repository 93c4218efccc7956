// Fire: one in flight per fighter, ducked by crouching, cancelled by the
// other's fire, and gone at the end of the step it is marked for removal.
#include <gtest/gtest.h>

#include "BoutFixture.h"

// A namespace of its own keeps the `using namespace` below out of the test
// files compiled after this one in the same batch.
namespace boutfiretest {
namespace {

using namespace bouttest;
using fighting::kProjectileDamage;
using fighting::moveData;

const FighterInput fire = press(FighterInput::Fire);

// Steps until player `p`'s fire has left its hand.
void throwFire(Arena& a, int p) {
    a.attack(p, fire, {}, moveData(MoveId::Fire).startup + 1);
    ASSERT_EQ(a.bout.projectiles().size(), 1u);
}

TEST(BoutFire, OneFireInFlightPerFighter) {
    Arena a;
    a.place(-5.5f, 5.5f);
    throwFire(a, 0);
    a.step({}, {}, 30);  // the throw is over, the fire still flying
    ASSERT_EQ(a.bout.projectiles().size(), 1u);
    a.step(fire);
    EXPECT_NE(a.bout.fighter(0).move, MoveId::Fire);
    a.step({}, {}, 20);
    EXPECT_EQ(a.bout.projectiles().size(), 1u);
    // Crouching, no fire is thrown either.
    a.step({}, {}, 120);
    ASSERT_TRUE(a.bout.projectiles().empty());
    a.step(press(FighterInput::Fire, -1));
    EXPECT_NE(a.bout.fighter(0).move, MoveId::Fire);
}

TEST(BoutFire, CrouchingDucksItStandingTakesIt) {
    struct Case { FighterInput defence; bool hit; };
    for (const Case c : {Case{hold(-1), false}, Case{FighterInput{}, true}, Case{hold(-1, 0, FighterInput::Block), false}}) {
        Arena a;
        a.place(-3.0f, 3.0f);
        a.attack(0, fire, c.defence, 90);
        ASSERT_EQ(a.hits.size(), c.hit ? 1u : 0u) << "crouching: " << (c.defence.vertical < 0);
        if (c.hit) {
            EXPECT_EQ(a.hits[0].move, MoveId::Fire);
            EXPECT_FLOAT_EQ(a.bout.fighter(1).life, 1000.0f - kProjectileDamage);
        }
        EXPECT_TRUE(a.bout.projectiles().empty()) << "it hits once, or flies on and out";
    }
}

TEST(BoutFire, TwoFiresMeetingCancelOut) {
    Arena a;
    a.place(-4.0f, 4.0f);
    a.step(fire, fire);
    a.step({}, {}, moveData(MoveId::Fire).startup + 1);
    ASSERT_EQ(a.bout.projectiles().size(), 2u);
    a.step({}, {}, 60);
    EXPECT_TRUE(a.bout.projectiles().empty());
    EXPECT_TRUE(a.hits.empty());
}

TEST(BoutFire, AMarkedFireGoesAtTheEndOfTheStepAndHitsNothing) {
    Arena a;
    a.place(-1.5f, 1.5f);
    throwFire(a, 0);
    a.bout.removeProjectiles(1);  // not player 2's: nothing happens to it
    a.bout.removeProjectiles(0);
    ASSERT_EQ(a.bout.projectiles().size(), 1u);
    EXPECT_TRUE(a.bout.projectiles()[0].markedForRemoval);
    a.step();
    EXPECT_TRUE(a.bout.projectiles().empty());
    a.step({}, {}, 30);
    EXPECT_TRUE(a.hits.empty());
    // One marked between steps no longer counts as in flight.
    Arena b;
    b.place(-5.5f, 5.5f);
    throwFire(b, 0);
    b.step({}, {}, 30);
    ASSERT_EQ(b.bout.projectiles().size(), 1u);
    b.bout.removeProjectiles(0);
    b.step(fire);
    EXPECT_EQ(b.bout.fighter(0).move, MoveId::Fire);
}

}  // namespace
}  // namespace boutfiretest
