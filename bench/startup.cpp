// Start-up to the main menu and a bout's set-up, against the game's own
// waits. The game clock advances 1/60 s per frame and frames keep that pace
// (one done early sleeps out the rest of its 1/60 s, as it would wait for the
// display); every frame whose work takes longer delays what the player sees
// by the difference, so
//
//   waits_s      game time the screens themselves wait (the first scene's
//                hand-over and the loading overlay, or the scene load and
//                the bout's fades): what a machine of infinite speed shows
//   beyond_ms    wall time beyond those waits: the start call itself plus
//                each frame's overrun of its 1/60 s
//   worst_ms     the longest single frame
//   over_steady_ms  offscreen, when the steady frame itself takes longer than
//                1/60 s: each frame's overrun of the steady second's 90th
//                percentile frame instead of its median. Every frame of a
//                software-rendered bout wobbles a few ms around the median,
//                and beyond_ms adds up those wobbles over some 150 frames;
//                this leaves what the set-up itself cost. Otherwise the same
//                as beyond_ms.
//
// *Headless runs the game's update alone; *Offscreen also draws each frame on
// Mesa's llvmpipe (to glFinish), so first uploads of meshes and textures count.
// A steady frame of the bout that already takes longer than 1/60 s to draw
// on the software renderer is not set-up: offscreen overruns are counted over
// the slower of 1/60 s and the steady frame after the set-up.
// First runs start on an empty data folder; later runs on the folder a first
// run left (the long sounds kept there).
//
//   bench_startup --trace   lists the frames over 4 ms of every start-up and bout,
//                           each with the share its update took (the rest is drawing)
//                           and the main thread's CPU time in it (the wall time
//                           beyond that is waiting for a core or for the GPU), and
//                           offscreen the pictures the frame sent to the GPU
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "content/Game.h"
#include "menus/MainMenuListener.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scenes.h"
#include "platform/fighting/BattleController.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "state/GameSettings.h"
#include "OffscreenScreen.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kAfterFrames = 60;  // a second after the screen is there: its fade-in

bool gTrace = false;

