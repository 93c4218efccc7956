/*
 * Addresses zones and sticks by their position in a list, switches them, and answers whether a
 * zone is held or an axis pushed. The zone reads call sync() first, so this frame's key and pad
 * presses are in before the answer. Those presses are stamped with the current frame, while
 * pointer and scripted changes carry the next one. Pointer listening lasts from onEnable to
 * onDisable, which also drops every hold.
 */
#include "platform/touch/TouchController.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/touch/Axes.h"

namespace touch {

// Tagged objects whose controller is missing, inactive or disabled are passed over. With none left
// the result is null, and touch::axis then reads the devices alone.
TouchController* TouchController::find(engine::Engine& engine) {
    for (engine::GameObject* o : engine.world().findAllWithTag(kTag))
        if (auto* c = o->getComponent<TouchController>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

input::Input& TouchController::input() const { return engine().service<input::Input>(); }

long long TouchController::frame() const { return engine().time().frameCount(); }

// ---- building ---------------------------------------------------------------

int TouchController::addZone(TouchZone& zone) {
    // The index handed out is the slot's position. Slots are never removed, so it stays good even
    // if the zone itself goes and its Ref yields null.
    zones_.push_back({zone.ref<TouchZone>(), {}});
    return zoneCount() - 1;
}

int TouchController::addStick(TouchStick& stick) {
    sticks_.push_back(stick.ref<TouchStick>());
    return stickCount() - 1;
}

void TouchController::bindKey(SDL_Keycode key, std::vector<int> zones) {
    // The -1 means no zone is held. Since wasDown starts false, a key already down at the first
    // poll counts as a fresh press.
    bindings_.push_back({false, static_cast<int>(key), std::move(zones), -1, false});
}

void TouchController::bindGamepadButton(SDL_GameControllerButton button, std::vector<int> zones) {
    bindings_.push_back({true, static_cast<int>(button), std::move(zones), -1, false});
}

// ---- zones and sticks -------------------------------------------------------

TouchZone* TouchController::zone(int i) const { return valid(i) ? zones_[static_cast<std::size_t>(i)].zone.get() : nullptr; }

TouchStick* TouchController::stick(int i) const {
    return i >= 0 && i < stickCount() ? sticks_[static_cast<std::size_t>(i)].get() : nullptr;
}

// False for a bad index or a vanished zone too, which is why the reads below may index zones_ once
// this has passed.
bool TouchController::usable(int i) const {
    const TouchZone* z = zone(i);
    return z && z->usable() && isActiveAndEnabled();
}

void TouchController::enableZone(int i, bool on) {
    if (TouchZone* z = zone(i)) z->setInputEnabled(on);
}

void TouchController::showZone(int i, bool on) {
    if (TouchZone* z = zone(i)) z->setShown(on);
}

bool TouchController::isZoneEnabled(int i) const {
    const TouchZone* z = zone(i);
    return z && z->inputEnabled();
}

bool TouchController::isZoneShown(int i) const {
    const TouchZone* z = zone(i);
    return z && z->shown();
}

void TouchController::enableStick(int i, bool on) {
    if (TouchStick* s = stick(i)) s->setInputEnabled(on);
}

void TouchController::showStick(int i, bool on) {
    if (TouchStick* s = stick(i)) s->setShown(on);
}

bool TouchController::isStickEnabled(int i) const {
    const TouchStick* s = stick(i);
    return s && s->inputEnabled();
}

bool TouchController::isStickShown(int i) const {
    const TouchStick* s = stick(i);
    return s && s->shown();
}

glm::vec2 TouchController::stickValue(int i) const {
    const TouchStick* s = stick(i);
    return s ? s->value() : glm::vec2(0.0f);
}

// The device part arrives already clamped, so a full right key with the stick at -0.4 gives 0.6. A
// missing or idle stick 0 adds nothing.
float TouchController::axis(const std::string& name) const {
    const glm::vec2 s = stickValue(0);
    const float v = deviceAxis(input(), name);
    if (name == kHorizontalAxis) return std::clamp(v + s.x, -1.0f, 1.0f);
    if (name == kVerticalAxis) return std::clamp(v + s.y, -1.0f, 1.0f);
    return v;
}

// ---- reading ----------------------------------------------------------------

bool TouchController::held(int i) {
    sync();
    return usable(i) && zones_[static_cast<std::size_t>(i)].hold.heldIn(frame());
}

bool TouchController::pressedThisFrame(int i) {
    sync();
    return usable(i) && zones_[static_cast<std::size_t>(i)].hold.pressedIn(frame());
}

bool TouchController::releasedThisFrame(int i) {
    sync();
    return usable(i) && zones_[static_cast<std::size_t>(i)].hold.releasedIn(frame());
}

void TouchController::setZoneHeld(int i, bool down) {
    if (!valid(i)) return;
    // All scripted presses share this one holder, so pressing twice still needs a single release.
    // Made in frame 10, a press reads as held at once, but its pressed edge shows in frame 11.
    const Holder script{Holder::Kind::Script, 0};
    // Like a finger: nothing lands on a zone that takes no input, but letting go always counts.
    if (down && usable(i)) press(i, script, eventFrame());
    else if (!down) release(i, script, eventFrame());
}

void TouchController::press(int i, Holder holder, long long when) {
    if (valid(i)) zones_[static_cast<std::size_t>(i)].hold.press(holder, when);
}

void TouchController::release(int i, Holder holder, long long when) {
    if (valid(i)) zones_[static_cast<std::size_t>(i)].hold.release(holder, when);
}

// ---- lifecycle ----------------------------------------------------------------

void TouchController::onEnable() {
    listener_ = input().addPointerListener([this](const input::PointerEvent& e) { onPointer(e); });
}

void TouchController::onDisable() {
    input().removePointerListener(listener_);
    listener_ = 0;
    // Forgetting the fingers too means one still on the glass must land again after a re-enable
    // before it counts.
    releaseEverything();
}

// Polls the bindings if no earlier read has done so this frame; otherwise lastSync_ makes it do
// nothing.
void TouchController::update() { sync(); }

// Looks follow the state the frame played with. The movement stick's knob
// also shows what the keys or a pad say, so a desktop player sees it answer.
void TouchController::lateUpdate() {
    // held() is false for an unusable zone, so a disabled one falls back to its idle look even
    // with a finger on it.
    for (int i = 0; i < zoneCount(); ++i)
        if (TouchZone* z = zone(i)) z->showHeld(held(i));
    for (int i = 0; i < stickCount(); ++i) {
        TouchStick* s = stick(i);
        if (!s) continue;
        s->placeKnob(i == 0 ? glm::vec2(axis(kHorizontalAxis), axis(kVerticalAxis)) : glm::vec2(0.0f));
    }
}

}  // namespace touch
