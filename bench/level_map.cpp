// The level map on the software renderer (offscreen, Mesa's llvmpipe): opening
// it and scrolling it, with 50 markers, stars and boxes drawn, as shares of a
// 60 Hz frame. Frames end with glFinish, so the GPU's work counts.
//
//   bench_level_map                  the benchmarks
//   bench_level_map --shots DIR      pictures of the map's foot, middle and top
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/levelmap/GroundArt.h"
#include "platform/levelmap/LevelMap.h"
#include "platform/levelmap/MapArt.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "OffscreenScreen.h"

namespace content { void registerLevelMapPreview(engine::Resources&); }

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

using bench::screen;

std::unique_ptr<engine::Engine> freshEngine() {
    auto e = std::make_unique<engine::Engine>(engine::EngineOptions::inMemory(1));
    content::registerLevelMapPreview(e->resources());
    return e;
}

// As the game starts: the map's art painted on workers while the start-up
// scene shows. Waits until the sprites are done, as a second or so of
// start-up is.
std::unique_ptr<engine::Engine> startedEngine() {
    auto e = freshEngine();
    levelmap::paintArtAhead(e->resources(), 50);
    levelmap::sprite(e->resources(), levelmap::Sprite::Ribbon);
    return e;
}

void drawFrame(engine::Engine& e) {
    bench::Screen& s = screen();
    e.step(1.0f / 60.0f);
    s.window->beginFrame();
    s.renderer->render(e.world(), s.window->drawableSize());
    glFinish();
}

