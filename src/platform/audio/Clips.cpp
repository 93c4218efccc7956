#include "platform/audio/Clips.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/audio/AudioSystem.h"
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
//
// The main thread never waits for it: a clip asked for before it is made is
// handed out pending and filled in at the start of the frame after the worker
// finishes it (voices already started on it begin then). A clip asked for
// jumps the worker's queue.
class ClipWorkshop {
public:
    explicit ClipWorkshop(engine::Engine& engine) : engine_(engine) {}
    ~ClipWorkshop() {
        {
            std::lock_guard lock(mutex_);
            cancelled_ = true;
        }
        if (worker_.joinable()) worker_.join();
    }
    ClipWorkshop(const ClipWorkshop&) = delete;
    ClipWorkshop& operator=(const ClipWorkshop&) = delete;

    void begin(std::filesystem::path folder) {
        if (worker_.joinable()) return;
        worker_ = std::thread([this, folder = std::move(folder)] { work(folder); });
    }
    bool started() const { return worker_.joinable(); }
    bool ready(const std::string& path) {
        if (!started()) return true;
        auto it = handed_.find(path);
        if (it != handed_.end()) return it->second->ready();
        std::lock_guard lock(mutex_);
        return made_.count(path) > 0;
    }
    // The clip for `path`: the made one, or a pending one the worker fills in.
    std::shared_ptr<AudioClip> take(const std::string& path) {
        if (auto it = handed_.find(path); it != handed_.end()) return it->second;
        std::optional<Made> m;
        {
            std::lock_guard lock(mutex_);
            if (auto it = made_.find(path); it != made_.end()) {
                m = std::move(it->second);
                made_.erase(it);
            } else {
                wanted_.push_back(path);
            }
        }
        if (m) {
            if (!m->problem.empty()) engine_.log().warning(m->problem);
            auto clip = std::make_shared<AudioClip>(std::move(m->clip));
            handed_[path] = clip;
            return clip;
        }
        auto clip = AudioClip::pending(path);
        handed_[path] = clip;
        return clip;
    }

private:
    struct Made {
        AudioClip clip;
        std::string problem;
    };

    void work(const std::filesystem::path& folder) {
        const auto& recipes = clipRecipes();
        std::vector<bool> done(recipes.size(), false);
        for (std::size_t left = recipes.size(); left > 0; --left) {
            std::size_t next = recipes.size();
            {
                std::lock_guard lock(mutex_);
                if (cancelled_) return;
                // Whatever the game has asked for first, then in the list's order.
                while (next == recipes.size() && !wanted_.empty()) {
                    const std::string path = wanted_.front();
                    wanted_.erase(wanted_.begin());
                    for (std::size_t i = 0; i < recipes.size(); ++i)
                        if (!done[i] && path == recipes[i].path) next = i;
                }
            }
            if (next == recipes.size())
                next = static_cast<std::size_t>(std::find(done.begin(), done.end(), false) - done.begin());
            done[next] = true;
            std::string problem;
            AudioClip clip = loadOrMake(recipes[next], folder, &problem);
            // The device's 16-bit copy too: converting a long piece (the menu
            // theme is most of a minute) would hold a frame up on first play.
            clip.prepareForDevice();
            {
                std::lock_guard lock(mutex_);
                if (cancelled_) return;
                made_.emplace(recipes[next].path, Made{std::move(clip), std::move(problem)});
            }
            engine_.post([this] { deliver(); });
        }
    }

    // On the main thread: the worker's clips into the pending ones handed out.
    void deliver() {
        std::vector<std::pair<std::shared_ptr<AudioClip>, Made>> arrived;
        {
            std::lock_guard lock(mutex_);
            for (auto it = made_.begin(); it != made_.end();) {
                auto h = handed_.find(it->first);
                if (h == handed_.end()) {
                    ++it;
                    continue;
                }
                arrived.emplace_back(h->second, std::move(it->second));
                it = made_.erase(it);
            }
        }
        for (auto& [clip, m] : arrived) {
            if (!m.problem.empty()) engine_.log().warning(m.problem);
            clip->fill(std::move(m.clip));
            if (auto* sys = engine_.findService<AudioSystem>()) sys->clipArrived(*clip);
        }
    }

    engine::Engine& engine_;
    std::thread worker_;
    std::mutex mutex_;
    bool cancelled_ = false;            // under mutex_
    std::vector<std::string> wanted_;   // under mutex_: asked for, not made yet
    std::map<std::string, Made> made_;  // under mutex_: made, not handed out yet
    std::map<std::string, std::shared_ptr<AudioClip>> handed_;  // main thread only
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
