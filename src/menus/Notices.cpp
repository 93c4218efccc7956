#include "menus/Notices.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Widgets.h"

std::string NoAdsAlertDialogManager::descriptionText;
std::string NoVideoAlertDialogManager::descriptionText;

void NoAdsAlertDialogManager::awake() {
    if (description) description->text = descriptionText;
}

void NoAdsAlertDialogManager::okButtonClicked() { world().destroy(gameObject().root()); }

void NoVideoAlertDialogManager::awake() {
    if (description) description->text = descriptionText;
}

void NoVideoAlertDialogManager::okButtonClicked() { world().destroy(gameObject().root()); }

void IOSRateMenuSupportManager::awake() { engine().time().freeze(kFreeze); }

// Gone by any way, the panel holds the game no longer.
void IOSRateMenuSupportManager::onDestroy() { engine().time().unfreeze(kFreeze); }

void IOSRateMenuSupportManager::okButtonCLicked() {
    engine().time().unfreeze(kFreeze);
    world().destroy(&gameObject());
}

namespace notices {
void resetRunState() {
    NoAdsAlertDialogManager::descriptionText.clear();
    NoVideoAlertDialogManager::descriptionText.clear();
}
}  // namespace notices
