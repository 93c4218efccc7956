// The bout's hits, guards and movement: what a clean hit does, which guard
// stops which height, knock-downs, trades, responsive controls, and the
// fighters staying apart and inside the arena whatever is pressed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "BoutFixture.h"
#include "platform/fighting/BoutRandom.h"

// A namespace of its own keeps the `using namespace` below out of the test
// files compiled after this one in the same batch.
namespace boutrulestest {
namespace {

using namespace bouttest;
using fighting::HitHeight;
using fighting::moveData;
using fighting::SubState;

constexpr std::uint16_t kPunch1 = FighterInput::Punch1, kPunch2 = FighterInput::Punch2, kKick1 = FighterInput::Kick1,
                        kKick2 = FighterInput::Kick2, kBlock = FighterInput::Block;

// Steps until `done` holds, at most `limit`; -1 if it never does.
int stepsUntil(Arena& a, const std::function<bool()>& done, int limit, FighterInput p0 = {}, FighterInput p1 = {}) {
    // Steps first and checks after, so the result is the number of steps taken and is at least 1,
    // even if the condition already held on entry.
    for (int i = 1; i <= limit; ++i) {
        a.step(p0, p1);
        if (done()) return i;
    }
    return -1;
}

TEST(BoutHits, ACleanHitTakesLifeAndStunsLongEnoughToSee) {
    struct Case { MoveId move; FighterInput in; };
    for (const Case c : {Case{MoveId::Jab, press(kPunch1)}, {MoveId::Cross, press(kPunch2)},
                         {MoveId::FrontKick, press(kKick1)}, {MoveId::LowPunch, press(kPunch1, -1)}}) {
        SCOPED_TRACE(moveData(c.move).name);
        Arena a;
        a.place(-0.5f, 0.5f);
        a.step(c.in);
        // Lets go of the button but keeps the direction, so the low punch is carried through still
        // crouching.
        FighterInput held = c.in;
        held.buttons = 0;
        ASSERT_GT(stepsUntil(a, [&] { return !a.hits.empty(); }, 30, held), 0);
        const auto& m = moveData(c.move);
        EXPECT_EQ(a.hits[0].move, c.move);
        EXPECT_FALSE(a.hits[0].blocked);
        EXPECT_FLOAT_EQ(a.bout.fighter(1).life, 1000.0f - m.damage);
        EXPECT_EQ(a.bout.fighter(1).action, Action::HitStun);
        EXPECT_EQ(a.bout.fighter(1).subState(), SubState::Stunned);
        // Stunned for exactly the move's stun, and that is at least a fifth of a second.
        const int stunned = stepsUntil(a, [&] { return a.bout.fighter(1).action != Action::HitStun; }, 100);
        // The step that landed the hit is not counted, so the number of steps until the fighter
        // leaves the stun equals the move's stun exactly. Counting the stun down on the landing
        // step as well would make this one short.
        EXPECT_EQ(stunned, m.hitStun);
        EXPECT_GE(stunned, 12);
        EXPECT_EQ(a.bout.fighter(1).subState(), SubState::Resting);
    }
}

TEST(BoutHits, AKnockDownFloorsThenTheFighterGetsUpUntouchable) {
    // Both are heavy kicks, one standing and one crouching. Down is let go after the press here,
    // and the low kick still runs to its end.
    for (const auto& [move, in] : {std::pair{MoveId::RoundhouseKick, press(kKick2)}, {MoveId::LowKick, press(kKick2, -1)}}) {
        SCOPED_TRACE(moveData(move).name);
        Arena a;
        a.place(-0.5f, 0.5f);
        a.step(in);
        ASSERT_GT(stepsUntil(a, [&] { return !a.hits.empty(); }, 30), 0);
        EXPECT_TRUE(a.hits[0].knockDown);
        EXPECT_EQ(a.bout.fighter(1).action, Action::KnockDown);
        EXPECT_EQ(a.bout.fighter(1).subState(), SubState::Stunned);
        // Down and getting up, nothing lands on it.
        a.place(-0.5f, 0.5f);
        // place() has just set both fighters to Idle with their frame counters at zero, so the
        // knock-down is put back by hand and runs from its beginning, with the fighter lying
        // within the jab's reach.
        a.bout.fighter(1).action = Action::KnockDown;
        int up = 0;
        while (a.bout.fighter(1).action != Action::Idle && up < 200) {
            // Press and release alternate because a held button does not start a second jab.
            a.step(up % 2 ? FighterInput{} : press(kPunch1));  // jabbing all the while
            ++up;
        }
        // Still just the kick: none of the jabs counted, neither on the floor nor while getting
        // up.
        EXPECT_EQ(a.hits.size(), 1u);
        // Between one second and a little under 1.7 seconds from floored to free again.
        EXPECT_GE(up, 60);
        EXPECT_LE(up, 100);
    }
}

TEST(BoutHits, AFighterHitInTheAirIsKnockedDownAndLands) {
    Arena a;
    a.place(-0.5f, 0.5f);
    a.step({}, hold(1), 6);  // player 2 is rising
    ASSERT_TRUE(a.bout.fighter(1).airborne());
    // A cross only stuns a standing fighter, so the knock-down checked below comes from player 2
    // being in the air, not from the move.
    a.step(press(kPunch2));
    ASSERT_GT(stepsUntil(a, [&] { return !a.hits.empty(); }, 20), 0);
    EXPECT_TRUE(a.hits[0].knockDown);
    // Idle must come back by itself: player 2 gives no input while it falls, lies and gets up.
    EXPECT_GT(stepsUntil(a, [&] { return a.bout.fighter(1).action == Action::Idle; }, 200), 0);
    EXPECT_TRUE(a.bout.fighter(1).grounded());
}

// A blocked attack is still reported, with its blocked flag set; Miss means that no report came at
// all.
enum class Outcome { Hit, Blocked, Miss };

TEST(BoutHits, EachGuardStopsItsHeights) {
    // Player 2 stands on the right, facing left: back is +1 on screen.
    const FighterInput block = press(kBlock), back = hold(0, 1), crouchBlock = hold(-1, 0, kBlock),
                       crouchBack = hold(-1, 1), crouch = hold(-1), stand{};
    // The attack field is the input pressed and the move field is what it should turn into, so a
    // wrong move coming out fails the case even if the outcome matches.
    struct Case { const char* guard; FighterInput defence; MoveId move; FighterInput attack; Outcome expect; };
    const FighterInput jab = press(kPunch1), kick = press(kKick1), lowPunch = press(kPunch1, -1), sweep = press(kKick2, -1);
    // A standing guard, by button or by holding back, stops the jab and the front kick but not the
    // low attacks. A crouching guard stops the front kick and the low attacks, while the jab
    // passes overhead. Crouching without a guard avoids the jab only; the front kick and the low
    // punch still hit.
    const Case cases[] = {
        {"block button", block, MoveId::Jab, jab, Outcome::Blocked},
        {"block button", block, MoveId::FrontKick, kick, Outcome::Blocked},
        {"block button", block, MoveId::LowPunch, lowPunch, Outcome::Hit},
        {"holding back", back, MoveId::Jab, jab, Outcome::Blocked},
        {"holding back", back, MoveId::FrontKick, kick, Outcome::Blocked},
        {"holding back", back, MoveId::LowKick, sweep, Outcome::Hit},
        {"crouch guard", crouchBlock, MoveId::Jab, jab, Outcome::Miss},  // a high hit goes over
        {"crouch guard", crouchBlock, MoveId::FrontKick, kick, Outcome::Blocked},
        {"crouch guard", crouchBlock, MoveId::LowPunch, lowPunch, Outcome::Blocked},
        {"crouch guard", crouchBlock, MoveId::LowKick, sweep, Outcome::Blocked},
        {"crouching back", crouchBack, MoveId::LowPunch, lowPunch, Outcome::Blocked},
        {"crouching", crouch, MoveId::Jab, jab, Outcome::Miss},
        {"crouching", crouch, MoveId::FrontKick, kick, Outcome::Hit},
        {"crouching", crouch, MoveId::LowPunch, lowPunch, Outcome::Hit},
        {"standing", stand, MoveId::Jab, jab, Outcome::Hit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.guard) + " against " + moveData(c.move).name);
        Arena a;
        a.place(-0.5f, 0.5f);
        a.step({}, c.defence, 2);  // the guard is up before the attack
        a.attack(0, c.attack, c.defence, 30);
        // The first report decides the outcome; with no report there is no flag to read, so
        // emptiness is checked first.
        const Outcome got = a.hits.empty() ? Outcome::Miss : a.hits[0].blocked ? Outcome::Blocked : Outcome::Hit;
        EXPECT_EQ(static_cast<int>(got), static_cast<int>(c.expect));
        // Ordinary attacks take no life through a guard, unlike specials, which chip.
        if (got == Outcome::Blocked) {
            EXPECT_FLOAT_EQ(a.bout.fighter(1).life, 1000.0f);
        }
        if (!a.hits.empty()) {
            EXPECT_EQ(a.hits[0].move, c.move);
        }
    }
}

TEST(BoutHits, AGuardInBlockStunStaysAtTheHeightHeldNow) {
    struct Case { FighterInput defence; Outcome expect; };
    for (const Case c : {Case{hold(-1), Outcome::Blocked}, Case{FighterInput{}, Outcome::Hit}}) {
        Arena a;
        a.place(-0.5f, 0.5f);
        a.bout.fighter(1).action = Action::BlockStun;
        // Long enough to outlast the 20 steps of the attack, so the low punch meets a fighter
        // still in block stun. The guard follows the direction held at that moment: with down held
        // it is low and blocks, while with nothing held it is a standing guard and the low punch
        // gets in.
        a.bout.fighter(1).stun = 40;
        a.attack(0, press(kPunch1, -1), c.defence, 20);
        ASSERT_EQ(a.hits.size(), 1u);
        EXPECT_EQ(a.hits[0].blocked, c.expect == Outcome::Blocked) << "holding down: " << (c.defence.vertical < 0);
    }
}

TEST(BoutHits, SimultaneousHitsTradeAndReportTheirOwnMoves) {
    Arena a;
    a.place(-0.5f, 0.5f);
    a.step(press(kPunch1), press(kKick1));  // the kick is slower: both start now, the jab lands first
    a.step({}, {}, 30);
    ASSERT_EQ(a.hits.size(), 1u) << "the jab stops the kick";
    EXPECT_EQ(a.hits[0].move, MoveId::Jab);

    Arena b;
    b.place(-0.5f, 0.5f);
    // Both jabs start together and reach their hitting frame on the same step. Both hits have to
    // be found before either takes effect; otherwise the first would stun its victim out of the
    // jab, and one report would come instead of two.
    b.step(press(kPunch1), press(kPunch1));
    b.step({}, {}, 30);
    ASSERT_EQ(b.hits.size(), 2u);
    for (const auto& h : b.hits) {
        EXPECT_EQ(h.move, MoveId::Jab);
        EXPECT_FALSE(h.blocked);
    }
    // The same move lands both ways, so both lose the same amount, and the next check rules out
    // that neither lost anything.
    EXPECT_FLOAT_EQ(b.bout.fighter(0).life, b.bout.fighter(1).life);
    EXPECT_LT(b.bout.fighter(0).life, 1000.0f);
}

// --- controls ---------------------------------------------------------------

TEST(BoutControls, AMoveStartsOnTheStepItIsPressedAndAHeldButtonDoesNotRepeat) {
    Arena a;
    // Six units apart, so the jabs hit nobody and no hit disturbs the timing.
    a.place(-3.0f, 3.0f);
    a.step(press(kPunch1));
    EXPECT_EQ(a.bout.fighter(0).action, Action::Attack);
    EXPECT_EQ(a.bout.fighter(0).move, MoveId::Jab);
    int jabs = 1;
    MoveId last = MoveId::Jab;
    for (int i = 0; i < 120; ++i) {
        a.step(press(kPunch1));
        const MoveId now = a.bout.fighter(0).move;
        // Counts changes into the jab, not steps spent in it. The jab started above is already
        // counted, so holding the button for two seconds must add nothing.
        if (now == MoveId::Jab && last != MoveId::Jab) ++jabs;
        last = now;
    }
    EXPECT_EQ(jabs, 1);
}

TEST(BoutControls, APressJustBeforeTheFighterIsFreeComesOutOnTheFirstFreeStep) {
    Arena a;
    a.place(-3.0f, 3.0f);
    const int jab = fighting::moveLength(moveData(MoveId::Jab));
    a.step(press(kPunch1));
    // Leaves four steps of the jab to run. The press below uses one of them, three more finish the
    // jab, and the cross starts on the step after: four steps waited. A press that was not
    // remembered would never come out.
    a.step({}, {}, jab - 4);
    ASSERT_EQ(a.bout.fighter(0).move, MoveId::Jab);
    a.step(press(kPunch2));  // still recovering
    EXPECT_EQ(a.bout.fighter(0).move, MoveId::Jab);
    const int waited = stepsUntil(a, [&] { return a.bout.fighter(0).move == MoveId::Cross; }, 10);
    EXPECT_EQ(waited, 4);

    // A press long before is forgotten.
    Arena b;
    b.place(-3.0f, 3.0f);
    b.step(press(kKick2));
    // The jab is pressed only six steps into the kick, so the memory of it runs out before the
    // kick does and no jab follows within 60 steps.
    b.step({}, {}, 5);
    b.step(press(kPunch1));
    EXPECT_EQ(stepsUntil(b, [&] { return b.bout.fighter(0).move == MoveId::Jab; }, 60), -1);
}

TEST(BoutControls, OneAttackPerJump) {
    Arena a;
    a.place(-3.0f, 3.0f);
    a.step(hold(1));
    int kicks = 0;
    MoveId last = MoveId::None;
    while (a.bout.fighter(0).airborne()) {
        // Pressing on odd frames and releasing on even ones makes fresh presses throughout the
        // jump. With the button simply held, a single kick would prove nothing about the limit.
        a.step(a.bout.frame() % 2 ? press(kKick1) : FighterInput{});
        if (a.bout.fighter(0).move == MoveId::JumpKick && last != MoveId::JumpKick) ++kicks;
        last = a.bout.fighter(0).move;
    }
    // This also fails if the fighter never left the ground, since the loop would then be skipped
    // and the count stay at zero.
    EXPECT_EQ(kicks, 1);
}

// --- movement ---------------------------------------------------------------

TEST(BoutMovement, FightersNeitherWalkThroughEachOtherNorLeaveTheArena) {
    Arena a;
    a.place(-1.0f, 1.0f);
    for (int i = 0; i < 240; ++i) {
        a.step(hold(0, 1), hold(0, -1));
        // Fighters on the ground keep at least 0.8 between them; the small slack is for float
        // rounding.
        ASSERT_GE(a.bout.distance(), 0.8f - 1e-4f) << "step " << i;
    }
    const float w = a.bout.settings().arenaHalfWidth;
    // Ten seconds of walking apart, enough to reach both edges, where each fighter must stop
    // exactly on the limit.
    for (int i = 0; i < 600; ++i) a.step(hold(0, -1), hold(0, 1));
    EXPECT_FLOAT_EQ(a.bout.fighter(0).x, -w);
    EXPECT_FLOAT_EQ(a.bout.fighter(1).x, w);
    // Pushed against the rope, the pusher gives way.
    a.place(-w + 0.2f, -w + 0.6f);
    // They start 0.4 apart, half of what is allowed, with the left one 0.2 from the edge. It
    // cannot give the missing 0.4 without leaving the arena, so the fighter walking into it has to
    // be moved back.
    a.step({}, hold(0, -1), 60);
    EXPECT_GE(a.bout.fighter(0).x, -w);
    EXPECT_GE(a.bout.distance(), 0.8f - 1e-4f);
}

// Random mashing through whole games: nothing leaves the arena, overlaps on
// the ground, leaves its range, or is stuck in a state the player cannot leave.
TEST(BoutMovement, RandomMashingKeepsEveryFighterInsideTheRules) {
    // A fixed seed gives the same inputs on each run, so a failure can be repeated.
    fighting::BoutRandom random(99);
    auto mash = [&random] {
        FighterInput in;
        in.horizontal = static_cast<std::int8_t>(random.rangeInclusive(-1, 1));
        // Up or down comes on about one step in five, since the direction is kept three times in
        // ten and is zero in a third of those. Without this the fighters would jump and crouch far
        // more than they walk and fight.
        in.vertical = static_cast<std::int8_t>(random.rangeInclusive(-1, 1) * (random.chance(0.3f) ? 1 : 0));
        // Combining two random masks leaves each of the six low bits set one time in four instead
        // of one in two, so there are more gaps between presses.
        in.buttons = static_cast<std::uint16_t>(random.rangeInclusive(0, 63) & random.rangeInclusive(0, 63));
        // The range starts at -2, so combo buttons that do not exist are pressed too.
        if (random.chance(0.02f)) in.special = static_cast<std::int8_t>(random.rangeInclusive(-2, 11));
        return in;
    };
    int games = 0;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        // Driven without the Arena, so the intro gets mashed inputs as well. The second fighter's
        // smaller maxima show that life and gauge are held to each fighter's own limits and not to
        // the defaults.
        Bout bout(BoutSettings{}, {FighterStats{}, FighterStats{600.0f, 50.0f}}, seed);
        std::array<int, 2> sameFor{};
        std::array<Action, 2> last{};
        // At most eight minutes at sixty steps a second; a game still running by then fails the
        // check after the loop.
        while (!bout.gameOver() && bout.frame() < 60 * 60 * 8) {
            bout.step({mash(), mash()});
            const float w = bout.settings().arenaHalfWidth;
            for (int p = 0; p < 2; ++p) {
                const auto& f = bout.fighter(p);
                ASSERT_LE(std::abs(f.x), w);
                ASSERT_GE(f.y, 0.0f);
                ASSERT_GE(f.life, 0.0f);
                ASSERT_LE(f.life, f.stats.maxLife);
                ASSERT_GE(f.gauge, 0.0f);
                ASSERT_LE(f.gauge, f.stats.maxGauge);
                if (f.move != MoveId::None) {
                    ASSERT_TRUE(f.action == Action::Attack || f.action == Action::Jump);
                }
                // Counts how many steps in a row the action has stayed the same and starts again
                // from 0 when it changes.
                sameFor[static_cast<std::size_t>(p)] = f.action == last[static_cast<std::size_t>(p)] ? sameFor[static_cast<std::size_t>(p)] + 1 : 0;
                last[static_cast<std::size_t>(p)] = f.action;
                // The player may keep these up for as long as the input lasts, so they are left
                // out of the stuck check. The others have to end by themselves.
                const bool heldByInput = f.action == Action::Idle || f.action == Action::Walk || f.action == Action::Crouch ||
                                         f.action == Action::Block || f.action == Action::CrouchBlock;
                // Outside the fight a fighter may rightly stay down or celebrate for longer than
                // the limit.
                const bool roundOver = bout.phase() != Bout::Phase::Fight;
                if (!heldByInput && !roundOver) {
                    // Two seconds in one action that input cannot hold counts as stuck.
                    ASSERT_LT(sameFor[static_cast<std::size_t>(p)], 120) << fighting::actionName(f.action);
                }
            }
            // Spacing is checked only with both on the ground, because a jumper may pass over the
            // other.
            if (bout.fighter(0).grounded() && bout.fighter(1).grounded()) {
                ASSERT_GE(std::abs(bout.distance()), 0.8f - 1e-4f);
            }
        }
        EXPECT_TRUE(bout.gameOver()) << "seed " << seed;
        games += bout.gameOver();
    }
    // One for each seed: the mashing has to bring all four games to an end.
    EXPECT_EQ(games, 4);
}

}  // namespace
}  // namespace boutrulestest
