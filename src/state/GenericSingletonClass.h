#pragma once
// A component of which one instance exists for the whole run. Instance()
// finds the live one, or one in the loaded scenes, or creates an object
// named after the type carrying a new one. The instance survives scene
// loads; a second one that wakes up later destroys its object.
//
//     class AnalyticsManager : public GenericSingletonClass<AnalyticsManager> { IR_COMPONENT(AnalyticsManager) … };
//     AnalyticsManager::Instance()->rateus();
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"

template <class T>
class GenericSingletonClass : public engine::Component {
public:
    // Null only when no engine runs.
    static T* Instance() {
        if (T* live = instance_.get()) return live;
        if (!engine::Engine::exists()) return nullptr;
        auto& world = engine::Engine::current().world();
        if (T* found = world.template findComponent<T>()) {
            found->adopt();
            return found;
        }
        T& made = world.create(T::kClassName).template addComponent<T>();
        // Inside a template build the new one wakes up later; it is the instance already.
        made.adopt();
        return &made;
    }

    void awake() override {
        if (instance_ && instance_.get() != this) {
            world().destroy(&gameObject());
            return;
        }
        adopt();
    }

private:
    void adopt() {
        if (instance_.get() == this) return;
        instance_ = ref<T>();
        world().dontDestroyOnLoad(&gameObject());
    }

    // Weak: a new engine (a test's) starts without an instance.
    static inline engine::Ref<T> instance_;
};
