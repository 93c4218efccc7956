#pragma once
// Held and this-frame edges for a set of buttons (keyboard keys, gamepad
// buttons) keyed by code. A button can be held by several sources at once
// (the keyboard's Return and the gamepad's A both mean "confirm"); it goes up
// only when the last source lets go.
//
// Frames: edges gathered since the previous frame started become the current
// frame's edges when endFrame() runs at the start of the next frame, so a key
// pressed between two frames reads as pressed for the whole of the frame that
// follows, and no longer after it.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace input {

enum class Source : std::uint8_t { Keyboard = 1, Gamepad = 2 };

class ButtonStates {
public:
    // True when the button went down now (not already held by another source).
    bool press(int code, Source source);
    // True when the button went up now (no other source still holds it).
    bool release(int code, Source source);
    // Lets go of everything one source holds (the window lost focus, a pad
    // was unplugged: no key may stay stuck).
    void releaseAll(Source source);
    // The press of a code is taken by something before the game reads it: it
    // stays held but no frame sees it go down.
    void swallow(int code);
    void endFrame();

    bool held(int code) const { return held_.count(code) != 0; }
    bool pressedThisFrame(int code) const { return pressed_.count(code) != 0; }
    bool releasedThisFrame(int code) const { return released_.count(code) != 0; }

private:
    std::unordered_map<int, std::uint8_t> held_;  // code -> mask of sources
    std::unordered_set<int> pendingPressed_, pendingReleased_;
    std::unordered_set<int> pressed_, released_;
};

}  // namespace input
