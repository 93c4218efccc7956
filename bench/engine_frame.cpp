// The engine's own cost per frame: a headless scene of N objects (1,000,
// 10,000, 100,000) with three components each, one of them idle, as a share
// of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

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

// Seconds per frame divided by 1/60 s, in per cent: elapsed / (iterations / 6000).
void reportFrameShare(benchmark::State& state) {
    state.counters["frame_share_pct"] = benchmark::Counter(
        static_cast<double>(state.iterations()) / 6000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Every object carries a spinner, a counter and an idle component.
void BM_EngineFrame(benchmark::State& state) {
    engine::EngineOptions o = engine::EngineOptions::inMemory(1);
    engine::Engine e(o);
    const int objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        auto& obj = e.world().create("Object" + std::to_string(i));
        obj.addComponent<Spin>();
        obj.addComponent<Counter>();
        obj.addComponent<Idle>();
    }
    e.step(1.0f / 60);
    for (auto _ : state) e.step(1.0f / 60);
    reportFrameShare(state);
}
BENCHMARK(BM_EngineFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The floor under BM_EngineFrame: the same scene, the same 30,000 virtual calls
// (one physics step and one update per frame), made by a bare loop over plain
// vectors of the busy components in creation order. What BM_EngineFrame costs
// above this is the engine's own dispatch; this much is the components' bodies
// and the memory they live in.
void BM_EngineFrameBareCalls(benchmark::State& state) {
    engine::EngineOptions o = engine::EngineOptions::inMemory(1);
    engine::Engine e(o);
    const int objects = static_cast<int>(state.range(0));
    std::vector<engine::Component*> fixedCalls, updateCalls;
    for (int i = 0; i < objects; ++i) {
        auto& obj = e.world().create("Object" + std::to_string(i));
        auto& spin = obj.addComponent<Spin>();
        auto& counter = obj.addComponent<Counter>();
        obj.addComponent<Idle>();
        updateCalls.push_back(&spin);
        updateCalls.push_back(&counter);
        fixedCalls.push_back(&counter);
    }
    e.step(1.0f / 60);
    for (auto _ : state) {
        for (engine::Component* c : fixedCalls) c->fixedUpdate();
        for (engine::Component* c : updateCalls) c->update();
        benchmark::ClobberMemory();
    }
    reportFrameShare(state);
}
BENCHMARK(BM_EngineFrameBareCalls)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A scene as the game builds them: most objects carry only idle components
// (layout, images, meshes), one in fifty has something to do each frame.
void BM_EngineFrameMostlyIdle(benchmark::State& state) {
    engine::EngineOptions o = engine::EngineOptions::inMemory(1);
    engine::Engine e(o);
    const int objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        auto& obj = e.world().create("Object" + std::to_string(i));
        obj.addComponent<Idle>();
        obj.addComponent<Idle>();
        if (i % 50 == 0) obj.addComponent<Spin>();
    }
    e.step(1.0f / 60);
    for (auto _ : state) e.step(1.0f / 60);
    reportFrameShare(state);
}
BENCHMARK(BM_EngineFrameMostlyIdle)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Loading the next scene clears this one: N roots, each with the three
// components above, destroyed at once. With the second argument 1 the game
// destroys every root itself in one frame instead, and the frame's end takes
// them away.
void BM_SceneClear(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const bool byFrame = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<engine::Engine>(engine::EngineOptions::inMemory(1));
        for (int i = 0; i < objects; ++i) {
            auto& obj = e->world().create("Object" + std::to_string(i));
            obj.addComponent<Spin>();
            obj.addComponent<Counter>();
            obj.addComponent<Idle>();
        }
        e->step(1.0f / 60);
        state.ResumeTiming();
        if (byFrame) {
            const auto roots = e->world().roots();
            for (const auto& r : roots) e->world().destroy(r.get());
            e->step(1.0f / 60);
        } else {
            e->world().clearScene();
        }
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SceneClear)->ArgsProduct({{1000, 10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
