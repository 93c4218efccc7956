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

namespace engine {

class Component;

class CallList {
public:
    void add(Component* c, std::uint64_t order) {
        if (!running_ && !items_.empty() && order < items_.back().order) {
            // Out of order (an old component enabled again): merged in before the next run.
            late_.push_back({order, c});
            return;
        }
        if (items_.empty() || order >= items_.back().order) {
            items_.push_back({order, c});
            return;
        }
        auto at = std::upper_bound(items_.begin(), items_.end(), order,
                                   [](std::uint64_t o, const Entry& e) { return o < e.order; });
        const auto index = static_cast<std::size_t>(at - items_.begin());
        items_.insert(at, {order, c});
        if (index <= cursor_) ++cursor_;
    }

    void remove(Component* c, std::uint64_t order) {
        auto at = std::lower_bound(items_.begin(), items_.end(), order,
                                   [](const Entry& e, std::uint64_t o) { return e.order < o; });
        for (; at != items_.end() && at->order == order; ++at) {
            if (at->component != c) continue;
            at->component = nullptr;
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
        for (cursor_ = 0; cursor_ < items_.size(); ++cursor_) {
            // Components live apart on the heap: asking for one a few places ahead
            // hides most of the wait for its memory in a long list.
            if (cursor_ + kPrefetchAhead < items_.size()) __builtin_prefetch(items_[cursor_ + kPrefetchAhead].component);
            const Entry e = items_[cursor_];
            if (e.order >= before) break;
            if (e.component) call(e.component);
        }
        running_ = false;
        cursor_ = kNotRunning;
        settle();
    }

    std::size_t size() const { return items_.size() - holes_ + late_.size(); }

private:
    struct Entry {
        std::uint64_t order;
        Component* component;
    };
    static constexpr std::size_t kNotRunning = static_cast<std::size_t>(-1);
    static constexpr std::size_t kPrefetchAhead = 8;

    void settle() {
        if (holes_ > 0) {
            items_.erase(std::remove_if(items_.begin(), items_.end(), [](const Entry& e) { return !e.component; }),
                         items_.end());
            holes_ = 0;
        }
        if (!late_.empty()) {
            std::sort(late_.begin(), late_.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
            const auto mid = static_cast<std::ptrdiff_t>(items_.size());
            items_.insert(items_.end(), late_.begin(), late_.end());
            std::inplace_merge(items_.begin(), items_.begin() + mid, items_.end(),
                               [](const Entry& a, const Entry& b) { return a.order < b.order; });
            late_.clear();
        }
    }

    std::vector<Entry> items_;  // by creation order; removed ones are null until the run ends
    std::vector<Entry> late_;
    std::size_t holes_ = 0;
    std::size_t cursor_ = kNotRunning;
    bool running_ = false;
};

}  // namespace engine
