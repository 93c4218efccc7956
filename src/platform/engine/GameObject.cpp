/*
 * Keeps the object tree consistent: who owns whom, which objects are active, and how they are
 * found by name. An object is active in the hierarchy when its own flag and its parent's state
 * both allow it. Changes to the flag or the parent are worked out here, and the World is called to
 * activate or deactivate a live object when the outcome differs.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : name_(std::move(name)), world_(world), engine_(world.engine()), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!live_) return;  // a template being built goes live later, with these flags
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    // Under an inactive parent the object is silent either way, so only its own flag changes.
    if (!parentActive) return;
    if (active) world_.activate(*this);
    else world_.deactivate(*this);
}

// Recomputes the flags from the top down, parent before children, and does not itself call
// activate or deactivate.
void GameObject::refreshActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& c : children_) c->refreshActiveInHierarchy(activeInHierarchy_);
}

// Does nothing when the parent is unchanged, or when the new parent is this object or lies below
// it, which would close a loop in the tree.
void GameObject::setParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(this))) return;
    // Read before the move, because the old parent is still needed to work out the world pose.
    const glm::vec3 worldPos = transform_.position();
    const glm::quat worldRot = transform_.rotation();
    const bool wasActive = activeInHierarchy_;

    // self keeps the object alive between leaving its old owner and joining the new one.
    std::shared_ptr<GameObject> self = world_.takeOwnership(*this);
    parent_ = parent;
    if (parent) parent->children_.push_back(self);
    else world_.attachRoot(self);

    if (keepWorldPosition) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
    }
    if (!live_) return;
    // Moving an active object under an inactive parent deactivates it, and the reverse activates
    // it; if the state stays the same, neither call is made.
    const bool nowActive = (parent ? parent->activeInHierarchy_ : true) && activeSelf_;
    if (nowActive && !wasActive) {
        activeInHierarchy_ = false;
        world_.activate(*this);
    } else if (!nowActive && wasActive) {
        world_.deactivate(*this);
    }
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// Follows one name per level: "Arm/Hand" looks for "Arm" among the children, then "Hand" among
// that one's. Inactive objects are found too, those waiting to be destroyed are not, and the first
// missing name gives null.
GameObject* GameObject::find(const std::string& path) const {
    const GameObject* node = this;
    std::size_t start = 0;
    while (node && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (const auto& c : node->children_)
            if (c->name_ == part && !c->destroyPending_) { next = c.get(); break; }
        node = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(node == this ? nullptr : node);
}

// Searches a child's whole subtree before its next sibling, so a deep match under the first child
// wins over the second child itself. A child waiting to be destroyed is skipped with everything
// below it.
GameObject* GameObject::findInDescendants(const std::string& name) const {
    for (const auto& c : children_) {
        if (c->destroyPending_) continue;
        if (c->name_ == name) return c.get();
        if (auto* found = c->findInDescendants(name)) return found;
    }
    return nullptr;
}

// Starts at the parent, so an object is not its own descendant; setParent tests that case
// separately.
bool GameObject::isDescendantOf(const GameObject* ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

TrackedSet* GameObject::trackedSetOf(const void* key) { return &world_.trackedSet(key); }

Component& GameObject::attach(std::shared_ptr<Component> component, std::uint8_t frameCalls) {
    // Owner and frame calls are filled in before the World is told, so the component can already
    // reach its object from there.
    component->owner_ = this;
    component->frameCalls_ = frameCalls;
    components_.push_back(component);
    world_.onComponentAttached(*this, *component);
    return *component;
}

}  // namespace engine
