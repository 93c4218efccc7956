/*
 * Holds a freeze on game time under its own key from start until OK is pressed or the object is
 * destroyed.
 */
#include "fight/RoundAlertDialoge.h"

#include "ads/AdController.h"
#include "platform/engine/Engine.h"

void RoundAlertDialoge::start() {
    engine().time().freeze(kFreeze);
    ads::request(AdConstants::States::OnHalfSummaryMenu);
}

void RoundAlertDialoge::onDestroy() { engine().time().unfreeze(kFreeze); }

void RoundAlertDialoge::OkButton() {
    engine().time().unfreeze(kFreeze);
    world().destroy(gameObject().root());
}
