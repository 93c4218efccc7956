/*
 * Passes a component's requests for routines and timers on to its World, and decides when a change
 * of the enabled flag reaches the callbacks.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace engine {

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is already stored, so a component on an inactive object, or one not yet awoken,
    // keeps the new value without a callback now. Past this point enabledCalled_ keeps enable and
    // disable deliveries paired.
    if (!owner_ || !owner_->activeInHierarchy() || !awoken_) return;
    if (on && !enabledCalled_) world().deliverEnable(*this);
    else if (!on && enabledCalled_) world().deliverDisable(*this);
}

void Component::startRoutine(Routine routine) { world().startRoutine(*this, std::move(routine)); }
void Component::stopAllRoutines() { world().stopRoutines(*this); }

void Component::invoke(const std::string& name, float delay, std::function<void()> call) {
    // The -1 stands where invokeRepeating passes its rate: this call does not repeat.
    world().addTimer(*this, name, delay, -1.0f, std::move(call));
}
void Component::invokeRepeating(const std::string& name, float delay, float rate, std::function<void()> call) {
    world().addTimer(*this, name, delay, rate, std::move(call));
}
void Component::cancelInvoke() { world().cancelTimers(*this, nullptr); }
void Component::cancelInvoke(const std::string& name) { world().cancelTimers(*this, &name); }
bool Component::isInvoking(const std::string& name) const { return world().hasTimer(*this, name); }

}  // namespace engine