fs::path scratch(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("ironring-bench-startup-" + std::to_string(::getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// The main thread's own CPU time: on a loaded machine the wall time of a
// frame also holds the time the thread waited for a core.
double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

struct Window {
    int frames = 0;
    double beyondMs = 0.0, overSteadyMs = 0.0, worstMs = 0.0, steadyMs = 0.0;
    double waits() const { return frames / 60.0; }
};

struct Run {
    std::unique_ptr<engine::Engine> engine;
    bool draw = false;
    bool traced = false;  // keep the slow frames of this run
    // Frames keep a player's pace: one that is done early waits out its
    // 1/60 s, as a frame waits for the display, so workers started by the
    // game get the real time its waits give them.
    bool paced = true;
    struct Slow {
        int frame;
        std::string scene;
        double ms, updateMs, cpuMs;
        int uploads;
        std::size_t uploadedKb;
    };
    std::vector<Slow> trace;
    int frames = 0;

    double frame() {
        const auto t = Clock::now();
        const double cpu = threadCpuMs();
        engine->step(1.0f / 60.0f);
        const double updateMs = msSince(t);
        ++frames;
        int uploads = 0;
        std::size_t uploadedKb = 0;
        if (draw) {
            bench::Screen& s = bench::screen();
            s.window->beginFrame();
            s.renderer->render(engine->world(), s.window->drawableSize());
            glFinish();
            uploads = s.renderer->stats().textureUploads;
            uploadedKb = s.renderer->stats().uploadedBytes / 1024;
        }
        const double ms = msSince(t);
        if (traced && ms > 4.0)
            trace.push_back({frames, engine->scenes().activeName(), ms, updateMs, threadCpuMs() - cpu, uploads, uploadedKb});
        if (paced && ms < kFrameMs) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(kFrameMs - ms));
        return ms;
    }
    // Frames until `done`, then kAfterFrames more; overruns over `budgetMs`.
    bool until(const std::function<bool()>& done, Window& w, int limit = 1800) {
        std::vector<double> frames;
        while (!done()) {
            if (static_cast<int>(frames.size()) >= limit) return false;
            frames.push_back(frame());
        }
        for (int i = 0; i < kAfterFrames; ++i) frames.push_back(frame());
        // The steady frame: the median of a further second.
        std::vector<double> steady;
        for (int i = 0; i < 60; ++i) steady.push_back(frame());
        std::sort(steady.begin(), steady.end());
        w.steadyMs = steady[30];
        const double budget = std::max(kFrameMs, draw ? w.steadyMs : 0.0);
        const double steadyBand = std::max(kFrameMs, draw ? steady[54] : 0.0);
        w.frames += static_cast<int>(frames.size());
        for (double ms : frames) {
            w.beyondMs += std::max(0.0, ms - budget);
            w.overSteadyMs += std::max(0.0, ms - steadyBand);
            w.worstMs = std::max(w.worstMs, ms);
        }
        return true;
    }
};

std::unique_ptr<engine::Engine> makeEngine(const fs::path& dir, bool bout) {
    engine::EngineOptions o = engine::EngineOptions::inMemory(5);
    o.inMemoryPrefs = false;
    o.dataDir = dir;
    auto e = std::make_unique<engine::Engine>(o);
    content::registerGame(*e);
    e->prefs().setString("tempPlayerName", "Rocco");
    if (bout) e->service<GameSettings>().developerBout = DeveloperBout{14, 3, "Normal", "", 1};
    return e;
}

void report(benchmark::State& state, const Window& w, double n) {
    state.counters["waits_s"] = w.waits() / n;
    state.counters["beyond_ms"] = w.beyondMs / n;
    state.counters["over_steady_ms"] = w.overSteadyMs / n;
    state.counters["worst_ms"] = w.worstMs;
    state.counters["steady_ms"] = w.steadyMs;
}

void printTrace(const char* what, const Run& run) {
    if (!run.traced) return;
    std::cerr << what << (run.draw ? ", offscreen" : ", headless")
              << ": frames over 4 ms (frame, scene, whole, of it the update, the main thread's CPU"
              << (run.draw ? ", pictures uploaded)\n" : ")\n");
    for (const auto& f : run.trace) {
        std::cerr << "  " << f.frame << "  " << f.scene << "  " << f.ms << " ms  " << f.updateMs << " ms  " << f.cpuMs << " ms";
        if (run.draw) std::cerr << "  " << f.uploads << " (" << f.uploadedKb << " KB)";
        std::cerr << "\n";
    }
}

// From the start call to a second after the main menu is up.
void BM_StartUpToMainMenu(benchmark::State& state, bool draw, bool laterRun) {
    if (draw && !bench::screen().renderer) return state.SkipWithError(bench::screen().error.c_str());
    const fs::path dir = scratch("menu");
    if (laterRun) {
        Run first{makeEngine(dir, false), false, false, false, {}};
        Window ignored;
        first.engine->start();
        first.until([&] { return first.engine->world().findComponent<MainMenuListener>() != nullptr; }, ignored);
        // Let the sound worker finish and keep its clips.
        for (int i = 0; i < 600; ++i) first.frame();
    }
    Window total;
    const bool traceNext = gTrace;
    for (auto _ : state) {
        state.PauseTiming();
        if (!laterRun) {
            fs::remove_all(dir);
            fs::create_directories(dir);
        }
        Run run{makeEngine(dir, false), draw, traceNext, true, {}};
        state.ResumeTiming();
        const auto t = Clock::now();
        if (!run.engine->start()) return state.SkipWithError("the game did not start");
        const double startCall = msSince(t);
        total.beyondMs += startCall;
        total.overSteadyMs += startCall;
        if (!run.until([&] { return run.engine->world().findComponent<MainMenuListener>() != nullptr; }, total))
            return state.SkipWithError("no main menu after 30 s");
        state.PauseTiming();
        printTrace("start-up", run);
        run.engine.reset();
        state.ResumeTiming();
    }
    report(state, total, static_cast<double>(state.iterations()));
    fs::remove_all(dir.parent_path());
}

// A developer bout: from the frame the start scene hands over to the bout's
// scene (its load begins) to a second after the bout is up.
void BM_BoutSetUp(benchmark::State& state, bool draw) {
    if (draw && !bench::screen().renderer) return state.SkipWithError(bench::screen().error.c_str());
    const fs::path dir = scratch("bout");
    Window total;
    const bool traceNext = gTrace;
    for (auto _ : state) {
        state.PauseTiming();
        Run run{makeEngine(dir, true), draw, traceNext, true, {}};
        if (!run.engine->start()) return state.SkipWithError("the game did not start");
        for (int i = 0; i < 1800 && !run.engine->scenes().isLoading(); ++i) run.frame();
        run.trace.clear();
        state.ResumeTiming();
        if (!run.until([&] { return run.engine->world().findComponent<fighting::BattleController>() != nullptr; }, total))
            return state.SkipWithError("no bout after 30 s");
        state.PauseTiming();
        printTrace("bout set-up", run);
        run.engine.reset();
        state.ResumeTiming();
    }
    report(state, total, static_cast<double>(state.iterations()));
    fs::remove_all(dir.parent_path());
}

BENCHMARK_CAPTURE(BM_StartUpToMainMenu, FirstRunHeadless, false, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_StartUpToMainMenu, LaterRunHeadless, false, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_StartUpToMainMenu, LaterRunOffscreen, true, true)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_BoutSetUp, Headless, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_BoutSetUp, Offscreen, true)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--trace") == 0) gTrace = true;
        else args.push_back(argv[i]);
    }
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
