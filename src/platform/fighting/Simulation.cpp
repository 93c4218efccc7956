/*
 * Runs bouts in a plain loop with no engine behind them. simulateBouts calls simulateBout once per
 * seed, which wires two computer opponents into playBout, and the outcomes are added up.
 */
#include "platform/fighting/Simulation.h"

#include "platform/fighting/ComputerOpponent.h"

namespace fighting {

namespace {
// 60 steps a second for 20 minutes makes 72,000 steps.
constexpr long long kFrameLimit = 60LL * 60 * 20;  // a bout that runs away stops after 20 minutes
}

BoutOutcome playBout(const BoutSettings& settings, const std::array<FighterStats, 2>& stats, std::uint64_t seed,
                     const PlayerControls& p1, const PlayerControls& p2,
                     const std::function<void(const Bout&)>& onStep) {
    Bout bout(settings, stats, seed);
    while (!bout.gameOver() && bout.frame() < kFrameLimit) {
        // Both players decide on the same state before the step changes it. An empty control
        // function leaves its fighter idle.
        bout.step({p1 ? p1(bout, 0) : FighterInput{}, p2 ? p2(bout, 1) : FighterInput{}});
        if (onStep) onStep(bout);
    }
    return {bout.winner(), bout.roundsPlayed(), bout.frame()};
}

BoutOutcome simulateBout(Difficulty p1, Difficulty p2, std::uint64_t seed,
                         const std::function<void(const Bout&)>& onStep) {
    // Seed 0 gives the opponents 1 and 2, seed 1 gives 3 and 4, so the two sides differ and
    // neighbouring bouts share no opponent seed.
    ComputerOpponent ai1(p1, seed * 2 + 1), ai2(p2, seed * 2 + 2);
    return playBout(BoutSettings{}, {FighterStats{}, FighterStats{}}, seed,
                    [&ai1](const Bout& b, int p) { return ai1.think(b, p); },
                    [&ai2](const Bout& b, int p) { return ai2.think(b, p); }, onStep);
}

SimTotals simulateBouts(Difficulty p1, Difficulty p2, int bouts, std::uint64_t seed) {
    SimTotals t;
    for (int i = 0; i < bouts; ++i) {
        // Bout i can be replayed alone by passing seed + i to simulateBout.
        const BoutOutcome o = simulateBout(p1, p2, seed + static_cast<std::uint64_t>(i));
        ++t.bouts;
        if (o.winner == 0) ++t.p1Wins;
        else if (o.winner == 1) ++t.p2Wins;
        else ++t.draws;
        t.rounds += o.rounds;
        t.simSeconds += static_cast<double>(o.frames) * Bout::kStep;
    }
    return t;
}

}  // namespace fighting
