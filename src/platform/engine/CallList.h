#pragma once
// The components one frame phase calls (start, update, late update, physics
// step), kept in creation order so that the phase calls them in the order it
// always has. A component joins when it is enabled on an active object and
// leaves when it is disabled, deactivated or destroyed, so a phase costs only
// what it calls: idle and switched-off components cost nothing per frame.
//
// Joining and leaving are safe while the phase runs: a component that leaves
// is skipped, one that joins ahead of the running one is called this frame,
// one that joins behind it waits for the next.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/GameObject.h"

namespace engine {

class CallList {
public:
    void add(Component* c, std::uint64_t order) {
        if (!running_ && !orders_.empty() && order < orders_.back()) {
            // Out of order (an old component enabled again): merged in before the next run.
            late_.push_back({order, c});
            return;
        }
        if (orders_.empty() || order >= orders_.back()) {
            orders_.push_back(order);
            components_.push_back(c);
        } else {
            const auto at = std::upper_bound(orders_.begin(), orders_.end(), order);
            const auto index = static_cast<std::size_t>(at - orders_.begin());
            orders_.insert(at, order);
            components_.insert(components_.begin() + static_cast<std::ptrdiff_t>(index), c);
            if (index <= cursor_) ++cursor_;
        }
        // Joining a running pass among the ones it calls: the pass reaches one more.
        if (running_ && order < before_) ++end_;
    }

    void remove(Component* c, std::uint64_t order) {
        auto at = std::lower_bound(orders_.begin(), orders_.end(), order);
        for (; at != orders_.end() && *at == order; ++at) {
            Component*& slot = components_[static_cast<std::size_t>(at - orders_.begin())];
            if (slot != c) continue;
            slot = nullptr;
            ++holes_;
            return;
        }
        late_.erase(std::remove_if(late_.begin(), late_.end(), [&](const Entry& e) { return e.component == c; }),
                    late_.end());
    }

    // Calls `call` on each member created before `before`, in creation order.
    template <class Call>
    void run(std::uint64_t before, Call&& call) {
        settle();
        running_ = true;
        before_ = before;
        end_ = static_cast<std::size_t>(std::lower_bound(orders_.begin(), orders_.end(), before) - orders_.begin());
        for (cursor_ = 0; cursor_ < end_; ++cursor_) {
            // Components live apart on the heap: asking for one a few places ahead
            // hides most of the wait for its memory in a long list.
            if (cursor_ + kPrefetchAhead < end_) warmComponent(components_[cursor_ + kPrefetchAhead]);
            if (cursor_ + kOwnerAhead < end_) warmOwner(components_[cursor_ + kOwnerAhead]);
            if (Component* c = components_[cursor_]) call(c);
        }
        running_ = false;
        cursor_ = kNotRunning;
        settle();
    }

    std::size_t size() const { return components_.size() - holes_ + late_.size(); }

private:
    struct Entry {
        std::uint64_t order;
        Component* component;
    };
    static constexpr std::size_t kNotRunning = static_cast<std::size_t>(-1);
    static constexpr std::size_t kPrefetchAhead = 16;
    static constexpr std::size_t kOwnerAhead = 8;

    // A component's own fields follow the base's 64 bytes: both lines.
    static void warmComponent(const Component* c) {
        __builtin_prefetch(c);
        __builtin_prefetch(reinterpret_cast<const char*>(c) + 64);
    }
    // What a busy component touches next is its object's transform. By now the
    // component itself is in cache, so reading its owner costs no wait.
    static void warmOwner(const Component* c) {
        if (c) __builtin_prefetch(&c->gameObject().transform());
    }

    void settle() {
        if (holes_ > 0) {
            std::size_t kept = 0;
            for (std::size_t i = 0; i < components_.size(); ++i) {
                if (!components_[i]) continue;
                orders_[kept] = orders_[i];
                components_[kept] = components_[i];
                ++kept;
            }
            orders_.resize(kept);
            components_.resize(kept);
            holes_ = 0;
        }
        if (!late_.empty()) {
            std::sort(late_.begin(), late_.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
            // Merged from the back, in place: both runs are in creation order.
            std::size_t i = orders_.size(), j = late_.size();
            orders_.resize(i + j);
            components_.resize(i + j);
            for (std::size_t out = i + j; j > 0;) {
                --out;
                if (i > 0 && orders_[i - 1] > late_[j - 1].order) {
                    --i;
                    orders_[out] = orders_[i];
                    components_[out] = components_[i];
                } else {
                    --j;
                    orders_[out] = late_[j].order;
                    components_[out] = late_[j].component;
                }
            }
            late_.clear();
        }
    }

    // Side by side, by creation order; a pass reads only the components.
    // Removed ones are null until the pass ends.
    std::vector<std::uint64_t> orders_;
    std::vector<Component*> components_;
    std::vector<Entry> late_;
    std::size_t holes_ = 0;
    std::size_t cursor_ = kNotRunning;
    std::size_t end_ = 0;          // while running: how far the pass goes
    std::uint64_t before_ = 0;     // while running: the pass calls members created before this
    bool running_ = false;
};

}  // namespace engine
