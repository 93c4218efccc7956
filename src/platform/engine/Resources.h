#pragma once
// Things loaded by resource path ("Menus/MainMenu", "Textures/g2",
// "Players/Karatte" …). Each kind has its own store; content registers a
// factory per path and the first load builds and caches the resource.
// Loading an unknown path yields none and the caller skips.
//
// A factory that needs nothing but its own code (a picture painted from
// constants: no engine, no other resources, no files) may be registered as
// one that can be made ahead: `makeAhead` then runs the factories of those
// paths on a worker thread, and a later `load` takes the finished resource
// instead of building it on the main thread. A load that comes before the
// worker got to its path builds it at once as before; one whose path the
// worker is making right now waits for it rather than doing it twice.
// A kind of resource with more to do once made that is best done there too
// (a picture's mip chain) has a free function `finishOnWorker(T&)` next to
// its type: the worker runs it on what it made.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

// A template: builds an object tree under a fresh root object.
struct Template {
    std::string path;
    std::function<void(GameObject& root)> build;
};

class Resources {
public:
    Resources();
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    template <class T>
    void add(const std::string& path, std::function<std::shared_ptr<T>()> factory) {
        store<T>().factories[path] = std::move(factory);
        store<T>().cache.erase(path);
        if (store<T>().pure.erase(path)) forget(Key{std::type_index(typeid(T)), path});
    }
    // A factory that touches nothing outside itself, so that it may run on a worker.
    template <class T>
    void addPure(const std::string& path, std::function<std::shared_ptr<T>()> factory) {
        add<T>(path, factory);
        store<T>().pure.insert(path);
    }
    // Queues the pure factories of `paths` not built yet on the worker, in
    // that order; other paths are left to their first load.
    template <class T>
    void makeAhead(const std::vector<std::string>& paths) {
        auto& s = store<T>();
        std::vector<Job> jobs;
        for (const auto& path : paths) {
            if (!s.pure.count(path) || s.cache.count(path)) continue;
            auto factory = s.factories.at(path);
            jobs.push_back({Key{std::type_index(typeid(T)), path}, [factory] {
                auto made = factory();
                if constexpr (requires(T& t) { finishOnWorker(t); })
                    if (made) finishOnWorker(*made);
                return std::shared_ptr<void>(std::move(made));
            }});
        }
        queue(std::move(jobs));
    }
    // How many queued resources the worker has still to make (for a progress bar).
    std::size_t madeAheadPending();
    // The resources of kind T the worker finished after the first `*seen` it
    // finished (of every kind), still alive, whether or not a load took them
    // yet; `*seen` moves past them. For one that wants each once, as it gets
    // ready: the renderer sends pictures made ahead to the GPU before a scene
    // draws them.
    // Tells one set of resources from any other made in this process (an
    // engine made after another may get the same address).
    std::uint64_t serial() const { return serial_; }
    template <class T>
    std::vector<std::shared_ptr<T>> madeAheadSince(std::size_t* seen) {
        std::vector<std::shared_ptr<T>> out;
        std::lock_guard lock(mutex_);
        for (; *seen < finished_.size(); ++*seen)
            if (finished_[*seen].first == std::type_index(typeid(T)))
                if (auto made = finished_[*seen].second.lock()) out.push_back(std::static_pointer_cast<T>(made));
        return out;
    }
    void addTemplate(const std::string& path, std::function<void(GameObject&)> build) {
        auto t = std::make_shared<Template>(Template{path, std::move(build)});
        add<Template>(path, [t] { return t; });
    }

    template <class T>
    std::shared_ptr<T> load(const std::string& path) {
        auto& s = store<T>();
        if (auto it = s.cache.find(path); it != s.cache.end()) return it->second;
        auto f = s.factories.find(path);
        if (f == s.factories.end()) return nullptr;
        if (s.pure.count(path)) {
            if (auto ahead = takeMadeAhead(Key{std::type_index(typeid(T)), path})) {
                auto made = std::static_pointer_cast<T>(ahead);
                s.cache[path] = made;
                return made;
            }
        }
        auto made = f->second();
        s.cache[path] = made;
        return made;
    }
    template <class T>
    bool has(const std::string& path) { return store<T>().factories.count(path) > 0; }
    template <class T>
    std::vector<std::string> paths() {
        std::vector<std::string> out;
        for (const auto& [p, f] : store<T>().factories) out.push_back(p);
        return out;
    }

private:
    using Key = std::pair<std::type_index, std::string>;
    struct Job {
        Key key;
        std::function<std::shared_ptr<void>()> make;
    };
    void queue(std::vector<Job> jobs);
    // A path whose factory was replaced: whatever the worker made of the old one goes.
    void forget(const Key& key);
    // The worker's result for `key` (waiting if it is being made now), or
    // none when the worker has not started on it (it is then dropped from the queue).
    std::shared_ptr<void> takeMadeAhead(const Key& key);
    void work();

    struct StoreBase { virtual ~StoreBase() = default; };
    template <class T>
    struct Store : StoreBase {
        std::map<std::string, std::function<std::shared_ptr<T>()>> factories;
        std::unordered_map<std::string, std::shared_ptr<T>> cache;
        std::set<std::string> pure;
    };
    template <class T>
    Store<T>& store() {
        auto& slot = stores_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<Store<T>>();
        return static_cast<Store<T>&>(*slot);
    }
    std::unordered_map<std::type_index, std::unique_ptr<StoreBase>> stores_;
    std::uint64_t serial_ = 0;

    // The worker's state, under mutex_.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> queued_;
    std::optional<Key> making_;
    std::map<Key, std::shared_ptr<void>> made_;
    std::set<Key> stale_;  // being made from a factory since replaced
    std::vector<std::pair<std::type_index, std::weak_ptr<void>>> finished_;  // in the order they were done
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
