#pragma once
// Everything between the command line and the first frame: the settings, the
// engine, the game's registration and the mode of running. main() passes the
// game in, so the app layer does not depend on it.
#include <cstdint>
#include <functional>
#include <ostream>

#include "app/CommandLine.h"
#include "app/Settings.h"
#include "platform/engine/Engine.h"

namespace app {

using RegisterGame = std::function<void(engine::Engine&)>;

engine::EngineOptions engineOptionsFor(const Options& options, const Settings& settings, std::uint64_t seed);
// Logs what reading the settings said and hands the game its share.
void installSettings(engine::Engine& engine, const LoadedSettings& loaded);
// A seed from the clock, never 0 (the engine reads 0 as "pick one").
std::uint64_t clockSeed();

// Runs the game as the options say and returns the process's exit code.
int runGame(const Options& options, const RegisterGame& registerGame, std::ostream& err);

}  // namespace app
