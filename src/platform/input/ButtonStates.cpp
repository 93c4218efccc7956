/*
 * Keeps one bit per source for each held code and records an edge only when the mask leaves or
 * reaches zero.
 */
#include "platform/input/ButtonStates.h"

#include <vector>

namespace input {

bool ButtonStates::press(int code, Source source) {
    const auto bit = static_cast<std::uint8_t>(source);
    // A code not held yet is created here with mask 0.
    std::uint8_t& mask = held_[code];
    const bool wasUp = mask == 0;
    mask |= bit;
    if (wasUp) pendingPressed_.insert(code);
    return wasUp;
}

bool ButtonStates::release(int code, Source source) {
    auto it = held_.find(code);
    if (it == held_.end()) return false;
    it->second &= static_cast<std::uint8_t>(~static_cast<std::uint8_t>(source));
    if (it->second != 0) return false;
    held_.erase(it);
    pendingReleased_.insert(code);
    return true;
}

void ButtonStates::releaseAll(Source source) {
    // The codes are copied first because release erases from held_, which would break a loop over
    // it.
    std::vector<int> codes;
    for (const auto& [code, mask] : held_) codes.push_back(code);
    for (int code : codes) release(code, source);
}

void ButtonStates::swallow(int code) {
    pendingPressed_.erase(code);
    pressed_.erase(code);
}

void ButtonStates::endFrame() {
    // After the swap the pending sets hold the old frame's edges, hence the clearing.
    pressed_.swap(pendingPressed_);
    released_.swap(pendingReleased_);
    pendingPressed_.clear();
    pendingReleased_.clear();
}

}  // namespace input
