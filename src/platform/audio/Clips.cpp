#include "platform/audio/Clips.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/audio/Synth.h"
#include "platform/audio/WavFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace audio {

const std::vector<ClipRecipe>& clipRecipes() {
    static const std::vector<ClipRecipe> recipes{
        // The menus' tick first: it takes no time to make and is wanted at the first tap.
        {"Sounds/Click", &synth::click, false, false},
        {"Music/Menu", &synth::menuMusic, true, true},
        {"Sounds/Crowd", &synth::crowd, true, true},
        {"Sounds/Cheer", &synth::cheer, false, true},
        {"Sounds/Bell", &synth::bell, false, false},
        {"Sounds/Punch", &synth::punch, false, false},
        {"Sounds/Kick", &synth::kick, false, false},
        {"Sounds/Block", &synth::block, false, false},
        {"Sounds/Heartbeat", &synth::heartbeat, true, false},
        {"Sounds/CryHurt", &synth::cryHurt, false, false},
        {"Sounds/CryShout", &synth::cryShout, false, false},
        {"Sounds/CryKO", &synth::cryKO, false, false},
        {"Sounds/Whoosh", &synth::whoosh, false, false},
    };
    return recipes;
}

std::string cacheFileName(const ClipRecipe& recipe) {
    std::string name = recipe.path;
    std::replace(name.begin(), name.end(), '/', '-');
    return "sound-" + name + ".v" + std::to_string(kSoundVersion) + ".wav";
}

AudioClip loadOrMake(const ClipRecipe& recipe, const std::filesystem::path& folder, std::string* problem) {
    const bool useFolder = recipe.cached && !folder.empty();
    const auto file = folder / cacheFileName(recipe);
    if (useFolder) {
        std::string why;
        if (auto kept = readWav(file, recipe.path, &why)) return std::move(*kept);
        if (problem && why != "no file") *problem = "The kept copy of " + std::string(recipe.path) + " is unusable (" + why + "), making it again";
    }
    AudioClip made = recipe.make();
    if (useFolder && !writeWav(file, made) && problem) *problem = "Could not keep " + std::string(recipe.path) + " in the data folder";
    return made;
}

namespace {

// Makes the clips on a thread of its own; an engine service.
class ClipWorkshop {
public:
    explicit ClipWorkshop(engine::Engine& engine) : engine_(engine) {}
    ~ClipWorkshop() {
        cancelled_ = true;
        if (worker_.joinable()) worker_.join();
    }
    ClipWorkshop(const ClipWorkshop&) = delete;
    ClipWorkshop& operator=(const ClipWorkshop&) = delete;

    void begin(std::filesystem::path folder) {
        if (worker_.joinable()) return;
        worker_ = std::thread([this, folder = std::move(folder)] {
            for (const auto& recipe : clipRecipes()) {
                if (cancelled_) break;
                std::string problem;
                auto clip = std::make_shared<AudioClip>(loadOrMake(recipe, folder, &problem));
                std::lock_guard lock(mutex_);
                made_[recipe.path] = {std::move(clip), std::move(problem)};
                done_.notify_all();
            }
        });
    }
    bool started() const { return worker_.joinable(); }
    bool ready(const std::string& path) {
        if (!started()) return true;
        std::lock_guard lock(mutex_);
        return made_.count(path) > 0;
    }
    // The worker's clip, waiting for it if need be.
    std::shared_ptr<AudioClip> take(const std::string& path) {
        Made m;
        {
            std::unique_lock lock(mutex_);
            done_.wait(lock, [&] { return made_.count(path) > 0; });
            m = made_[path];
        }
        if (!m.problem.empty()) engine_.log().warning(m.problem);
        return m.clip;
    }

private:
    struct Made {
        std::shared_ptr<AudioClip> clip;
        std::string problem;
    };
    engine::Engine& engine_;
    std::thread worker_;
    std::atomic<bool> cancelled_{false};
    std::mutex mutex_;
    std::condition_variable done_;
    std::map<std::string, Made> made_;
};

}  // namespace

void registerClips(engine::Resources& resources) {
    for (const auto& recipe : clipRecipes()) {
        const ClipRecipe* r = &recipe;
        resources.add<AudioClip>(recipe.path, [r] { return std::make_shared<AudioClip>(r->make()); });
    }
}

void registerClips(engine::Engine& engine) {
    for (const auto& recipe : clipRecipes()) {
        const ClipRecipe* r = &recipe;
        engine.resources().add<AudioClip>(recipe.path, [r, &engine]() -> std::shared_ptr<AudioClip> {
            auto* workshop = engine.findService<ClipWorkshop>();
            if (workshop && workshop->started()) return workshop->take(r->path);
            std::string problem;
            auto clip = std::make_shared<AudioClip>(loadOrMake(*r, engine.dataFolder().path(), &problem));
            if (!problem.empty()) engine.log().warning(problem);
            return clip;
        });
    }
}

void makeClipsInBackground(engine::Engine& engine) { engine.service<ClipWorkshop>().begin(engine.dataFolder().path()); }

bool clipReady(engine::Engine& engine, const std::string& path) {
    auto* workshop = engine.findService<ClipWorkshop>();
    return !workshop || workshop->ready(path);
}

}  // namespace audio
