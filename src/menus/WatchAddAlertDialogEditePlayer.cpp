/*
 * Sells the fighter picked in the profile menu, either for coins at once or by asking for a
 * rewarded video. The dialog keeps no fighter number of its own: UpdateStatus takes it from
 * UserProfileData::Share, and the coin path hands the unlocking back to that same menu.
 * UpdateStatus runs on awake and can be called again to repaint the bar and text from the stored
 * count.
 */
#include "menus/WatchAddAlertDialogEditePlayer.h"

#include <algorithm>

#include "ads/AdController.h"
#include "menus/AlertDialogManager.h"
#include "menus/UserProfileData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/ui/Widgets.h"
#include "state/GameConstants.h"

engine::Ref<WatchAddAlertDialogEditePlayer> WatchAddAlertDialogEditePlayer::Share;

void WatchAddAlertDialogEditePlayer::awake() {
    Share = ref<WatchAddAlertDialogEditePlayer>();
    UpdateStatus();
}

void WatchAddAlertDialogEditePlayer::UpdateStatus() {
    GameConstants::CharacterUnlockButton = false;
    auto* profile = UserProfileData::Share.get();
    if (!profile) engine().log().warning("Fighter unlock: no profile menu, no fighter chosen");
    // Without a profile menu the figures shown are those of fighter 0, key TotalAdds0.
    const int n = profile ? profile->buttonNumber : 0;
    const int watched = GameConstants::getAddNumber(countKey(n));
    // The cast keeps the division fractional should kVideosNeeded grow; at 1, no video gives 0.0
    // and two are clamped to 1.0.
    if (TotalAdds) TotalAdds->fillAmount = std::clamp(static_cast<float>(watched) / kVideosNeeded, 0.0f, 1.0f);
    // A second video for a fighter already unlocked counts too; nobody needs
    // fewer than no videos.
    if (NumberOfAdds) NumberOfAdds->text = std::to_string(std::max(0, kVideosNeeded - watched));
}

void WatchAddAlertDialogEditePlayer::UnlockPlayerWithAdds() {
    GameConstants::CharacterUnlockButton = true;
    if (!ads::controller()) return;
    AdConstants::vidoraRewardedVideoID = kPlacement;
    ads::request(AdConstants::States::OnRewarded);
}

// Exactly kCoinsNeeded is enough. Nothing is deducted here: the purchase is left to unlockItem,
// and a refusal leaves this dialog open.
void WatchAddAlertDialogEditePlayer::UnlockPlayerWithCoins() {
    if (GameConstants::getCoins() < kCoinsNeeded) {
        AlertDialogManager::show(world(), AlertDialogManager::kNotEnoughCoins);
        return;
    }
    if (auto* profile = UserProfileData::Share.get()) profile->unlockItem();
    else engine().log().warning("Fighter unlock: no profile menu to buy the fighter from");
    Closed();
}

void WatchAddAlertDialogEditePlayer::Closed() { world().destroy(gameObject().root()); }

void WatchAddAlertDialogEditePlayer::registerFields(engine::Inspector& in) {
    in.add("WatchAddAlertDialogEditePlayer.videosLeft", [] {
        auto* d = Share.get();
        return engine::Inspector::of(d && d->NumberOfAdds ? d->NumberOfAdds->text : std::string());
    });
    in.add("WatchAddAlertDialogEditePlayer.watchedShare", [] {
        auto* d = Share.get();
        return engine::Inspector::of(d && d->TotalAdds ? d->TotalAdds->fillAmount : 0.0f);
    });
}
