#pragma once
// The engine's one small context: the clock, the random source, the scene
// graph, scenes and resources, preferences, the data folder, the log, the
// device and the analytics service, plus typed services that kits add (the
// fighting framework, audio, input …). Exactly one engine exists while the
// game runs; Engine::current() reaches it from the game's static classes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Analytics.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace engine {

struct EngineOptions {
    std::filesystem::path dataDir;  // empty: the per-user folder
    bool inMemoryPrefs = false;     // no files at all (unit tests, benchmarks)
    std::uint64_t seed = 0;         // 0: seeded from the clock
    bool quietConsole = false;
    DeviceSettings device;

    // No files and a silent console, with a fixed seed: unit tests and benchmarks.
    static EngineOptions inMemory(std::uint64_t seed = 1) {
        EngineOptions o;
        o.inMemoryPrefs = true;
        o.quietConsole = true;
        o.seed = seed;
        return o;
    }
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    Time& time() { return time_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    Prefs& prefs() { return prefs_; }
    DataFolder& dataFolder() { return dataFolder_; }
    Device& device() { return device_; }
    Analytics& analytics() { return analytics_; }
    Resources& resources() { return resources_; }
    Scenes& scenes() { return scenes_; }
    World& world() { return *world_; }
    const EngineOptions& options() const { return options_; }

    // A kit's service, created on first use and destroyed with the engine.
    template <class T>
    T& service() {
        auto& slot = services_[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::shared_ptr<void>(new T(*this), [](void* p) { delete static_cast<T*>(p); });
            serviceOrder_.push_back(slot);
        }
        return *static_cast<T*>(slot.get());
    }
    template <class T>
    T* findService() {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Work from other threads, delivered on the main thread at the start of a frame.
    void post(std::function<void()> work);
    // Called at the start of every frame, before the scene (input, audio).
    void addFrameHook(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }
    // Called at the end of every frame, after the late updates: for what
    // follows the frame's final poses (a skinned body before it is drawn).
    void addEndOfFrameHook(std::function<void()> hook) { endOfFrameHooks_.push_back(std::move(hook)); }

    // Loads the first scene in build order.
    bool start();
    // Runs one frame of the given real length (seconds).
    void step(float unscaledDelta);
    // The app goes to the background or comes back.
    void setPaused(bool paused);
    // Normal exit: destroys the scene and flushes the preferences.
    void shutdown();

private:
    EngineOptions options_;
    Log log_;
    Time time_;
    Random random_;
    Prefs prefs_;
    DataFolder dataFolder_;
    Device device_;
    Analytics analytics_;
    Resources resources_;
    Scenes scenes_;
    std::unique_ptr<World> world_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::shared_ptr<void>> serviceOrder_;
    std::vector<std::function<void()>> frameHooks_;
    std::vector<std::function<void()>> endOfFrameHooks_;
    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    bool shutDown_ = false;
};

}  // namespace engine
