#include "menus/WatchAddAlertDialog.h"

#include "ads/AdController.h"
#include "menus/AlertDialogManager.h"
#include "menus/HeaderMenuListener.h"
#include "modes/CareerProgress.h"
#include "platform/engine/Engine.h"
#include "state/GameConstants.h"

void WatchAddAlertDialog::awake() { GameConstants::LevelUnlockButton = false; }

void WatchAddAlertDialog::UnlockNextLevelAdds() {
    // Without the ad controller no video can pay for the level, and the flag
    // would hang over the next rewarded video of another screen.
    if (ads::controller()) {
        GameConstants::LevelUnlockButton = true;
        AdConstants::vidoraRewardedVideoID = kPlacement;
        ads::request(AdConstants::States::OnRewarded);
    }
    Closed();
}

void WatchAddAlertDialog::UnlockNextLevelCoins() {
    if (GameConstants::getCoins() < kCoinsNeeded) {
        AlertDialogManager::show(world(), AlertDialogManager::kNotEnoughCoins);
        return;
    }
    const int level = CareerProgress::currentLevelNumber();
    CareerProgress::followCurrentFighter();
    if (CareerProgress::store(engine()).completeLevel(level, kStarsGiven)) {
        GameConstants::updateCoins(GameConstants::getCoins() - kCoinsNeeded);
        if (auto* header = HeaderMenuListener::find()) header->updateCoins();
        engine().log().info("Level " + std::to_string(level) + " unlocked with coins");
    } else {
        // Only an open level can be completed: the coins stay with the player.
        engine().log().error("Level unlock: level " + std::to_string(level) + " is locked, no coins taken");
    }
    Closed();
}

void WatchAddAlertDialog::Closed() {
    if (!world().instantiate(kMapMenu)) engine().log().error(std::string("Level unlock: no map at ") + kMapMenu);
    world().destroy(gameObject().root());
}
