#pragma once
// Bouts without the engine: whole bouts as fast as the CPU allows, for
// balancing the difficulties and for benchmarks.
#include <array>
#include <cstdint>
#include <functional>

#include "platform/fighting/Bout.h"
#include "platform/fighting/Difficulty.h"

namespace fighting {

struct BoutOutcome {
    int winner = -1;       // 0, 1, or -1 for a draw
    int rounds = 0;
    long long frames = 0;  // steps of 1/60 s
};

struct SimTotals {
    int bouts = 0, p1Wins = 0, p2Wins = 0, draws = 0, rounds = 0;
    double simSeconds = 0.0;
};

// Whoever plays a fighter: asked once per step for that fighter's controls
// (a computer opponent, a scripted player).
using PlayerControls = std::function<FighterInput(const Bout&, int player)>;

// One bout between any two players. `onStep`, when set, sees the bout after
// every step (tests compare runs).
BoutOutcome playBout(const BoutSettings& settings, const std::array<FighterStats, 2>& stats, std::uint64_t seed,
                     const PlayerControls& p1, const PlayerControls& p2,
                     const std::function<void(const Bout&)>& onStep = {});

// One bout between two computer players, settings as the framework's defaults.
BoutOutcome simulateBout(Difficulty p1, Difficulty p2, std::uint64_t seed,
                         const std::function<void(const Bout&)>& onStep = {});
// `bouts` bouts with seeds seed, seed + 1, …
SimTotals simulateBouts(Difficulty p1, Difficulty p2, int bouts, std::uint64_t seed);

}  // namespace fighting
