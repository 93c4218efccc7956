#pragma once
// The live scene graph: root objects, the lifecycle of their components, the
// routines and timed calls they started, and end-of-frame destruction.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/CallList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"

namespace engine {

class Engine;

class World {
public:
    explicit World(Engine& engine);
    ~World();

    Engine& engine() const { return engine_; }

    // A new empty object. Inside a template build it goes live with the template.
    GameObject& create(std::string name, GameObject* parent = nullptr);
    // A copy of a template, or nullptr for none (the caller skips).
    GameObject* instantiate(const Template* tmpl, GameObject* parent = nullptr);
    GameObject* instantiate(const std::string& path, GameObject* parent = nullptr);
    // A copy built switched off: nothing in it wakes (awake, onEnable, start)
    // until it is first switched on, when it wakes as a fresh copy would.
    // For what is built ahead of showing it.
    GameObject* instantiateInactive(const std::string& path, GameObject* parent = nullptr);

    // Destruction takes effect at the end of the frame; references read none after.
    void destroy(GameObject* object);
    void destroy(GameObject* object, float delaySeconds);
    void destroy(Component* component);
    void dontDestroyOnLoad(GameObject* object);

    // Searches over active objects, as the game expects of its engine.
    GameObject* findWithTag(const std::string& tag) const;
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
    GameObject* find(const std::string& name) const;
    template <class T> T* findComponent() const;
    template <class T> std::vector<T*> findComponents() const;
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    // Visits every object, active or not, depth first.
    void forEachObject(const std::function<void(GameObject&)>& visit) const;

    // Frame phases, run by the engine in this order.
    void runStarts();
    void runFixedUpdate();
    void runUpdate();
    void runRoutinesAndTimers();
    void runLateUpdate();
    void flushDestroyed();
    void broadcastPause(bool paused);
    // Removes every root not marked to survive scene loads, at once.
    void clearScene();
    // Removes everything, persistent objects included (engine shutdown).
    void clearAll();

    // Used by Component.
    void startRoutine(Component& owner, Routine routine);
    void stopRoutines(const Component& owner);
    void addTimer(Component& owner, const std::string& name, float delay, float rate, std::function<void()> call);
    void cancelTimers(const Component& owner, const std::string* name);
    bool hasTimer(const Component& owner, const std::string& name) const;

    std::size_t componentCount() const { return liveComponents_; }
    // The enabled components of a tracked kind (one declaring `using TrackedAs`)
    // on active objects, in hierarchy order, without walking the scene.
    template <class T> void forEachTracked(const std::function<void(T&)>& visit) const;
    template <class T> std::size_t trackedCount() const { return trackedSet(trackedKey<T>()).size(); }
    TrackedSet& trackedSet(const void* key) const;
    // Counts moves of objects between parents, which reorder the hierarchy.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    // How many components each phase calls now (enabled, active, and of a type
    // that has something to do in it); the rest cost nothing per frame.
    std::size_t updateCallCount() const { return updates_.size(); }
    std::size_t lateUpdateCallCount() const { return lateUpdates_.size(); }
    std::size_t fixedUpdateCallCount() const { return fixedUpdates_.size(); }
    std::size_t pendingStartCount() const { return starts_.size(); }

    // Template and scene builds stage their objects and bring them live together.
    class BuildScope {
    public:
        explicit BuildScope(World& w) : world_(w) { ++world_.buildDepth_; }
        ~BuildScope();
    private:
        World& world_;
    };

private:
    friend class GameObject;
    friend class Component;
    void attachRoot(std::shared_ptr<GameObject> object);
    std::shared_ptr<GameObject> takeOwnership(GameObject& object);
    void goLive(GameObject& object);
    void registerComponent(Component& c);
    static bool callable(const Component* c);  // whether a phase calls a member of its list
    // onEnable and onDisable, with the phases' lists kept in step.
    void deliverEnable(Component& c);
    void deliverDisable(Component& c);
    void onComponentAttached(GameObject& owner, Component& c);
    void activate(GameObject& object);    // awake/onEnable below a newly active object
    void deactivate(GameObject& object);  // onDisable and routine stop below it
    void destroyNow(GameObject& object);
    void dropLeavingRoots();
    void destroyRoots(bool keepPersistent);  // a clear: every root (but the persistent ones), in one batch
    void destroyComponentNow(Component& c);
    void markDestroyed(GameObject& object);
    bool resumeIfDue(struct RoutineSlot& slot);

    Engine& engine_;
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<Component*> registry_;  // every component in creation order; null slots are compacted
    std::size_t liveComponents_ = 0;
    std::size_t registryHoles_ = 0;
    std::uint64_t nextOrder_ = 1;
    CallList starts_, fixedUpdates_, updates_, lateUpdates_;
    mutable std::map<const void*, std::unique_ptr<TrackedSet>> tracked_;
    std::uint64_t hierarchyVersion_ = 1;
    std::vector<std::weak_ptr<GameObject>> pendingObjects_;
    std::vector<std::weak_ptr<Component>> pendingComponents_;
    std::vector<std::weak_ptr<GameObject>> staged_;
    int buildDepth_ = 0;
    bool batchingRoots_ = false;  // a clear or flush is destroying roots; see destroyNow
    std::size_t leavingRoots_ = 0;  // roots it has destroyed, still listed
    struct RoutineList;
    struct TimerList;
    std::unique_ptr<RoutineList> routines_;
    std::unique_ptr<TimerList> timers_;
};

template <class T>
void World::forEachTracked(const std::function<void(T&)>& visit) const {
    // By copy: a visit may switch members on or off.
    const std::vector<Component*> members = trackedSet(trackedKey<T>()).inHierarchyOrder(*this);
    for (Component* c : members)
        if (c->enabledCalled_) visit(*static_cast<T*>(c));
}

template <class T>
T* World::findComponent() const {
    for (const auto& r : roots_)
        if (auto* t = r->getComponentInChildren<T>(false)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> World::findComponents() const {
    std::vector<T*> out;
    for (const auto& r : roots_) {
        auto more = r->getComponentsInChildren<T>(false);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

}  // namespace engine
