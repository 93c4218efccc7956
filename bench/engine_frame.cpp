// The engine's own cost per frame: a headless scene of 1,000 objects with
// three components each, as a share of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"

namespace {

struct Spin : engine::Component {
    IR_COMPONENT(Spin)
    void update() override { transform().localPosition.x += engine().time().deltaTime(); }
};
struct Counter : engine::Component {
    IR_COMPONENT(Counter)
    int n = 0;
    void update() override { ++n; }
    void fixedUpdate() override { ++n; }
};
struct Idle : engine::Component {
    IR_COMPONENT(Idle)
};

void BM_EngineFrame1000Objects(benchmark::State& state) {
    engine::EngineOptions o = engine::EngineOptions::inMemory(1);
    engine::Engine e(o);
    for (int i = 0; i < 1000; ++i) {
        auto& obj = e.world().create("Object" + std::to_string(i));
        obj.addComponent<Spin>();
        obj.addComponent<Counter>();
        obj.addComponent<Idle>();
    }
    e.step(1.0f / 60);
    for (auto _ : state) e.step(1.0f / 60);
    // Seconds per frame divided by 1/60 s, in per cent: elapsed / (iterations / 6000).
    state.counters["frame_share_pct"] = benchmark::Counter(
        static_cast<double>(state.iterations()) / 6000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineFrame1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
