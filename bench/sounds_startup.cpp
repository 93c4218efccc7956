// What the game's sounds cost at start-up. Every clip is synthesized in
// code; the long ones (the menu theme, the crowd, its cheering) are kept in
// the data folder after the first run and made on a worker thread while the
// first scene waits, so the main thread pays only for starting that worker.
//
//   BM_SoundMake/<clip>        making one clip from its recipe (first run)
//   BM_SoundReadKept/<clip>    reading a long clip's kept copy (later runs)
//   BM_SoundsMainThread/...    the main thread's cost of a start-up's sounds
//   BM_SoundsReady/...         from start-up until every clip is ready, on
//                              the worker, for a first and a later run
//   BM_FirstPlayOnDevice/...   the main thread's cost of first playing the
//                              menu theme on an open (dummy) device: with the
//                              device copy the worker made (the game's case),
//                              and for a clip that has none and is converted
//                              then (worker=0)
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/Clips.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Engine.h"

namespace {

namespace fs = std::filesystem;

fs::path scratch(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("ironring-bench-sounds-" + std::to_string(::getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void BM_SoundMake(benchmark::State& state, const audio::ClipRecipe* recipe) {
    for (auto _ : state) benchmark::DoNotOptimize(recipe->make());
}

void BM_SoundReadKept(benchmark::State& state, const audio::ClipRecipe* recipe) {
    const fs::path dir = scratch("kept");
    audio::loadOrMake(*recipe, dir);
    for (auto _ : state) benchmark::DoNotOptimize(audio::loadOrMake(*recipe, dir));
    fs::remove_all(dir);
}

engine::EngineOptions withFolder(const fs::path& dir) {
    engine::EngineOptions o = engine::EngineOptions::inMemory(1);
    o.inMemoryPrefs = false;
    o.dataDir = dir;
    return o;
}

bool allReady(engine::Engine& e) {
    for (const auto& r : audio::clipRecipes())
        if (!audio::clipReady(e, r.path)) return false;
    return true;
}

// laterRun: the kept copies are already in the data folder.
void startUp(benchmark::State& state, bool laterRun, bool waitForAll) {
    const fs::path dir = scratch(laterRun ? "later" : "first");
    if (laterRun) {
        engine::Engine warm(withFolder(dir));
        audio::registerClips(warm);
        audio::makeClipsInBackground(warm);
        while (!allReady(warm)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!laterRun) {
            for (const auto& r : audio::clipRecipes()) fs::remove(dir / audio::cacheFileName(r));
        }
        {
            engine::Engine e(withFolder(dir));
            audio::registerClips(e);
            state.ResumeTiming();
            audio::makeClipsInBackground(e);
            if (waitForAll)
                while (!allReady(e)) std::this_thread::sleep_for(std::chrono::microseconds(200));
            state.PauseTiming();
            while (!allReady(e)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        state.ResumeTiming();
    }
    fs::remove_all(dir);
}

void BM_SoundsMainThread(benchmark::State& state) { startUp(state, state.range(0) == 1, false); }
BENCHMARK(BM_SoundsMainThread)->ArgName("laterRun")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_SoundsReady(benchmark::State& state) { startUp(state, state.range(0) == 1, true); }
BENCHMARK(BM_SoundsReady)->ArgName("laterRun")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_FirstPlayOnDevice(benchmark::State& state) {
    const bool worker = state.range(0) == 1;
    const fs::path dir = scratch("device");
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    engine::Engine e(withFolder(dir));
    audio::registerClips(e);
    audio::makeClipsInBackground(e);
    while (!allReady(e)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    e.step(1.0f / 60.0f);  // the worker's clips handed over
    auto& sound = e.service<audio::AudioSystem>();
    if (!sound.openDevice()) {
        state.SkipWithError("no dummy audio driver");
        return;
    }
    const auto made = e.resources().load<audio::AudioClip>("Music/Menu");
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh clip each time, so the device has no copy of it yet.
        auto clip = std::make_shared<audio::AudioClip>("Music/Menu", made->channels(), made->samples());
        if (worker) clip->prepareForDevice();
        state.ResumeTiming();
        sound.playMusic(clip);
        state.PauseTiming();
        sound.stopMusic();
        clip.reset();
        sound.update();
        state.ResumeTiming();
    }
    sound.closeDevice();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    fs::remove_all(dir);
}
BENCHMARK(BM_FirstPlayOnDevice)->ArgName("worker")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

const int registered = [] {
    for (const auto& r : audio::clipRecipes()) {
        benchmark::RegisterBenchmark((std::string("BM_SoundMake/") + r.path).c_str(), BM_SoundMake, &r)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
        if (r.cached)
            benchmark::RegisterBenchmark((std::string("BM_SoundReadKept/") + r.path).c_str(), BM_SoundReadKept, &r)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(10);
    }
    return 0;
}();

}  // namespace

BENCHMARK_MAIN();
