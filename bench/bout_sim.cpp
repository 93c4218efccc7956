// Headless computer-against-computer bouts: how many seconds of fighting the
// bout and its two computer players simulate per second of wall time. The
// balance runs of `ironring sim` and any replay checking live on this.
#include <benchmark/benchmark.h>

#include "platform/fighting/Simulation.h"

namespace {

using fighting::Difficulty;

void BM_BoutSim(benchmark::State& state) {
    const auto p1 = static_cast<Difficulty>(state.range(0));
    const auto p2 = static_cast<Difficulty>(state.range(1));
    std::uint64_t seed = 1;
    double simulated = 0.0;
    long long frames = 0;
    for (auto _ : state) {
        const fighting::BoutOutcome o = fighting::simulateBout(p1, p2, seed++);
        benchmark::DoNotOptimize(o.winner);
        frames += o.frames;
    }
    simulated = static_cast<double>(frames) * fighting::Bout::kStep;
    // Simulated seconds over the wall time the loop took.
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["steps_per_bout"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(std::max<std::int64_t>(1, state.iterations())));
}
BENCHMARK(BM_BoutSim)
    ->Args({static_cast<int>(Difficulty::Normal), static_cast<int>(Difficulty::Normal)})
    ->Args({static_cast<int>(Difficulty::VeryEasy), static_cast<int>(Difficulty::Impossible)})
    ->Args({static_cast<int>(Difficulty::Impossible), static_cast<int>(Difficulty::Impossible)})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