levelmap::LevelMap* openMap(engine::Engine& e) {
    e.world().instantiate("Dev/LevelMap");
    return levelmap::LevelMap::find(e);
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void report(benchmark::State& state, double worstMs) {
    // Seconds per frame over 1/60 s, in per cent.
    state.counters["frame_share_pct"] = benchmark::Counter(
        static_cast<double>(state.iterations()) / 6000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["worst_frame_pct"] = worstMs / kFrameMs * 100.0;
}

// The first opening of the map on an engine made (untimed) by `makeEngine`
// each iteration: the objects built and the first frame drawn.
void openFirstTime(benchmark::State& state, std::unique_ptr<engine::Engine> (*makeEngine)()) {
    if (!screen().renderer) return state.SkipWithError(screen().error.c_str());
    double worst = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = makeEngine();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        openMap(*e);
        drawFrame(*e);
        worst = std::max(worst, millisecondsSince(start));
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
    report(state, worst);
}

// A fresh engine each time: the pictures are painted and uploaded, then the first frame drawn.
void BM_MapOpenFirstTime(benchmark::State& state) { openFirstTime(state, freshEngine); }
BENCHMARK(BM_MapOpenFirstTime)->Unit(benchmark::kMillisecond)->Iterations(8)->UseRealTime();

// The first opening in the game: its art was painted ahead during start-up;
// the objects are built and the first frame uploads the sprites and draws.
void BM_MapOpenFirstTimeAfterStartUp(benchmark::State& state) { openFirstTime(state, startedEngine); }
BENCHMARK(BM_MapOpenFirstTimeAfterStartUp)->Unit(benchmark::kMillisecond)->Iterations(8)->UseRealTime();

// The map menu opened again in the same run: its pictures are kept.
void BM_MapOpenAgain(benchmark::State& state) {
    if (!screen().renderer) return state.SkipWithError(screen().error.c_str());
    auto e = freshEngine();
    openMap(*e);
    drawFrame(*e);
    double worst = 0.0;
    for (auto _ : state) {
        for (auto* map : e->world().findComponents<levelmap::LevelMap>()) e->world().destroy(map->gameObject().root());
        e->world().flushDestroyed();
        const auto start = std::chrono::steady_clock::now();
        openMap(*e);
        drawFrame(*e);
        worst = std::max(worst, millisecondsSince(start));
    }
    report(state, worst);
}
BENCHMARK(BM_MapOpenAgain)->Unit(benchmark::kMillisecond)->UseRealTime();

// Scrolling up and down the whole map at a brisk 1,800 units a second, the
// ground already painted.
void BM_MapScroll(benchmark::State& state) {
    if (!screen().renderer) return state.SkipWithError(screen().error.c_str());
    auto e = freshEngine();
    levelmap::LevelMap* map = openMap(*e);
    for (float at = 0.0f; at < map->maxScroll(); at += 30.0f) {
        map->setScroll(at);
        drawFrame(*e);
        map->finishGround();
    }
    float direction = -1.0f;
    double worst = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        float next = map->scroll() + direction * 30.0f;
        if (next >= map->maxScroll() || next <= 0.0f) direction = -direction;
        map->setScroll(next);
        drawFrame(*e);
        worst = std::max(worst, millisecondsSince(start));
    }
    report(state, worst);
}
BENCHMARK(BM_MapScroll)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// The first run up the map from a fresh engine, painting the ground as it
// comes into view: one iteration is the whole run; the figures are per frame.
void BM_MapScrollFirstRun(benchmark::State& state) {
    if (!screen().renderer) return state.SkipWithError(screen().error.c_str());
    double total = 0.0, worst = 0.0;
    int frames = 0, plain = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = freshEngine();
        levelmap::LevelMap* map = openMap(*e);
        drawFrame(*e);
        map->setScroll(0.0f);
        state.ResumeTiming();
        for (float at = 0.0f; at <= map->maxScroll(); at += 30.0f, ++frames) {
            const auto start = std::chrono::steady_clock::now();
            map->setScroll(at);
            drawFrame(*e);
            const double ms = millisecondsSince(start);
            total += ms;
            worst = std::max(worst, ms);
            // Frames whose view still shows some ground in its plain colour.
            if (!map->groundInViewShown()) ++plain;
        }
    }
    state.counters["frame_share_pct"] = total / frames / kFrameMs * 100.0;
    state.counters["worst_frame_pct"] = worst / kFrameMs * 100.0;
    state.counters["plain_ground_frames_pct"] = 100.0 * plain / frames;
}
BENCHMARK(BM_MapScrollFirstRun)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Painting one band of ground (512 map units of the map's height), the work
// a frame does when a new stretch of the map scrolls into view.
void BM_PaintGroundBand(benchmark::State& state) {
    const levelmap::MapLayout layout = levelmap::MapLayout::make(50);
    int band = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(levelmap::paintGroundBand(layout, band));
        band = (band + 1) % levelmap::groundBandCount(layout);
    }
    state.counters["frame_share_pct"] = benchmark::Counter(
        static_cast<double>(state.iterations()) / 6000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PaintGroundBand)->Unit(benchmark::kMillisecond);

// What a frame costs with nothing on screen, on this machine now: the floor
// under the figures above (a shared machine's load moves it).
void BM_EmptyFrame(benchmark::State& state) {
    if (!screen().renderer) return state.SkipWithError(screen().error.c_str());
    auto e = freshEngine();
    double worst = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        drawFrame(*e);
        worst = std::max(worst, millisecondsSince(start));
    }
    report(state, worst);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

int saveShots(const std::string& dir) {
    if (!screen().renderer) {
        std::cerr << "no offscreen renderer: " << screen().error << '\n';
        return 1;
    }
    auto e = freshEngine();
    levelmap::LevelMap* map = openMap(*e);
    const float opened = map->scroll();
    struct Shot {
        const char* name;
        float share;  // of the way up
    };
    // The foot with level 1, then the map as it opens (at the current level,
    // the middle of the career), a region border, and the top.
    const Shot shots[] = {{"level_map_start.png", 0.0f},
                          {"level_map_middle.png", -1.0f},
                          {"level_map_border.png", 0.165f},
                          {"level_map_end.png", 0.93f}};
    for (const Shot& shot : shots) {
        map->setScroll(shot.share >= 0.0f ? map->maxScroll() * shot.share : opened);
        drawFrame(*e);
        map->finishGround();
        for (int i = 0; i < 30; ++i) drawFrame(*e);
        const std::string file = dir + "/" + shot.name;
        if (!render::saveScreenshot(file)) {
            std::cerr << "could not save " << file << '\n';
            return 1;
        }
        std::cout << file << '\n';
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--shots") == 0) return saveShots(argv[i + 1]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
