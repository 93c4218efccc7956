#pragma once
// Scenes by name with a build order. Loading is asynchronous: the call returns
// at once, the old scene keeps running (behind the loading overlay the caller
// put up) for a few frames, then every object not marked to survive is removed
// and the new scene is built.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class World;
class Log;

class Scenes {
public:
    using Build = std::function<void(World&)>;
    static constexpr int kLoadFrames = 3;  // frames a load takes

    void add(const std::string& name, Build build);
    int count() const { return static_cast<int>(scenes_.size()); }
    int indexOf(const std::string& name) const;
    const std::string& nameAt(int index) const { return scenes_.at(index).name; }

    // Returns false (with a log error) for an unknown scene.
    bool loadAsync(const std::string& name);
    bool loadAsync(int buildIndex);
    bool isLoading() const { return pending_.has_value(); }
    // How far the pending load has come, 0 to 1 (0 when nothing loads); the
    // frame that builds the new scene is the last step.
    float loadProgress() const {
        if (!pending_) return 0.0f;
        return static_cast<float>(kLoadFrames - framesLeft_) / static_cast<float>(kLoadFrames);
    }
    const std::string& activeName() const { return active_; }
    int activeIndex() const { return indexOf(active_); }

    // Run by the engine at the start of every frame.
    void update(World& world, Log& log);
    // Loads a scene at once (start-up).
    bool loadNow(World& world, Log& log, int buildIndex);

private:
    struct Entry { std::string name; Build build; };
    std::vector<Entry> scenes_;
    std::optional<int> pending_;
    int framesLeft_ = 0;
    std::string active_;
    Log* log_ = nullptr;
    friend class Engine;
};

}  // namespace engine
