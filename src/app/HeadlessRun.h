#pragma once
// The headless run: no window, renderer or sound device; a virtual clock
// advances exactly 1/60 s per frame as fast as the machine allows. With a
// script the driver plays it; without one the game runs --frames frames, or
// until it asks to quit, or 60 s on the virtual clock. Then a normal exit: the
// scene goes and the preferences are flushed.
#include <ostream>

#include "app/CommandLine.h"

namespace engine { class Engine; }

namespace app {

inline constexpr long long kDefaultHeadlessFrames = 60 * 60;  // 60 s at 60 frames a second

// The engine holds the registered game and has not started. Returns the exit code.
int runHeadless(engine::Engine& engine, const Options& options, std::ostream& err);

}  // namespace app
