#include "app/HeadlessRun.h"

#include <fstream>
#include <iostream>

#include "app/Driver.h"
#include "platform/engine/Engine.h"

namespace app {

namespace {

int runFrames(engine::Engine& engine, long long frames) {
    for (long long i = 0; i < frames && !engine.device().quitRequested(); ++i) engine.step(Driver::kFrameSeconds);
    return 0;
}

int runScriptFile(engine::Engine& engine, const std::filesystem::path& file, std::ostream& err) {
    std::ifstream in(file);
    if (!in) {
        err << "The script " << file.string() << " could not be opened" << std::endl;
        return kUsageExitCode;
    }
    Driver driver(engine, std::cout, err);
    return driver.run(in);
}

}  // namespace

int runHeadless(engine::Engine& engine, const Options& options, std::ostream& err) {
    if (!engine.start()) {
        err << "The game could not start; the log above says why" << std::endl;
        engine.shutdown();
        return 1;
    }
    const int code = options.script ? runScriptFile(engine, *options.script, err)
                                    : runFrames(engine, options.frames.value_or(kDefaultHeadlessFrames));
    engine.shutdown();
    return code;
}

}  // namespace app
