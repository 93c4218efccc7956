/*
 * Models how strong a player is at each career level and measures how often a strategy wins there.
 * careerLevel turns estimated earnings into upgrades and pairs the player with that level's
 * opponent; playLevel runs seeded bouts between the two and counts the results; measureCareer
 * repeats this over a range of levels. Seeds derive only from the caller's seed and the bout
 * number, so each level and strategy meets the same series.
 */
#include "app/CareerBalance.h"

#include <algorithm>
#include <memory>

#include "modes/BridgeMapListener.h"
#include "platform/fighting/ComputerOpponent.h"
#include "platform/fighting/ReferencePlayer.h"
#include "platform/fighting/Simulation.h"
#include "platform/fighting/SimplePlayers.h"

namespace app {

namespace {

constexpr int kStartCoins = 200;
constexpr int kHealthStart = 1600, kHealthStep = 100, kHealthPrice = 50, kHealthTop = 5000;
constexpr int kPowerStart = 450, kPowerStep = 20, kPowerPrice = 100, kPowerTop = 2000;
constexpr float kOpponentGauge = 450.0f;  // every opponent of the roster

}  // namespace

fighting::Difficulty careerDifficulty(int level) {
    // The career map's own table, so the measured curve is the one players climb.
    fighting::Difficulty d = fighting::Difficulty::VeryEasy;
    // Out-of-range levels are pulled in first, so level 0 gives the difficulty of level 1.
    BridgeMapListener::difficultyForLevel(std::clamp(level, 1, kCareerLevels), d);
    return d;
}

CareerLevel careerLevel(int level) {
    level = std::clamp(level, 1, kCareerLevels);
    CareerLevel c;
    c.level = level;
    // Level 4 has three wins behind it: 15 × (1 + 2 + 3) = 90, plus the starting 200, makes 290
    // coins. The field keeps this total; the spending below works on a copy.
    c.difficulty = careerDifficulty(level);
    // Coins of the levels won so far, at the average pay of 15 × level.
    c.coins = kStartCoins + 15 * level * (level - 1) / 2;
    int coins = c.coins;
    // At level 1 the 200 coins buy four health steps, 1600 to 2000, and no power. Health takes 34
    // steps or 1700 coins to reach 5000, so with 2000 coins the remaining 300 buy three power
    // steps, 450 to 510.
    int health = kHealthStart, power = kPowerStart;
    // Health while it is below the top (a step may pass it), then power.
    while (health <= kHealthTop - 1 && coins >= kHealthPrice) {
        health += kHealthStep;
        coins -= kHealthPrice;
    }
    while (power < kPowerTop && coins >= kPowerPrice) {
        // The last step can pass the top: from 450 in steps of 20, power ends at 2010.
        power += kPowerStep;
        coins -= kPowerPrice;
    }
    c.player = {static_cast<float>(health), static_cast<float>(power)};
    c.opponent = {120.0f * static_cast<float>(level) + 1000.0f, kOpponentGauge};
    return c;
}

const char* strategyName(Strategy s) {
    switch (s) {
        case Strategy::Reference: return "reference";
        case Strategy::Masher: return "masher";
        case Strategy::JabSpammer: return "jab spammer";
    }
    return "?";
}

// Returns a factory, not a player: each call builds a new player, so nothing one bout taught it
// reaches the next. The returned controls own that player through a shared pointer, so copies of
// them drive the same one.
PlayerMaker makerFor(Strategy s) {
    using namespace fighting;
    switch (s) {
        case Strategy::Reference:
            return [](std::uint64_t seed) -> PlayerControls {
                auto p = std::make_shared<ReferencePlayer>(seed);
                return [p](const Bout& b, int i) { return p->think(b, i); };
            };
        case Strategy::Masher:
            return [](std::uint64_t seed) -> PlayerControls {
                auto p = std::make_shared<ButtonMasher>(seed);
                return [p](const Bout& b, int i) { return p->think(b, i); };
            };
        case Strategy::JabSpammer:
            // The seed is ignored because this player is built from its one move alone.
            return [](std::uint64_t) -> PlayerControls {
                auto p = std::make_shared<OneMoveSpammer>(MoveId::Jab);
                return [p](const Bout& b, int i) { return p->think(b, i); };
            };
    }
    // A value outside the enumeration yields empty controls.
    return [](std::uint64_t) { return PlayerControls{}; };
}

LevelResult playLevel(int level, const PlayerMaker& make, int bouts, std::uint64_t seed) {
    const CareerLevel c = careerLevel(level);
    LevelResult r;
    r.level = c.level;
    for (int i = 0; i < bouts; ++i) {
        // Three distinct seeds per bout: with seed 7, bout 0 uses 7 for the bout, 15 for the
        // computer and 16 for the player, and bout 1 uses 8, 17 and 18.
        const std::uint64_t s = seed + static_cast<std::uint64_t>(i);
        // Built anew for each bout and captured by reference below, so it must outlive the
        // playBout call.
        fighting::ComputerOpponent computer(c.difficulty, s * 2 + 1);
        const fighting::BoutOutcome o =
            fighting::playBout(fighting::BoutSettings{}, {c.player, c.opponent}, s, make(s * 2 + 2),
                               [&computer](const fighting::Bout& b, int p) { return computer.think(b, p); });
        ++r.bouts;
        // Index 0 is the career player, passed first above, and 1 the opponent; any other winner
        // counts as a draw.
        if (o.winner == 0) ++r.wins;
        else if (o.winner == 1) ++r.losses;
        else ++r.draws;
    }
    return r;
}

std::vector<LevelResult> measureCareer(Strategy strategy, int bouts, std::uint64_t seed, int first, int last) {
    std::vector<LevelResult> out;
    first = std::clamp(first, 1, kCareerLevels);
    // Uses the clamped `first` as its lower bound, so a reversed range such as 8 to 3 still plays
    // one level, 8, if the career is that long.
    last = std::clamp(last, first, kCareerLevels);
    const PlayerMaker make = makerFor(strategy);
    for (int level = first; level <= last; ++level) out.push_back(playLevel(level, make, bouts, seed));
    return out;
}

}  // namespace app
