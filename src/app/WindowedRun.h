#pragma once
// Windowed and offscreen runs: a resizable 1280×720 window (or SDL's
// offscreen driver with --offscreen), the renderer, sound and input, frame by
// frame on the real clock until the game quits.
#include "app/CommandLine.h"

namespace engine { class Engine; }

namespace app {

// The engine holds the registered game and has not started. Returns the exit code.
int runWindowed(engine::Engine& engine, const Options& options);

}  // namespace app
