/*
 * Runs the life of objects and components, from creation through the frame phases to destruction.
 * An object made in a live tree goes live at once or, inside a BuildScope, when the outermost
 * scope ends; its whole active tree wakes before onEnable is called. Enabling puts a component on
 * the lists that the phases walk, and disabling takes it off. destroy queues its target and
 * flushDestroyed carries it out, so pointers hold until then. Routines and timers are flagged when
 * stopped and removed after the next pass over them.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/Engine.h"

namespace engine {

// A suspended routine and its owner. key is compared as an address only, while owner tells whether
// the component still exists.
struct RoutineSlot {
    std::weak_ptr<Component> owner;
    const Component* key = nullptr;
    Routine::Handle handle;
    // A time on the wait's clock or, for a frame wait, a frame number; a predicate wait does not
    // use it.
    double until = 0.0;
    bool stopped = false;
};

struct World::RoutineList {
    std::vector<RoutineSlot> slots;
};

struct TimerSlot {
    std::weak_ptr<Component> owner;
    const Component* key = nullptr;  // null: an engine timer (delayed destroy)
    std::string name;
    double due = 0.0;
    float rate = -1.0f;  // <= 0: once
    std::function<void()> call;
    bool dead = false;
};

struct World::TimerList {
    std::vector<TimerSlot> slots;
};

World::World(Engine& engine)
    : engine_(engine), routines_(std::make_unique<RoutineList>()), timers_(std::make_unique<TimerList>()) {}

World::~World() {
    // Comes first, because the callbacks it triggers still use the routine and timer lists.
    clearAll();
    for (auto& s : routines_->slots)
        if (s.handle) s.handle.destroy();
}

World::BuildScope::~BuildScope() {
    // Inner scopes just count down; the one that brings the depth to 0 sends the staged objects
    // live.
    if (--world_.buildDepth_ > 0) return;
    // Taken out before the loop, since awake and onEnable may open scopes and stage objects of
    // their own.
    auto staged = std::move(world_.staged_);
    world_.staged_.clear();
    for (auto& w : staged)
        if (auto o = w.lock(); o && !o->destroyPending_) world_.goLive(*o);
}

// ---- objects --------------------------------------------------------------

GameObject& World::create(std::string name, GameObject* parent) {
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    object->parent_ = parent;
    // Appending shifts no existing sibling index, so the hierarchy version need not change.
    if (parent) parent->children_.push_back(object);
    else roots_.push_back(object);
    // A child of an object that is not yet live is not staged itself: goLive on the ancestor
    // covers the whole tree.
    const bool parentLive = !parent || parent->live_;
    if (parentLive) {
        if (buildDepth_ > 0) staged_.push_back(object);
        else goLive(*object);
    }
    return *object;
}

GameObject* World::instantiate(const Template* tmpl, GameObject* parent) {
    if (!tmpl) return nullptr;
    // The root is named after the last part of the path: "Menus/MainMenu" gives "MainMenu", and a
    // path without a slash is used whole.
    const std::size_t slash = tmpl->path.rfind('/');
    GameObject* root = nullptr;
    {
        // Closes before the return, so outside any other scope and under a live, active parent the
        // new root is already awake when the caller gets it.
        BuildScope scope(*this);
        root = &create(slash == std::string::npos ? tmpl->path : tmpl->path.substr(slash + 1), parent);
        tmpl->build(*root);
    }
    return root;
}

GameObject* World::instantiate(const std::string& path, GameObject* parent) {
    auto tmpl = engine_.resources().load<Template>(path);
    if (!tmpl) {
        engine_.log().warning("No template at resource path " + path);
        return nullptr;
    }
    return instantiate(tmpl.get(), parent);
}

GameObject* World::instantiateInactive(const std::string& path, GameObject* parent) {
    // Switched off before the build scope ends, so it goes live asleep.
    BuildScope scope(*this);
    // The scope inside instantiate is nested in this one, so it wakes nothing.
    GameObject* root = instantiate(path, parent);
    if (root) root->setActive(false);
    return root;
}

void World::attachRoot(std::shared_ptr<GameObject> object) {
    roots_.push_back(std::move(object));
    ++hierarchyVersion_;
}

TrackedSet& World::trackedSet(const void* key) const {
    auto& set = tracked_[key];
    if (!set) set = std::make_unique<TrackedSet>();
    return *set;
}

// Unlists the object and returns the owning pointer the list held, so that it outlives the
// removal. Gives null when it is not listed; parent_ is left for the caller.
std::shared_ptr<GameObject> World::takeOwnership(GameObject& object) {
    auto& list = object.parent_ ? object.parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == list.end()) return nullptr;
    std::shared_ptr<GameObject> self = *it;
    list.erase(it);
    ++hierarchyVersion_;
    return self;
}

void World::dontDestroyOnLoad(GameObject* object) {
    // The mark goes on the root because clearScene checks roots alone, so the whole tree survives
    // with it.
    if (object) object->root()->persistent_ = true;
}

void World::goLive(GameObject& object) {
    std::function<void(GameObject&)> markLive = [&](GameObject& o) {
        o.live_ = true;
        for (auto& c : o.children_) markLive(*c);
    };
    // The whole tree is marked before the first awake, so that an object created under it by a
    // callback goes live too.
    markLive(object);
    const bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : true;
    if (parentActive && object.activeSelf_) activate(object);
    else object.refreshActiveInHierarchy(false);
}

// Lists the active part of a tree, parents before children. Callers walk this list rather than the
// tree, so callbacks may change the child lists meanwhile.
static void collectActive(GameObject& o, std::vector<GameObject*>& out) {
    if (!o.activeInHierarchy()) return;
    out.push_back(&o);
    for (const auto& c : o.children()) collectActive(*c, out);
}

void World::activate(GameObject& object) {
    const bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : true;
    object.refreshActiveInHierarchy(parentActive);
    std::vector<GameObject*> objects;
    collectActive(object, objects);
    // Every component of the tree wakes before any is enabled, so that awake
    // can wire references and onEnable can rely on them.
    for (GameObject* o : objects) {
        // By index with the size read afresh, as awake may add components to the same object.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            // awake runs once in a component's life; a later activation goes straight to the
            // enable pass.
            if (c->awoken_ || c->destroyed_) continue;
            c->awoken_ = true;
            c->awake();
        }
    }
    for (GameObject* o : objects) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            // Asked again just before each call, since an earlier awake or onEnable may have
            // disabled this component, switched its object off or enabled it already.
            if (!c->awoken_ || c->destroyed_ || !c->enabled_ || c->enabledCalled_ || !o->activeInHierarchy_) continue;
            deliverEnable(*c);
        }
    }
}

void World::deactivate(GameObject& object) {
    std::vector<GameObject*> objects;
    // Must come before the flags change: afterwards the tree counts as inactive and the list would
    // be empty.
    collectActive(object, objects);
    const bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : true;
    object.refreshActiveInHierarchy(parentActive);
    for (GameObject* o : objects) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            // Routines end for good here and do not go on after a later activation. Timers are not
            // touched.
            stopRoutines(*c);
            if (c->enabledCalled_) deliverDisable(*c);
        }
    }
}

void World::onComponentAttached(GameObject& owner, Component& c) {
    registerComponent(c);
    // A component on a sleeping object is woken by activate later.
    if (!owner.live_ || !owner.activeInHierarchy_) return;
    c.awoken_ = true;
    c.awake();
    // awake may have disabled the component or switched its object off.
    if (c.enabled_ && !c.destroyed_ && owner.activeInHierarchy_) deliverEnable(c);
}

void World::registerComponent(Component& c) {
    // The index lets destroyComponentNow clear this entry without a search.
    c.registryIndex_ = registry_.size();
    c.order_ = nextOrder_++;
    registry_.push_back(&c);
    ++liveComponents_;
}

void World::deliverEnable(Component& c) {
    // The flag and the lists are set before onEnable, so a disable from inside the callback finds
    // everything it has to undo.
    c.enabledCalled_ = true;
    if (!c.started_) starts_.add(&c, c.order_);
    if (c.frameCalls_ & kCallsFixedUpdate) fixedUpdates_.add(&c, c.order_);
    if (c.frameCalls_ & kCallsUpdate) updates_.add(&c, c.order_);
    if (c.frameCalls_ & kCallsLateUpdate) lateUpdates_.add(&c, c.order_);
    if (c.tracked_) c.tracked_->add(&c);
    c.onEnable();
}

void World::deliverDisable(Component& c) {
    c.enabledCalled_ = false;
    // A component disabled before its start loses its place here and gets it back when enabled
    // again.
    if (!c.started_) starts_.remove(&c, c.order_);
    if (c.frameCalls_ & kCallsFixedUpdate) fixedUpdates_.remove(&c, c.order_);
    if (c.frameCalls_ & kCallsUpdate) updates_.remove(&c, c.order_);
    if (c.frameCalls_ & kCallsLateUpdate) lateUpdates_.remove(&c, c.order_);
    if (c.tracked_) c.tracked_->remove(&c);
    c.onDisable();
}

// ---- destruction ----------------------------------------------------------

void World::markDestroyed(GameObject& object) {
    object.destroyPending_ = true;
    for (auto& c : object.children_) markDestroyed(*c);
}

void World::destroy(GameObject* object) {
    if (!object || object->destroyPending_) return;
    // The whole tree is marked at once but only its top is queued, so a later destroy of a child
    // in it does nothing.
    markDestroyed(*object);
    pendingObjects_.push_back(object->weak_from_this());
}

void World::destroy(GameObject* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds <= 0.0f) return destroy(object);
    std::weak_ptr<GameObject> target = object->weak_from_this();
    TimerSlot t;
    // Scaled time, so the delay stands still while the game is frozen.
    t.due = engine_.time().time() + delaySeconds;
    // Holds the target weakly: if it is gone by then, the call does nothing.
    t.call = [this, target] {
        if (auto o = target.lock()) destroy(o.get());
    };
    timers_->slots.push_back(std::move(t));
}

void World::destroy(Component* component) {
    if (!component || component->destroyed_) return;
    // destroyed_ is not set yet, so a component can be queued twice; the flush skips the second
    // entry.
    pendingComponents_.push_back(component->weak_from_this());
}

void World::destroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    stopRoutines(c);
    cancelTimers(c, nullptr);
    if (c.enabledCalled_) deliverDisable(c);
    // A component that never woke gets no onDestroy.
    if (c.awoken_) c.onDestroy();
    // onDestroy may have enabled it again; it must not stay on a phase's list.
    if (c.enabledCalled_) deliverDisable(c);
    c.destroyed_ = true;
    if (c.registryIndex_ < registry_.size() && registry_[c.registryIndex_] == &c) {
        // Leaves a hole instead of erasing, which would shift later entries away from their
        // registryIndex_.
        registry_[c.registryIndex_] = nullptr;
        ++registryHoles_;
        --liveComponents_;
    }
}

void World::destroyNow(GameObject& object) {
    // Keeps the object alive through its callbacks and its removal from the list that owns it.
    std::shared_ptr<GameObject> keep = object.shared_from_this();
    markDestroyed(object);
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        for (std::size_t i = 0; i < o.components_.size(); ++i) destroyComponentNow(*o.components_[i]);
        for (std::size_t i = 0; i < o.children_.size(); ++i) visit(*o.children_[i]);
    };
    visit(object);
    // A clear or a flush takes its roots off the list in one pass when it is
    // done: one by one, every removal would shift all the roots behind it.
    if (batchingRoots_ && !object.parent_) {
        // Counted once, even if the same root is destroyed again before the batch ends.
        if (!object.leavingRoots_) ++leavingRoots_;
        object.leavingRoots_ = true;
        return;
    }
    takeOwnership(object);
}

void World::dropLeavingRoots() {
    if (leavingRoots_ == 0) return;
    std::erase_if(roots_, [](const std::shared_ptr<GameObject>& r) { return r->leavingRoots_; });
    leavingRoots_ = 0;
    ++hierarchyVersion_;
}

void World::flushDestroyed() {
    // Callbacks may destroy more, so this repeats until both queues are empty.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        // Roots marked for destruction were listed, marked destroyed, since
        // destroy was called; they stay so until the whole batch is done.
        const bool outer = !batchingRoots_;
        batchingRoots_ = true;
        for (auto& w : objects)
            if (auto o = w.lock()) destroyNow(*o);
        // A flush running inside a clear or another flush leaves the roots to the outer one, which
        // is still walking its batch.
        if (outer) {
            batchingRoots_ = false;
            dropLeavingRoots();
        }
        auto components = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& w : components) {
            auto c = w.lock();
            if (!c || c->destroyed_) continue;
            destroyComponentNow(*c);
            // c still holds the component, so it outlives its removal from the owner's list.
            auto& list = c->owner_->components_;
            list.erase(std::remove(list.begin(), list.end(), c), list.end());
        }
    }
    // The full list is only walked on pause and resume; compacting it when it
    // is mostly holes keeps a frame that destroys one object cheap.
    if (registryHoles_ > 0 && (registryHoles_ * 2 > registry_.size() || liveComponents_ == 0)) {
        // With 10 entries, 6 holes trigger this and 5 do not, unless no component is left.
        registry_.erase(std::remove(registry_.begin(), registry_.end(), nullptr), registry_.end());
        // Each entry needs its new position, or destroyComponentNow would no longer find it.
        for (std::size_t i = 0; i < registry_.size(); ++i) registry_[i]->registryIndex_ = i;
        registryHoles_ = 0;
    }
}

// While a clear runs, the roots it has already destroyed stay listed (marked
// destroyed, as searches skip them) until it is done.
void World::destroyRoots(bool keepPersistent) {
    // A copy, so roots created by callbacks do not disturb the loop.
    auto roots = roots_;
    batchingRoots_ = true;
    for (auto& r : roots)
        if (!keepPersistent || !r->persistent_) destroyNow(*r);
    batchingRoots_ = false;
    dropLeavingRoots();
    // Carries out what the callbacks queued during the clear, and anything queued before it.
    flushDestroyed();
}

void World::clearScene() { destroyRoots(true); }

void World::clearAll() {
    destroyRoots(false);
    // Lets go of roots that callbacks created during the clear.
    roots_.clear();
}

// ---- searches -------------------------------------------------------------

static GameObject* findActive(const std::vector<std::shared_ptr<GameObject>>& list,
                              const std::function<bool(const GameObject&)>& match) {
    for (const auto& o : list) {
        // An inactive or destroyed object hides everything below it from the search.
        if (!o->activeInHierarchy() || o->isDestroyed()) continue;
        if (match(*o)) return o.get();
        if (auto* found = findActive(o->children(), match)) return found;
    }
    return nullptr;
}

GameObject* World::findWithTag(const std::string& tag) const {
    return findActive(roots_, [&](const GameObject& o) { return o.tag() == tag; });
}

std::vector<GameObject*> World::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    findActive(roots_, [&](const GameObject& o) {
        if (o.tag() == tag) out.push_back(const_cast<GameObject*>(&o));
        // Never accepting a match makes the search visit every active object.
        return false;
    });
    return out;
}

GameObject* World::find(const std::string& name) const {
    return findActive(roots_, [&](const GameObject& o) { return o.name() == name; });
}

void World::forEachObject(const std::function<void(GameObject&)>& visit) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        visit(o);
        // Inactive objects are visited too. Indexing lets visit append children, which are then
        // walked as well.
        for (std::size_t i = 0; i < o.children().size(); ++i) walk(*o.children()[i]);
    };
    for (std::size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

// ---- frame phases ---------------------------------------------------------

void World::runStarts() {
    // Components enabled by a start are started in the same pass.
    starts_.run(UINT64_MAX, [this](Component* c) {
        if (c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) return;
        // Flagged and unlisted before the call, so a component that disables and enables itself
        // inside start is not started twice.
        c->started_ = true;
        starts_.remove(c, c->order_);
        c->start();
    });
}

// A phase's list holds only components enabled on active objects (they leave
// it the moment that stops being true), so the only question left is whether
// the component has started. Not asking the owner again keeps a busy phase
// from touching every object's memory twice.
bool World::callable(const Component* c) {
    assert(c->isActiveAndEnabled());
    return c->started_;
}

// Components created during a phase wait for the next frame's.
void World::runFixedUpdate() {
    // nextOrder_ is the number the next new component will get, so those that exist now lie below
    // the limit.
    fixedUpdates_.run(nextOrder_, [](Component* c) {
        if (callable(c)) c->fixedUpdate();
    });
}

void World::runUpdate() {
    updates_.run(nextOrder_, [](Component* c) {
        if (callable(c)) c->update();
    });
}

void World::runLateUpdate() {
    lateUpdates_.run(nextOrder_, [](Component* c) {
        if (callable(c)) c->lateUpdate();
    });
}

void World::broadcastPause(bool paused) {
    // The count is fixed first, so components added by a callback are not told; null entries are
    // holes.
    const std::size_t n = registry_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = registry_[i]; c && c->awoken_) c->onApplicationPause(paused);
}

// ---- routines -------------------------------------------------------------

// When a wait ends: a time on its clock, or for a frame wait the number of
// the next frame, so a routine started in an update waits for the next one.
static double dueTime(const WaitCondition& w, const Time& t) {
    switch (w.kind) {
        case WaitCondition::Kind::ScaledTime: return t.time() + w.seconds;
        case WaitCondition::Kind::UnscaledTime: return t.unscaledTime() + w.seconds;
        // A wait begun in frame 10 is due in frame 11.
        case WaitCondition::Kind::NextFrame: return static_cast<double>(t.frameCount() + 1);
        default: return 0.0;
    }
}

void World::startRoutine(Component& owner, Routine routine) {
    // From here the coroutine is held by a bare handle and must be destroyed by hand.
    Routine::Handle h = routine.release();
    if (!h) return;
    h.resume();  // runs at once up to its first wait, as the game expects
    if (h.done()) {
        h.destroy();
        return;
    }
    RoutineSlot slot;
    slot.owner = owner.weak_from_this();
    slot.key = &owner;
    slot.handle = h;
    slot.until = dueTime(h.promise().wait, engine_.time());
    routines_->slots.push_back(std::move(slot));
}

void World::stopRoutines(const Component& owner) {
    // Only flagged, because a routine may stop its own owner's routines while it runs, and
    // destroying it then would free the state it is using.
    for (auto& s : routines_->slots)
        if (s.key == &owner) s.stopped = true;
}

bool World::resumeIfDue(RoutineSlot& slot) {
    const WaitCondition& w = slot.handle.promise().wait;
    const Time& t = engine_.time();
    switch (w.kind) {
        case WaitCondition::Kind::NextFrame: return static_cast<double>(t.frameCount()) >= slot.until;
        // The small margin absorbs rounding in the summed frame times.
        case WaitCondition::Kind::ScaledTime: return t.time() + 1e-9 >= slot.until;
        case WaitCondition::Kind::UnscaledTime: return t.unscaledTime() + 1e-9 >= slot.until;
        case WaitCondition::Kind::Predicate: return !w.predicate || w.predicate();
    }
    return true;
}

void World::runRoutinesAndTimers() {
    // Timed calls first, then routines; both may start more of either.
    auto& timers = timers_->slots;
    const double now = engine_.time().time();
    // Timers added by the calls lie past this count and wait for the next pass.
    const std::size_t nt = timers.size();
    for (std::size_t i = 0; i < nt; ++i) {
        if (timers[i].dead) continue;
        // An engine timer has no owner, which would also read as expired, so key is asked first.
        if (timers[i].key && timers[i].owner.expired()) { timers[i].dead = true; continue; }
        if (now + 1e-9 < timers[i].due) continue;
        // Copied, because the call may add timers, and a growing list would move the stored
        // function while it runs.
        std::function<void()> call = timers[i].call;
        // Counted from the last due time, not from now, so repeats do not drift: due at 1.0 with
        // rate 0.5 and run at 1.2, the next is due at 1.5. One that falls behind catches up by one
        // call per pass.
        if (timers[i].rate > 0.0f) timers[i].due += std::max(timers[i].rate, 1e-4f);
        else timers[i].dead = true;
        call();
    }
    timers.erase(std::remove_if(timers.begin(), timers.end(), [](const TimerSlot& t) { return t.dead; }), timers.end());

    auto& slots = routines_->slots;
    const std::size_t nr = slots.size();
    for (std::size_t i = 0; i < nr; ++i) {
        if (slots[i].stopped) continue;
        // Holding the owner keeps it alive while its routine runs.
        auto owner = slots[i].owner.lock();
        if (!owner || owner->destroyed_ || !owner->gameObject().activeInHierarchy()) {
            slots[i].stopped = true;
            continue;
        }
        if (!resumeIfDue(slots[i])) continue;
        // Resuming may start routines and move the slots, so the handle is copied and the slot is
        // looked up again afterwards.
        Routine::Handle h = slots[i].handle;
        h.resume();
        if (h.done()) slots[i].stopped = true;
        else slots[i].until = dueTime(h.promise().wait, engine_.time());
    }
    // Partitioned rather than removed, since the stopped slots must stay intact for their handles
    // to be destroyed. The others keep their order.
    auto dead = std::stable_partition(slots.begin(), slots.end(), [](const RoutineSlot& s) { return !s.stopped; });
    for (auto it = dead; it != slots.end(); ++it) it->handle.destroy();
    slots.erase(dead, slots.end());
}

// ---- timed calls ----------------------------------------------------------

void World::addTimer(Component& owner, const std::string& name, float delay, float rate, std::function<void()> call) {
    TimerSlot t;
    t.owner = owner.weak_from_this();
    t.key = &owner;
    t.name = name;
    // A negative delay counts as 0, due at the next pass.
    t.due = engine_.time().time() + std::max(0.0f, delay);
    t.rate = rate;
    t.call = std::move(call);
    timers_->slots.push_back(std::move(t));
}

void World::cancelTimers(const Component& owner, const std::string* name) {
    // Flagged rather than erased, as a timed call may cancel timers during the pass. A null name
    // cancels all of the owner's timers.
    for (auto& t : timers_->slots)
        if (t.key == &owner && (!name || t.name == *name)) t.dead = true;
}

bool World::hasTimer(const Component& owner, const std::string& name) const {
    for (const auto& t : timers_->slots)
        if (!t.dead && t.key == &owner && t.name == name) return true;
    return false;
}

}  // namespace engine
