/*
 * Stamps a frame only when the holder list goes from empty to occupied or back, so a zone passes
 * between holders without an edge if the new one presses before the old lets go.
 */
#include "platform/touch/ZoneHold.h"

#include <algorithm>

namespace touch {

bool ZoneHold::press(Holder holder, long long frame) {
    if (std::find(holders_.begin(), holders_.end(), holder) != holders_.end()) return false;
    holders_.push_back(holder);
    if (holders_.size() != 1) return false;
    pressedFrame_ = frame;
    return true;
}

bool ZoneHold::release(Holder holder, long long frame) {
    auto it = std::find(holders_.begin(), holders_.end(), holder);
    if (it == holders_.end()) return false;
    holders_.erase(it);
    if (!holders_.empty()) return false;
    releasedFrame_ = frame;
    return true;
}

void ZoneHold::releaseAll(long long frame) {
    // A zone nobody holds gets no release edge.
    if (holders_.empty()) return;
    holders_.clear();
    releasedFrame_ = frame;
}

}  // namespace touch
