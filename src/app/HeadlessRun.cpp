/*
 * Runs the game without a window: it starts the engine, plays a script or steps a number of
 * frames, and shuts the engine down. Both ways of running take their frames from the same stepper,
 * which can hold them to the wall clock. Shutdown happens here on each way out, including a failed
 * start, because neither the driver nor the frame loop does it.
 */
#include "app/HeadlessRun.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <thread>

#include "app/Driver.h"
#include "platform/engine/Engine.h"

namespace app {

namespace {

// One frame of 1/60 s; with `realtime` it first waits until the wall clock
// has caught up with the game's, so a frame never runs ahead of real time.
std::function<void()> frameStepper(engine::Engine& engine, bool realtime) {
    // The stepper keeps a reference, so the engine must outlive it.
    if (!realtime) return [&engine] { engine.step(Driver::kFrameSeconds); };
    using Clock = std::chrono::steady_clock;
    // The start time and frame count live inside the closure, hence mutable. Each due time is
    // counted from the start and not from the previous frame, so small sleep errors do not add up:
    // frame 120 is due 2 s after the start. A late frame does not wait, which lets the game catch
    // up.
    return [&engine, begin = Clock::now(), frames = 0LL]() mutable {
        const auto due = begin + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(static_cast<double>(frames) * Driver::kFrameSeconds));
        std::this_thread::sleep_until(due);
        ++frames;
        engine.step(Driver::kFrameSeconds);
    };
}

int runFrames(engine::Engine& engine, long long frames, bool realtime) {
    auto step = frameStepper(engine, realtime);
    // The quit request is tested before each step, so a request made during a frame ends the loop
    // once that frame is complete. The exit code is 0 either way.
    for (long long i = 0; i < frames && !engine.device().quitRequested(); ++i) step();
    return 0;
}

int runScriptFile(engine::Engine& engine, const std::filesystem::path& file, bool realtime, std::ostream& err) {
    std::ifstream in(file);
    if (!in) {
        err << "The script " << file.string() << " could not be opened" << std::endl;
        return kUsageExitCode;
    }
    Driver driver(engine, std::cout, err);
    driver.stepFrame = frameStepper(engine, realtime);
    return driver.run(in);
}

}  // namespace

int runHeadless(engine::Engine& engine, const Options& options, std::ostream& err) {
    if (!engine.start()) {
        err << "The game could not start; the log above says why" << std::endl;
        engine.shutdown();
        return 1;
    }
    // A script takes precedence: when one is given, the frame count is not looked at.
    const int code = options.script ? runScriptFile(engine, *options.script, options.realtime, err)
                                    : runFrames(engine, options.frames.value_or(kDefaultHeadlessFrames), options.realtime);
    engine.shutdown();
    return code;
}

}  // namespace app
