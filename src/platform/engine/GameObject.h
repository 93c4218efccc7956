#pragma once
// An object in a scene: a name, a tag, an active flag, a transform hierarchy
// and its components. Objects own their children and their components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TrackedSet.h"
#include "platform/engine/Transform.h"

namespace engine {

class Engine;
class World;

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    // An inactive parent silences its children whatever their own flag says.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return world_; }
    Engine& engine() const { return engine_; }
    Ref<GameObject> ref() { return Ref<GameObject>(shared_from_this()); }

    // Hierarchy. setParent(nullptr) makes the object a root of the scene.
    GameObject* parent() const { return parent_; }
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    void setParent(GameObject* parent, bool keepWorldPosition = false);
    GameObject* root();
    // A direct child by name, or a path of names separated by '/'.
    GameObject* find(const std::string& path) const;
    // The first object named so anywhere below this one (depth first).
    GameObject* findInDescendants(const std::string& name) const;
    bool isDescendantOf(const GameObject* ancestor) const;

    template <class T, class... Args>
    T& addComponent(Args&&... args);
    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    bool isDestroyed() const { return destroyPending_; }
    // Marked to survive scene loads (set on the root).
    bool survivesSceneLoads() const { return parent_ ? parent_->survivesSceneLoads() : persistent_; }

private:
    friend class World;
    friend class Component;
    Component& attach(std::shared_ptr<Component> component, std::uint8_t frameCalls);
    TrackedSet* trackedSetOf(const void* key);
    void refreshActiveInHierarchy(bool parentActive);

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // becomes true when the object goes live
    bool live_ = false;               // awake has been delivered at least once
    bool destroyPending_ = false;
    bool persistent_ = false;         // survives scene loads (roots only)
    bool leavingRoots_ = false;       // destroyed by a scene clear, taken off the roots when it ends
    // The world and engine sit right before the transform: a component that
    // moves its object by the frame time then touches one cache line of it.
    World& world_;
    Engine& engine_;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

// Shows or hides a referenced object; none is skipped, as the game expects.
inline void setActive(const Ref<GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *component;
    if constexpr (requires { typename T::TrackedAs; }) component->tracked_ = trackedSetOf(trackedKey<typename T::TrackedAs>());
    attach(std::move(component), frameCallsOf<T>());
    return ref;
}

template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (const auto& child : children_)
        if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (const auto& child : children_) {
        auto more = child->getComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

template <class T>
T* Component::getComponent() const { return owner_->getComponent<T>(); }

inline Transform& Component::transform() const { return owner_->transform_; }
inline World& Component::world() const { return owner_->world_; }
inline Engine& Component::engine() const { return owner_->engine_; }

}  // namespace engine
