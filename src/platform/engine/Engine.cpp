/*
 * Builds the engine's services, runs the frame in a fixed order and takes everything down again.
 * Other threads hand in work through post, and step runs it on the thread that drives the frames.
 * The constructor opens the log file and preferences, start loads the first scene, and shutdown
 * clears the world before the destructor releases the services.
 */
#include "platform/engine/Engine.h"

#include <chrono>

namespace engine {

namespace {
Engine* g_current = nullptr;  // the one running engine; see Engine::current()
}

// Prefs, device and analytics are given log_, so it must stay declared before them in the class.
// g_current is set after the members are built, so their constructors cannot reach this engine
// through current().
Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      random_(options_.seed ? options_.seed
                            : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())),
      prefs_(log_),
      device_(log_, options_.device),
      analytics_(log_),
      world_(std::make_unique<World>(*this)) {
    g_current = this;
    log_.setConsoleEnabled(!options_.quietConsole);
    scenes_.log_ = &log_;
    if (options_.inMemoryPrefs) {
        prefs_.openInMemory();
        return;
    }
    if (dataFolder_.open(options_.dataDir, log_)) {
        log_.openFile(dataFolder_.path() / "ironring.log");
        prefs_.open(dataFolder_.path() / "prefs.sqlite");
    } else {
        // Without a data folder the game still runs, with preferences in memory and no log file.
        prefs_.openInMemory();
    }
}

Engine::~Engine() {
    shutdown();
    world_.reset();  // components may still reach services while they go
    // Destroys nothing yet, since serviceOrder_ holds a second reference to each service; that
    // lets the loop below decide the order.
    services_.clear();
    while (!serviceOrder_.empty()) serviceOrder_.pop_back();  // newest first
    if (g_current == this) g_current = nullptr;
}

// Dereferences without a check, so where an engine may be absent, ask exists() first.
Engine& Engine::current() { return *g_current; }
bool Engine::exists() { return g_current != nullptr; }

void Engine::post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(postMutex_);
    posted_.push_back(std::move(work));
}

bool Engine::start() {
    if (scenes_.count() == 0) {
        log_.error("No scenes in the build");
        return false;
    }
    return scenes_.loadNow(*world_, log_, 0);
}

void Engine::step(float unscaledDelta) {
    // By index: a hook may create a service that adds another hook.
    for (std::size_t i = 0; i < frameHooks_.size(); ++i) frameHooks_[i]();
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(postMutex_);
        // The queue is swapped out under the lock and run after it is released, so work may call
        // post again without a deadlock; what it posts waits for the next frame.
        work.swap(posted_);
    }
    for (auto& w : work) w();
    scenes_.update(*world_, log_);

    const int steps = time_.advance(unscaledDelta);
    World& w = *world_;
    w.runStarts();
    // With steps at 2, two fixed updates run before the frame's single update; with 0, none do.
    for (int i = 0; i < steps; ++i) w.runFixedUpdate();
    w.runUpdate();
    w.runRoutinesAndTimers();
    w.runLateUpdate();
    for (std::size_t i = 0; i < endOfFrameHooks_.size(); ++i) endOfFrameHooks_[i]();
    w.flushDestroyed();
}

void Engine::setPaused(bool paused) { world_->broadcastPause(paused); }

// Runs once, so an explicit call followed by the destructor is fine. The world is cleared before
// the flush, so preferences set while objects go are still included.
void Engine::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    if (world_) world_->clearAll();
    prefs_.flush();
}

}  // namespace engine
