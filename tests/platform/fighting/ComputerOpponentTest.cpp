// The computer opponent: it guards and ducks more the harder it is, reacts no
// faster than its level allows, spends only a full gauge, presses buttons as
// a player would, and can take over a fighter in any state.
#include "platform/fighting/ComputerOpponent.h"

#include <gtest/gtest.h>

#include <set>

// A namespace of its own keeps the `using namespace` below out of the test
// files compiled after this one in the same batch.
namespace computeropponenttest {
namespace {

using namespace fighting;

constexpr Difficulty kAll[] = {Difficulty::VeryEasy, Difficulty::Easy, Difficulty::Normal,
                               Difficulty::Hard, Difficulty::VeryHard, Difficulty::Impossible};

void place(Bout& b, float gap) {
    for (int p = 0; p < 2; ++p) {
        Fighter& f = b.fighter(p);
        f.x = p == 0 ? -gap / 2 : gap / 2;
        f.y = f.vx = f.vy = 0.0f;
        f.facing = p == 0 ? 1 : -1;
        f.action = Action::Idle;
        f.move = MoveId::None;
        f.frame = f.stun = 0;
    }
}

struct Defence {
    int blocked = 0, hit = 0, clear = 0;  // per attack: guarded, taken, or never touched
};

// A level on an average day that takes every attack as it comes: the same
// attack over and over would otherwise be read as a habit and answered.
ComputerOpponent::Style unread(Difficulty d) {
    ComputerOpponent::Style s = ComputerOpponent::style(d);
    s.read = 0.0f;
    return s;
}

// A scripted player 1 throws `attack` at the computer (player 2) from `gap`,
// each time at a moment the computer is free to guard; what became of it.
Defence defend(const ComputerOpponent::Style& style, FighterInput attack, float gap, int attacks = 60) {
    Bout b(BoutSettings{}, {FighterStats{}, FighterStats{}}, 3);
    ComputerOpponent ai(Difficulty::Normal, style, 11);
    while (b.phase() != Bout::Phase::Fight) b.step({FighterInput{}, ai.think(b, 1)});
    int first = 0;  // 0 none yet, 1 hit, 2 blocked
    b.events.hit = [&first](const HitReport& h) {
        if (h.defender == 1 && first == 0) first = h.blocked ? 2 : 1;
    };
    const Fighter& computer = b.fighter(1);
    Defence out;
    for (int i = 0; i < attacks && b.phase() == Bout::Phase::Fight; ++i) {
        b.setLife(0, 1000.0f);
        b.setLife(1, 1000.0f);
        b.removeProjectiles(0);
        place(b, gap);
        for (int s = 0; s < 90 && !(computer.canAct() && computer.grounded()); ++s)
            b.step({FighterInput{}, ai.think(b, 1)});
        Fighter& attacker = b.fighter(0);
        attacker.x = computer.x - gap;
        attacker.action = Action::Idle;
        attacker.move = MoveId::None;
        attacker.stun = 0;
        first = 0;
        for (int s = 0; s < 70; ++s) b.step({s == 0 ? attack : FighterInput{}, ai.think(b, 1)});
        (first == 2 ? out.blocked : first == 1 ? out.hit : out.clear)++;
    }
    return out;
}

FighterInput button(std::uint16_t b, int vertical = 0) {
    FighterInput in;
    in.buttons = b;
    in.vertical = static_cast<std::int8_t>(vertical);
    return in;
}

TEST(ComputerOpponent, HarderLevelsGuardMoreAndAreHitLess) {
    // A jab is out before any level sees it start; a roundhouse or a sweep
    // is slow enough for the quicker levels to guard, at the right height.
    struct Case { const char* name; FighterInput attack; float gap; bool seenInTime; };
    const Case cases[] = {{"jab", button(FighterInput::Punch1), 1.0f, false},
                          {"roundhouse", button(FighterInput::Kick2), 1.2f, true},
                          {"sweep", button(FighterInput::Kick2, -1), 1.2f, true}};
    for (const Case& c : cases) {
        const Defence easiest = defend(unread(Difficulty::VeryEasy), c.attack, c.gap);
        const Defence normal = defend(unread(Difficulty::Normal), c.attack, c.gap);
        const Defence hardest = defend(unread(Difficulty::Impossible), c.attack, c.gap);
        SCOPED_TRACE(testing::Message() << c.name << ": blocked " << easiest.blocked << "/" << normal.blocked << "/"
                                        << hardest.blocked << ", hit " << easiest.hit << "/" << normal.hit << "/"
                                        << hardest.hit);
        EXPECT_LE(hardest.hit, easiest.hit);
        if (!c.seenInTime) continue;
        EXPECT_GE(hardest.blocked, 2 * std::max(1, easiest.blocked));
        EXPECT_GT(hardest.blocked, normal.blocked);
        EXPECT_LT(hardest.hit * 3, easiest.hit * 2);
        EXPECT_LT(normal.hit, easiest.hit);
    }
}

TEST(ComputerOpponent, ItCannotGuardWhatItHasNotSeenYet) {
    // A roundhouse lands 13 steps after the press. Seen 9 steps late there is
    // time to raise the guard; seen 14 late it has landed already.
    const FighterInput kick = button(FighterInput::Kick2);
    ComputerOpponent::Style quick = unread(Difficulty::Impossible);
    quick.anticipate = 0.0f;  // no guessing: only what it sees
    ComputerOpponent::Style slow = quick;
    quick.reaction = 9;
    slow.reaction = 14;
    const Defence seesInTime = defend(quick, kick, 1.2f);
    const Defence seesLate = defend(slow, kick, 1.2f);
    SCOPED_TRACE(testing::Message() << "blocked " << seesInTime.blocked << " against " << seesLate.blocked << ", hit "
                                    << seesInTime.hit << " against " << seesLate.hit);
    EXPECT_GE(seesInTime.blocked, 2 * std::max(1, seesLate.blocked));
    EXPECT_GE(seesLate.hit, 2 * std::max(1, seesInTime.hit));
    // Reaction shortens with the level.
    for (std::size_t i = 1; i < std::size(kAll); ++i)
        EXPECT_LE(ComputerOpponent::style(kAll[i]).reaction, ComputerOpponent::style(kAll[i - 1]).reaction);
    EXPECT_LT(ComputerOpponent::style(Difficulty::Impossible).reaction, ComputerOpponent::style(Difficulty::VeryEasy).reaction);
}

TEST(ComputerOpponent, HarderLevelsDuckFire) {
    const FighterInput fire = button(FighterInput::Fire);
    const Defence easiest = defend(unread(Difficulty::VeryEasy), fire, 4.0f, 40);
    const Defence hardest = defend(unread(Difficulty::Impossible), fire, 4.0f, 40);
    EXPECT_GE(easiest.hit, 20) << "of 40";
    EXPECT_GE(easiest.hit, 2 * hardest.hit) << hardest.hit << " of 40";
}

// Two computers through whole bouts, every input checked as it is given.
TEST(ComputerOpponent, PressesLikeAPlayerAndSpendsOnlyAFullGauge) {
    std::set<int> specials;
    int fires = 0;
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        Bout b(BoutSettings{}, {FighterStats{}, FighterStats{800.0f, 60.0f}}, seed);
        std::array<ComputerOpponent, 2> ai{ComputerOpponent(Difficulty::VeryHard, seed),
                                           ComputerOpponent(Difficulty::Hard, seed + 100)};
        std::array<FighterInput, 2> last{};
        while (!b.gameOver() && b.frame() < 60 * 60 * 10) {
            std::array<FighterInput, 2> in{ai[0].think(b, 0), ai[1].think(b, 1)};
            for (int p = 0; p < 2; ++p) {
                const FighterInput& i = in[static_cast<std::size_t>(p)];
                const Fighter& f = b.fighter(p);
                ASSERT_TRUE(i.horizontal >= -1 && i.horizontal <= 1 && i.vertical >= -1 && i.vertical <= 1);
                ASSERT_EQ(i.buttons & ~0x3F, 0);
                const std::uint16_t attacks = 0x1F;
                ASSERT_EQ(i.buttons & attacks & last[static_cast<std::size_t>(p)].buttons, 0) << "a press is a fresh press";
                if (i.special >= 0) {
                    ASSERT_LT(i.special, kSpecialCount);
                    ASSERT_EQ(f.gauge, f.stats.maxGauge) << "only a full gauge is spent";
                    specials.insert(i.special);
                }
                if (i.held(FighterInput::Fire)) ++fires;
            }
            last = in;
            b.step(in);
        }
        EXPECT_TRUE(b.gameOver());
    }
    EXPECT_GE(specials.size(), 5u) << "it picks among the ten";
    EXPECT_GT(fires, 0);
}

TEST(ComputerOpponent, TakesOverFromAnyState) {
    using Setup = void (*)(Bout&);
    struct Case { const char* name; Setup setup; };
    const Case cases[] = {
        {"intro", [](Bout&) {}},
        {"mid-move, button held", [](Bout& b) { b.step({button(FighterInput::Kick2), {}}); }},
        {"in the air", [](Bout& b) { FighterInput up; up.vertical = 1; b.step({up, {}}); }},
        {"stunned", [](Bout& b) { b.fighter(0).action = Action::HitStun; b.fighter(0).stun = 20; }},
        {"knocked out", [](Bout& b) { b.setLife(0, 1.0f); b.fighter(1).x = b.fighter(0).x + 1.0f; b.step({FighterInput{}, button(FighterInput::Punch1)}); for (int i = 0; i < 10; ++i) b.step({}); }},
        {"after the game", [](Bout& b) { b.endGame(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bout b(BoutSettings{}, {FighterStats{}, FighterStats{}}, 5);
        if (std::string(c.name) != "intro")
            while (b.phase() == Bout::Phase::Intro) b.step({});
        c.setup(b);
        ComputerOpponent ai(Difficulty::Normal, 8);
        const std::uint16_t heldBefore = b.fighter(0).lastButtons;
        int acted = 0;
        for (int i = 0; i < 900; ++i) {
            const FighterInput in = ai.think(b, 0);
            if (i == 0) {
                EXPECT_EQ(in.buttons & heldBefore & 0x1F, 0) << "a button the player held is let go first";
            }
            acted += in != FighterInput{} ? 1 : 0;
            b.step({in, FighterInput{}});  // the battle steps on after the game, for the outro
        }
        if (b.gameOver()) {
            EXPECT_EQ(acted, 0) << "nothing to play for";
        } else {
            EXPECT_GT(acted, 0) << "it plays on";
        }
    }
}

TEST(ComputerOpponent, TheSameSeedPlaysTheSameAndAnotherDoesNot) {
    auto play = [](std::uint64_t aiSeed) {
        Bout b(BoutSettings{}, {FighterStats{}, FighterStats{}}, 1);
        ComputerOpponent a(Difficulty::Normal, aiSeed), c(Difficulty::Normal, 77);
        std::vector<std::uint64_t> sums;
        for (int i = 0; i < 3000; ++i) {
            b.step({a.think(b, 0), c.think(b, 1)});
            sums.push_back(b.checksum());
        }
        return sums;
    };
    EXPECT_EQ(play(5), play(5));
    EXPECT_NE(play(5), play(6));
}

}  // namespace
}  // namespace computeropponenttest
