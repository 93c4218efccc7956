/*
 * Keeps the scenes in the order they were added, which is their build index, and switches between
 * them. loadAsync just records an index and a countdown; update counts down once per call and then
 * hands over to loadNow, which clears the world and builds the new scene.
 */
#include "platform/engine/Scenes.h"

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace engine {

void Scenes::add(const std::string& name, Build build) { scenes_.push_back({name, std::move(build)}); }

int Scenes::indexOf(const std::string& name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Scenes::loadAsync(const std::string& name) {
    const int index = indexOf(name);
    if (index < 0) {
        if (log_) log_->error("Scene '" + name + "' is not in the build");
        return false;
    }
    return loadAsync(index);
}

bool Scenes::loadAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= count()) {
        if (log_) log_->error("No scene at build index " + std::to_string(buildIndex));
        return false;
    }
    pending_ = buildIndex;
    // A second request before the first is built replaces it and restarts the count.
    framesLeft_ = kLoadFrames;
    return true;
}

void Scenes::update(World& world, Log& log) {
    if (!pending_ || --framesLeft_ > 0) return;
    const int index = *pending_;
    // Cleared before the build, so a load requested from inside it is kept.
    pending_.reset();
    loadNow(world, log, index);
}

bool Scenes::loadNow(World& world, Log& log, int buildIndex) {
    if (buildIndex < 0 || buildIndex >= count()) {
        log.error("No scene at build index " + std::to_string(buildIndex));
        return false;
    }
    world.clearScene();
    active_ = scenes_[buildIndex].name;
    log.info("Scene " + active_ + " loaded");
    // Holds back awake and onEnable until the whole scene is built.
    World::BuildScope scope(world);
    scenes_[buildIndex].build(world);
    return true;
}

}  // namespace engine
