#pragma once
// The base of every behaviour: a component lives on one object and reacts to
// the engine's callbacks. Subclasses name themselves with IR_COMPONENT so that
// tools and the automation driver can find them by class name.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {

class Engine;
class GameObject;
class TrackedSet;
class Transform;
class World;

#define IR_COMPONENT(Name) \
public:                    \
    static constexpr const char* kClassName = #Name; \
    const char* className() const override { return kClassName; }

// Which of the per-frame callbacks a component type overrides. The world
// calls a component only in the phases its type takes part in.
enum FrameCalls : std::uint8_t {
    kCallsFixedUpdate = 1,
    kCallsUpdate = 2,
    kCallsLateUpdate = 4,
    kCallsEveryPhase = kCallsFixedUpdate | kCallsUpdate | kCallsLateUpdate,
};

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;
    virtual const char* className() const = 0;

    // Lifecycle, in the order the engine calls them.
    virtual void awake() {}            // once, when the object is first active
    virtual void onEnable() {}
    virtual void start() {}            // once, before the first update
    virtual void fixedUpdate() {}      // every physics step
    virtual void update() {}           // every frame
    virtual void lateUpdate() {}       // every frame, after routines
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}

    GameObject& gameObject() const { return *owner_; }
    // One load each past the owner: busy components call these every frame.
    inline Transform& transform() const;
    inline World& world() const;
    inline Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T> T* getComponent() const;
    template <class T> Ref<T> ref() { return Ref<T>(std::static_pointer_cast<T>(shared_from_this())); }

    // Routines: stopped when this component is destroyed or its object deactivated.
    void startRoutine(Routine routine);
    void stopAllRoutines();

    // Timed calls by name on scaled time; cancelInvoke() cancels them all at once.
    void invoke(const std::string& name, float delay, std::function<void()> call);
    void invokeRepeating(const std::string& name, float delay, float rate, std::function<void()> call);
    void cancelInvoke();
    void cancelInvoke(const std::string& name);
    bool isInvoking(const std::string& name) const;

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran without a matching onDisable
    bool destroyed_ = false;
    std::uint8_t frameCalls_ = kCallsEveryPhase;
    std::size_t registryIndex_ = 0;
    std::uint64_t order_ = 0;  // creation order, the order of every phase
    TrackedSet* tracked_ = nullptr;  // the world's set of this kind, for kinds the renderer draws
};

namespace detail {
// The class a member function pointer was taken from: Component itself when
// the type leaves the callback as the engine's empty default.
template <class C>
constexpr bool declaredBelowComponent(void (C::*)()) { return !std::is_same_v<C, Component>; }
}  // namespace detail

// Found once per type at compile time. A callback that cannot be looked at from
// here (declared private, overloaded) counts as overridden: calling an idle
// component costs a little, skipping a busy one would be a fault.
#define IR_FRAME_CALL(T, fn, bit)                                                       \
    if constexpr (requires { detail::declaredBelowComponent(&T::fn); }) {               \
        if constexpr (detail::declaredBelowComponent(&T::fn)) calls |= bit;             \
    } else {                                                                            \
        calls |= bit;                                                                   \
    }
template <class T>
constexpr std::uint8_t frameCallsOf() {
    std::uint8_t calls = 0;
    IR_FRAME_CALL(T, fixedUpdate, kCallsFixedUpdate)
    IR_FRAME_CALL(T, update, kCallsUpdate)
    IR_FRAME_CALL(T, lateUpdate, kCallsLateUpdate)
    return calls;
}
#undef IR_FRAME_CALL

}  // namespace engine

// The accessors above are defined with the object they reach into.
#include "platform/engine/GameObject.h"
