#include "app/WindowedRun.h"

#include "platform/engine/Engine.h"

namespace app {

// Not written yet: it waits for the window, renderer, input and audio kits.
// When it is, it opens the window (SDL_VIDEODRIVER=offscreen for
// options.offscreen), feeds SDL events to input::Input, steps the engine on
// the real clock and draws after each frame. With options.script it runs a
// Driver whose stepFrame also draws and whose screenshotHook saves the
// screen; options.screenshotAfter and options.frames end the run the same way.
int runWindowed(engine::Engine& engine, const Options& options) {
    (void)options;
    engine.log().error("windowed mode not available yet");
    engine.shutdown();
    return 1;
}

}  // namespace app
