#pragma once
// Who holds a touch zone down, and the frames its edges belong to. A zone is
// down while anything holds it: a pointer (the mouse or a finger), a key or pad
// binding, or a script (tests and the automation driver), so letting go of one
// leaves it down while another still presses.
//
// Frames: every change is stamped with the frame whose edges it counts in, so
// "pressed this frame" means the same in update and in every physics step of
// that frame. A press also reads as held for the whole of the frame it counts
// in, even when it was let go before the frame began: a tap shorter than a
// frame still reaches the bout, which samples held() every physics step.
#include <cstdint>
#include <vector>

namespace touch {

struct Holder {
    enum class Kind : std::uint8_t { Pointer, Binding, Script };
    Kind kind = Kind::Script;
    std::int64_t id = 0;
    bool operator==(const Holder&) const = default;
};

class ZoneHold {
public:
    // True when the zone went down (nothing else held it).
    bool press(Holder holder, long long frame);
    // True when the zone went up (nothing else still holds it).
    bool release(Holder holder, long long frame);
    void releaseAll(long long frame);

    bool down() const { return !holders_.empty(); }
    bool heldIn(long long frame) const { return down() || pressedFrame_ == frame; }
    bool pressedIn(long long frame) const { return pressedFrame_ == frame; }
    bool releasedIn(long long frame) const { return releasedFrame_ == frame; }

private:
    std::vector<Holder> holders_;
    long long pressedFrame_ = -1;
    long long releasedFrame_ = -1;
};

}  // namespace touch
