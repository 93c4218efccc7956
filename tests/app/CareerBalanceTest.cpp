// The career's balance: what each level pits the player against, that no
// single repeated move climbs past the easy levels, and that the reference
// player finds the career harder level by level.
#include "app/CareerBalance.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/fighting/SimplePlayers.h"

// A namespace of its own keeps the `using namespace` below out of the test
// files compiled after this one in the same batch.
namespace careerbalancetest {
namespace {

using namespace app;
using fighting::Difficulty;
using fighting::MoveId;

TEST(CareerBalance, LevelsCarryTheCareerNumbers) {
    struct Case {
        int level;
        Difficulty difficulty;
        float health, power, opponentLife;
    };
    // 200 coins buy four health steps before level 1; health tops out at
    // 5000, after which the coins go into power.
    const Case cases[] = {{1, Difficulty::VeryEasy, 2000, 450, 1120}, {4, Difficulty::VeryEasy, 2100, 450, 1480},
                          {5, Difficulty::Easy, 2300, 450, 1600},     {10, Difficulty::Easy, 3300, 450, 2200},
                          {11, Difficulty::Normal, 3600, 450, 2320},  {19, Difficulty::Normal, 5000, 650, 3280},
                          {20, Difficulty::Normal, 5000, 710, 3400},    {30, Difficulty::Hard, 5000, 1450, 4600},
                          {31, Difficulty::VeryHard, 5000, 1530, 4720}, {45, Difficulty::VeryHard, 5000, 2010, 6400},
                          {46, Difficulty::Impossible, 5000, 2010, 6520}, {50, Difficulty::Impossible, 5000, 2010, 7000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        const CareerLevel l = careerLevel(c.level);
        EXPECT_EQ(l.difficulty, c.difficulty);
        EXPECT_EQ(l.player.maxLife, c.health);
        EXPECT_EQ(l.player.maxGauge, c.power);
        EXPECT_EQ(l.opponent.maxLife, c.opponentLife);
    }
    // Out of range is clamped, not read past the table.
    EXPECT_EQ(careerLevel(0).level, 1);
    EXPECT_EQ(careerLevel(-7).opponent.maxLife, 1120);
    EXPECT_EQ(careerLevel(51).level, kCareerLevels);
}

// Walking in and repeating one move, whichever, loses from Normal on, even
// with the extra health the career has given the player by then.
TEST(CareerBalance, NoSingleRepeatedMoveBeatsNormalOrAbove) {
    constexpr int kBouts = 4;
    const MoveId moves[] = {MoveId::Jab,     MoveId::Cross,   MoveId::FrontKick, MoveId::RoundhouseKick,
                            MoveId::LowPunch, MoveId::LowKick, MoveId::JumpKick,  MoveId::Fire};
    const int levels[] = {11, 21, 31, 46};  // the first of Normal, Hard, VeryHard, Impossible
    for (MoveId move : moves) {
        const PlayerMaker spammer = [move](std::uint64_t) -> fighting::PlayerControls {
            auto p = std::make_shared<fighting::OneMoveSpammer>(move);
            return [p](const fighting::Bout& b, int i) { return p->think(b, i); };
        };
        for (int level : levels) {
            const LevelResult r = playLevel(level, spammer, kBouts, 40);
            EXPECT_EQ(r.wins, 0) << fighting::moveData(move).name << " spammer on level " << level << ": " << r.wins
                                 << " of " << r.bouts;
        }
    }
}

TEST(CareerBalance, TheReferencePlayerFindsTheCareerHarderLevelByLevel) {
    constexpr int kBouts = 20;
    const PlayerMaker reference = makerFor(Strategy::Reference);
    const LevelResult first = playLevel(1, reference, kBouts, 1);
    const LevelResult middle = playLevel(25, reference, kBouts, 1);
    const LevelResult last = playLevel(50, reference, kBouts, 1);
    SCOPED_TRACE(testing::Message() << first.wins << " / " << middle.wins << " / " << last.wins << " of " << kBouts);
    EXPECT_GE(first.wins, 16);
    EXPECT_LT(middle.wins, first.wins);
    EXPECT_GE(middle.wins, 7);
    EXPECT_LT(last.wins, middle.wins);
    EXPECT_GE(last.wins, 1) << "the last level can still be won";
    EXPECT_LE(last.wins, 8);
}

}  // namespace
}  // namespace careerbalancetest
