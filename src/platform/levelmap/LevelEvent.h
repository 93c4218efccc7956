#pragma once
// A map event with the level it concerns. Listeners come and go (a menu
// listens while it is enabled), each by the handle add() gave it.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace levelmap {

class LevelEvent {
public:
    using Listener = std::function<void(int level)>;

    int add(Listener listener) {
        listeners_.emplace_back(next_, std::move(listener));
        return next_++;
    }
    void remove(int handle) {
        std::erase_if(listeners_, [&](const auto& l) { return l.first == handle; });
    }
    // A listener may add or remove listeners, or destroy the map, while it
    // runs; one removed before its turn hears nothing.
    void fire(int level) const {
        std::vector<int> handles;
        for (const auto& l : listeners_) handles.push_back(l.first);
        for (int handle : handles) {
            auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const auto& l) { return l.first == handle; });
            if (it == listeners_.end() || !it->second) continue;
            const Listener call = it->second;  // the list may change under the call
            call(level);
        }
    }
    std::size_t size() const { return listeners_.size(); }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int next_ = 1;
};

}  // namespace levelmap
