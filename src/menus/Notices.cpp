#include "menus/Notices.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Widgets.h"

std::string NoAdsAlertDialogManager::descriptionText;
std::string NoVideoAlertDialogManager::descriptionText;

// A notice opened with no message keeps the one its template says, rather
// than a title over an empty panel.
void NoAdsAlertDialogManager::awake() {
    if (description && !descriptionText.empty()) description->text = descriptionText;
}

void NoAdsAlertDialogManager::okButtonClicked() { world().destroy(gameObject().root()); }

void NoVideoAlertDialogManager::awake() {
    if (description && !descriptionText.empty()) description->text = descriptionText;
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
