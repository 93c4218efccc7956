#include "platform/fighting/Simulation.h"

#include "platform/fighting/ComputerOpponent.h"

namespace fighting {

namespace {
constexpr long long kFrameLimit = 60LL * 60 * 20;  // a bout that runs away stops after 20 minutes
}

BoutOutcome simulateBout(Difficulty p1, Difficulty p2, std::uint64_t seed,
                         const std::function<void(const Bout&)>& onStep) {
    Bout bout(BoutSettings{}, {FighterStats{}, FighterStats{}}, seed);
    ComputerOpponent ai1(p1, seed * 2 + 1), ai2(p2, seed * 2 + 2);
    while (!bout.gameOver() && bout.frame() < kFrameLimit) {
        bout.step({ai1.think(bout, 0), ai2.think(bout, 1)});
        if (onStep) onStep(bout);
    }
    return {bout.winner(), bout.roundsPlayed(), bout.frame()};
}

SimTotals simulateBouts(Difficulty p1, Difficulty p2, int bouts, std::uint64_t seed) {
    SimTotals t;
    for (int i = 0; i < bouts; ++i) {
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
