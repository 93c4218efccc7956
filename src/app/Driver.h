#pragma once
// The automation driver: plays a script against the game, one command per
// line, on a virtual clock of 1/60 s frames. Taps, typing and toggles act on
// widgets by the operation they are bound to; expectations read preferences,
// inspected fields, texts, components, the log and analytics events. The
// commands are listed in README-driver.md.
//
// The whole script is checked before anything runs, so a typo on the last
// line costs no time. The first failure stops the run: "line N: …" on the
// error stream and exit code 1. The driver does not shut the engine down;
// the run loop does that after the script, as for a normal exit.
#include <functional>
#include <istream>
#include <ostream>
#include <string>

namespace engine { class Engine; }

namespace app {

class Driver {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    Driver(engine::Engine& engine, std::ostream& out, std::ostream& err);

    // One frame of the game. By default engine.step(kFrameSeconds); a run
    // with a renderer also draws.
    std::function<void()> stepFrame;
    // Saves a picture of the screen to the file; unset in headless runs.
    std::function<bool(const std::string& file)> screenshotHook;
    // The game has a window whose SDL events each frame reads (window-click,
    // window-drag, window-key); false in headless runs.
    bool hasWindow = false;

    // 0 when every command passed, 1 at the first failure.
    int run(std::istream& script);

    engine::Engine& engine() const { return engine_; }
    std::ostream& out() const { return out_; }
    void frames(long long count);

private:
    engine::Engine& engine_;
    std::ostream& out_;
    std::ostream& err_;
};

// A driver with its defaults: dumps and prints to std::cout, failures to err.
int runScript(engine::Engine& engine, std::istream& script, std::ostream& err);

}  // namespace app
