/*
 * Turns the framework's hit and life events into overlays over the bout. awake claims the shared
 * instance and wraps the two framework callbacks. A hit then passes through onHit to a display
 * method, which waits a moment, to a show method, which fades the overlay in, and to a hide
 * method, which the finished fade calls. The low-power warning skips that chain and is switched
 * directly on each life change.
 */
#include "fight/InGameEffectsMenuManager.h"

#include "platform/engine/Engine.h"
#include "platform/fighting/Bout.h"
#include "platform/fighting/ControlsScript.h"
#include "platform/fighting/Framework.h"
#include "platform/tween/Tween.h"

engine::Ref<InGameEffectsMenuManager> InGameEffectsMenuManager::mInstance;

void InGameEffectsMenuManager::awake() {
    // A second copy leaves before it hooks anything, so a hit is not handled twice and hooked_
    // stays false for its onDestroy.
    if (auto* other = mInstance.get(); other && other != this) {
        engine().log().info("In-game effects: one is already on screen; this one goes");
        world().destroy(&gameObject());
        return;
    }
    mInstance = ref<InGameEffectsMenuManager>();
    for (auto* o : {ownPlayerBlood.get(), opponentPlayerBlood.get(), ownPlayerLowPowerBlood.get()}) hide(o);
    // Others may listen to the same events: keep them and call them first.
    auto& fw = engine().service<fighting::Framework>();
    auto previousHit = fw.onHit;
    fw.onHit = [this, previousHit](const fighting::HitReport& h) {
        if (previousHit) previousHit(h);
        onHit(h);
    };
    auto previousLife = fw.onLifeChanged;
    fw.onLifeChanged = [this, previousLife](int player, float life) {
        if (previousLife) previousLife(player, life);
        onLifeChanged(player, life);
    };
    hooked_ = true;
}

void InGameEffectsMenuManager::onDestroy() {
    if (mInstance.get() == this) mInstance.reset();
    // A copy turned away in awake must not clear the callbacks of the live instance.
    if (!hooked_) return;
    // Whoever listened before goes on listening alone.
    auto& fw = engine().service<fighting::Framework>();
    fw.onHit = nullptr;
    fw.onLifeChanged = nullptr;
}

void InGameEffectsMenuManager::displayOwnPlayerBoold() {
    invoke("showOwnPlayerBoold", kShowDelay, [this] { showOwnPlayerBoold(); });
}

void InGameEffectsMenuManager::showOwnPlayerBoold() {
    show(ownPlayerBlood.get(), &InGameEffectsMenuManager::hideOwnPlayerBoold);
}

void InGameEffectsMenuManager::hideOwnPlayerBoold() { hide(ownPlayerBlood.get()); }

void InGameEffectsMenuManager::displayOpponentPlayerBoold() {
    invoke("showOpponentPlayerBoold", kShowDelay, [this] { showOpponentPlayerBoold(); });
}

void InGameEffectsMenuManager::showOpponentPlayerBoold() {
    show(opponentPlayerBlood.get(), &InGameEffectsMenuManager::hideOpponentPlayerBoold);
}

void InGameEffectsMenuManager::hideOpponentPlayerBoold() { hide(opponentPlayerBlood.get()); }

void InGameEffectsMenuManager::displayOwnLowPowerSprite() { engine::setActive(ownPlayerLowPowerBlood, true); }

void InGameEffectsMenuManager::hideOwnLowPowerSprite() { engine::setActive(ownPlayerLowPowerBlood, false); }

// Fades to half opacity in 0.7 s and then calls hideIt, so with the 0.2 s delay before it a splash
// is gone about 0.9 s after the hit.
void InGameEffectsMenuManager::show(engine::GameObject* overlay, void (InGameEffectsMenuManager::*hideIt)()) {
    if (!overlay) return;
    overlay->setActive(true);
    tween::fadeTo(*overlay, kBloodOpacity, kFadeSeconds).then([this, hideIt] { (this->*hideIt)(); });
}

void InGameEffectsMenuManager::hide(engine::GameObject* overlay) {
    if (!overlay) return;
    // A fade still running could go on changing the opacity, so it stops first. The opacity then
    // returns to 0, so that the next show starts from clear.
    tween::cancel(*overlay);
    tween::fadeTo(*overlay, 0.0f, 0.0f).complete();
    overlay->setActive(false);
}

void InGameEffectsMenuManager::onHit(const fighting::HitReport& hit) {
    if (hit.blocked || hit.damage <= 0.0f) return;
    // Defenders count from 0 here, while onLifeChanged gets players counted from 1.
    if (hit.defender == 0) displayOwnPlayerBoold();
    else displayOpponentPlayerBoold();
}

void InGameEffectsMenuManager::onLifeChanged(int player, float life) {
    if (player != 1) return;
    auto* me = engine().service<fighting::Framework>().controls(1);
    const float max = me ? me->maxLifePoints() : 0.0f;
    // With a maximum of 1000 the warning shows below 250, but not at 250 or at 0. Without a
    // fighter max is 0 and the warning is hidden.
    if (max > 0.0f && life > 0.0f && life < max * kLowPowerShare) displayOwnLowPowerSprite();
    else hideOwnLowPowerSprite();
}
