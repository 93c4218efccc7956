#pragma once
// The balance of the career: how a player of a given strategy fares against
// the computer opponent level by level, with the life and power the career
// gives each side at that level.
//
// The career's numbers as the game plays them: the computer's difficulty by
// level, the opponent's life 120 × level + 1000, and the player's stored
// health and power, which grow with what the coins of the levels won before
// could have bought (200 at the start, 10 × level × 1 or 2 per win, so 15 ×
// level on average; health first, +100 for 50 coins up to 5000, then power,
// +20 for 100 coins up to 2000).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/fighting/Bout.h"
#include "platform/fighting/Difficulty.h"
#include "platform/fighting/Simulation.h"

namespace app {

inline constexpr int kCareerLevels = 50;

struct CareerLevel {
    int level = 1;
    fighting::Difficulty difficulty = fighting::Difficulty::VeryEasy;
    int coins = 0;                  // what the player has had to spend by then
    fighting::FighterStats player;  // life = stored health, gauge = stored power
    fighting::FighterStats opponent;
};

// Level 1 to kCareerLevels; anything else is clamped into that range.
CareerLevel careerLevel(int level);
// The computer's difficulty on a career level, as the career map sets it.
fighting::Difficulty careerDifficulty(int level);

// Who plays player 1 against the computer.
enum class Strategy {
    Reference,   // the steady-skill reference player
    Masher,      // walks in and presses a random attack four times a second
    JabSpammer,  // walks in and repeats the jab
};
inline constexpr Strategy kStrategies[] = {Strategy::Reference, Strategy::Masher, Strategy::JabSpammer};
const char* strategyName(Strategy s);  // "reference", "masher", "jab spammer"

struct LevelResult {
    int level = 0;
    int bouts = 0, wins = 0, losses = 0, draws = 0;
    double winRate() const { return bouts > 0 ? 100.0 * wins / bouts : 0.0; }  // in %
};

// A fresh player 1 for the bout seeded `seed`.
using PlayerMaker = std::function<fighting::PlayerControls(std::uint64_t seed)>;
PlayerMaker makerFor(Strategy s);

// `bouts` bouts of the players `make` gives against the computer on career
// level `level`, the bout i seeded seed + i.
LevelResult playLevel(int level, const PlayerMaker& make, int bouts, std::uint64_t seed);

// `bouts` bouts of `strategy` against the computer on each level from
// `first` to `last`. Bout i of every level has the same seed (seed + i), so
// neighbouring levels differ by their numbers, not by their luck.
std::vector<LevelResult> measureCareer(Strategy strategy, int bouts, std::uint64_t seed, int first = 1,
                                       int last = kCareerLevels);

}  // namespace app
