#pragma once
// The enabled components of one kind on active objects (every mesh renderer,
// every canvas, every camera), kept by the world as they are switched on and
// off, so that the renderer finds what it draws without walking the scene.
// The members come back in hierarchy order (depth first, an object's own
// components before its children's), the order a walk of the scene would give.
#include <cstdint>
#include <vector>

namespace engine {

class Component;
class World;

class TrackedSet {
public:
    void add(Component* c);
    void remove(Component* c);
    // In hierarchy order; sorted again only after a member came or went or an object moved.
    const std::vector<Component*>& inHierarchyOrder(const World& world) const;
    std::size_t size() const { return members_.size(); }

private:
    mutable std::vector<Component*> members_;
    mutable bool dirty_ = false;
    mutable std::uint64_t sortedAt_ = 0;  // the world's hierarchy version when last sorted
};

// A key per tracked kind: a component type T is tracked under
// `typename T::TrackedAs` (its own type, or the base it is drawn as).
template <class T>
const void* trackedKey() {
    static const char key = 0;
    return &key;
}

}  // namespace engine
