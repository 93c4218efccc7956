// Keys and pad buttons pressing zones. They are read once per frame, on the
// frame's first look at the controls (a physics step comes before update), so
// a key's press lands in the same frame as the input service reports it.
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/touch/TouchController.h"

namespace touch {

void TouchController::sync() {
    if (lastSync_ == frame() || !isActiveAndEnabled()) return;
    lastSync_ = frame();
    pollBindings();
}

bool TouchController::bindingDown(const Binding& b) const {
    const input::Input& in = input();
    if (b.gamepad) return in.gamepadButtonHeld(static_cast<SDL_GameControllerButton>(b.code));
    // Letters typed into a name field are not punches.
    return !in.editingField() && in.keyHeld(b.code);
}

bool TouchController::bindingPressedThisFrame(const Binding& b) const {
    const input::Input& in = input();
    if (b.gamepad) return in.gamepadButtonPressedThisFrame(static_cast<SDL_GameControllerButton>(b.code));
    return !in.editingField() && in.keyPressedThisFrame(b.code);
}

int TouchController::firstUsable(const std::vector<int>& zones) const {
    for (int i : zones)
        if (usable(i)) return i;
    return -1;
}

// Only a fresh press lands, as with a finger: a key already held when its zone
// starts taking input does not press it. A key still held keeps the zone it
// pressed, even if another candidate shows meanwhile. A tap shorter than a
// frame reads as a press and a release in this frame; a key let go and pressed
// again between frames, as both. New presses land before old ones let go, so a
// zone handed from one key to another between frames shows no edge.
void TouchController::pollBindings() {
    const long long now = frame();
    const std::size_t n = bindings_.size();
    std::vector<bool> down(n), fresh(n), had(n);
    for (std::size_t k = 0; k < n; ++k) {
        Binding& b = bindings_[k];
        down[k] = bindingDown(b);
        fresh[k] = bindingPressedThisFrame(b) || (down[k] && !b.wasDown);
        had[k] = b.holding >= 0;
        b.wasDown = down[k];
    }
    auto holder = [](std::size_t k) { return Holder{Holder::Kind::Binding, static_cast<std::int64_t>(k)}; };
    auto pressFresh = [&](std::size_t k) {
        Binding& b = bindings_[k];
        b.holding = firstUsable(b.zones);
        if (b.holding >= 0) press(b.holding, holder(k), now);
    };
    auto letGo = [&](std::size_t k) {
        Binding& b = bindings_[k];
        release(b.holding, holder(k), now);
        b.holding = -1;
    };
    for (std::size_t k = 0; k < n; ++k)
        if (!had[k] && fresh[k]) pressFresh(k);
    for (std::size_t k = 0; k < n; ++k) {
        if (!had[k] || (down[k] && !fresh[k])) continue;
        letGo(k);
        if (fresh[k]) pressFresh(k);
    }
    for (std::size_t k = 0; k < n; ++k)
        if (bindings_[k].holding >= 0 && !down[k]) letGo(k);  // taps
}

}  // namespace touch
