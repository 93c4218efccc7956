/*
 * Fills its label once, on waking, from a static count that the opener must have set by then. Both
 * ways out end in the same close, which destroys the whole dialog from its root.
 */
#include "menus/CoinsAlertDialog.h"

#include "ads/AdController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/ui/Widgets.h"

int CoinsAlertDialog::requiredCoins = 0;

void CoinsAlertDialog::awake() {
    // Read only here, so a later change to requiredCoins does not reach a dialog already open.
    if (requiredCoinsLabel) requiredCoinsLabel->text = std::to_string(requiredCoins);
}

void CoinsAlertDialog::WatchVideoAdsClicked() {
    ads::request(AdConstants::States::OnRewarded);
    close();
}

void CoinsAlertDialog::exitButton() { close(); }

void CoinsAlertDialog::close() { world().destroy(gameObject().root()); }

void CoinsAlertDialog::registerFields(engine::Inspector& in) {
    in.add("CoinsAlertDialog.requiredCoins", [] { return engine::Inspector::of(requiredCoins); });
    // The rewarded video the dialog's button asks for, as the opener set it.
    in.add("CoinsAlertDialog.placement", [] { return engine::Inspector::of(AdConstants::vidoraRewardedVideoID); });
}
