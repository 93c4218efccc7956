/*
 * Sorts tracked components into scene-walk order, and only when asked. add marks the set dirty,
 * and inHierarchyOrder sorts again if it is dirty or the world's hierarchy version has moved. Each
 * member gets the path of sibling indices leading to its object, and comparing those paths gives
 * the order.
 */
#include "platform/engine/TrackedSet.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace engine {

void TrackedSet::add(Component* c) {
    members_.push_back(c);
    dirty_ = true;
}

void TrackedSet::remove(Component* c) {
    auto it = std::find(members_.begin(), members_.end(), c);
    if (it == members_.end()) return;
    members_.erase(it);  // keeps the others' order
}

namespace {

std::uint32_t indexIn(const std::vector<std::shared_ptr<GameObject>>& list, const GameObject* o) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == o) return static_cast<std::uint32_t>(i);
    // An object not in the list sorts after its listed siblings.
    return static_cast<std::uint32_t>(list.size());
}

struct Place {
    std::vector<std::uint32_t> path;  // sibling indices from the root down
    std::uint32_t component = 0;      // among the object's own components
    Component* member = nullptr;
};

}  // namespace

const std::vector<Component*>& TrackedSet::inHierarchyOrder(const World& world) const {
    if (!dirty_ && sortedAt_ == world.hierarchyVersion()) return members_;
    std::vector<Place> places;
    places.reserve(members_.size());
    for (Component* c : members_) {
        Place p;
        p.member = c;
        const GameObject& o = c->gameObject();
        p.component = 0;
        while (p.component < o.components().size() && o.components()[p.component].get() != c) ++p.component;
        // Climbs from the object to its root, so the indices come out deepest first and are
        // reversed below.
        for (const GameObject* n = &o; n; n = n->parent())
            p.path.push_back(n->parent() ? indexIn(n->parent()->children(), n) : indexIn(world.roots(), n));
        std::reverse(p.path.begin(), p.path.end());
        places.push_back(std::move(p));
    }
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        // A shorter path sorts before its extensions: {0}, then {0, 2}, then {1}, which puts
        // parents before children. Equal paths mean the same object, so the component index
        // decides.
        if (a.path != b.path) return a.path < b.path;
        return a.component < b.component;
    });
    for (std::size_t i = 0; i < places.size(); ++i) members_[i] = places[i].member;
    dirty_ = false;
    sortedAt_ = world.hierarchyVersion();
    return members_;
}

}  // namespace engine
