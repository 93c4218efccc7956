#include "menus/HeaderMenuListener.h"

#include "ads/AdController.h"
#include "menus/CardsUnlockMenuListner.h"
#include "menus/MenuManager.h"
#include "menus/UserProfileData.h"
#include "menus/VersusMenuListener.h"
#include "modes/BridgeMapListener.h"
#include "modes/SuddenDeathTournamentScript.h"
#include "platform/engine/Engine.h"
#include "state/GameSettings.h"
#include "platform/fighting/Framework.h"
#include "platform/ui/Widgets.h"
#include "state/ControllerScript.h"
#include "state/GameConstants.h"

engine::Ref<HeaderMenuListener> HeaderMenuListener::Share;


HeaderMenuListener* HeaderMenuListener::find() {
    auto* o = engine::Engine::current().world().findWithTag("Header");
    return o ? o->getComponent<HeaderMenuListener>() : nullptr;
}

void HeaderMenuListener::awake() {
    Share = ref<HeaderMenuListener>();
    if (UnlockedCombo) UnlockedCombo->text = std::to_string(GameConstants::getBelt());
    GameConstants::loadMySelectedTeam();
    ControllerScript::team1 = GameConstants::mySelectedTeam;
    updateCoins();
    const std::string name = GameConstants::getPlayerName();
    if (playerName) playerName->text = name;
    engine().service<fighting::Framework>().renameCharacter(GameConstants::getCurrentPlayer(), name);
    // Showing the header marks the profile as created.
    engine().prefs().setString(GameConstants::kTempPlayerNameKey, name);
    showStoredFighter();
}

void HeaderMenuListener::showStoredFighter() {
    PLayerAvatarNumber = GameConstants::getCurrentPlayer() - 13;
    if (PlayerAvatar)
        PlayerAvatar->sprite = engine().resources().load<render::Texture>("CharacterAvatar/" + std::to_string(PLayerAvatarNumber));
}

void HeaderMenuListener::updateCoins() {
    if (coinsLabel) coinsLabel->text = std::to_string(GameConstants::getCoins());
    const std::string name = GameConstants::getPlayerName();
    if (playerName) playerName->text = name;
    engine().service<fighting::Framework>().renameCharacter(GameConstants::getCurrentPlayer(), name);
    // Every refresh shows what is stored now: a new fighter brings its avatar.
    showStoredFighter();
}

void HeaderMenuListener::settingsButtonClicked() { world().instantiate("SubMenus/SettingsMenu"); }

void HeaderMenuListener::addCoinsButtonClicked() {
    GameConstants::updateCoins(GameConstants::getCoins() + 100);
    updateCoins();
}

void HeaderMenuListener::updateProfileButtonClicked() {
    coverMenusBeneath();
    world().instantiate("Menus/PlayerProfileMenu");
}

void HeaderMenuListener::coverMenusBeneath() {
    // A menu is a scene root with a canvas; the header itself rides on the
    // bridge's camera, which survives scene loads, and stays.
    for (const auto& root : world().roots()) {
        if (!root->activeSelf() || root->isDestroyed() || root->survivesSceneLoads()) continue;
        if (!root->getComponentInChildren<ui::Canvas>()) continue;
        root->setActive(false);
        coveredMenus_.push_back(root->ref());
    }
}

void HeaderMenuListener::dropCoveredMenus() {
    for (auto& menu : coveredMenus_)
        if (menu) world().destroy(menu.get());
    coveredMenus_.clear();
}

void HeaderMenuListener::homeButtonClicked() {
    if (MenuManager::state == MenuManager::MenuState::MAIN_MENU ||
        MenuManager::state == MenuManager::MenuState::PLAYER_POSTCUSTOM_MENU)
        return;
    MenuManager::state = MenuManager::MenuState::MAIN_MENU;
    ControllerScript::LoadMainMenuScene();
}

void HeaderMenuListener::moreGamesButtonClicked() { ads::request(AdConstants::States::OnMoreGames); }

void HeaderMenuListener::WatchVideoAdsClicked() {
    if (!ads::controller()) return;
    AdConstants::vidoraRewardedVideoID = "rewarded_headerfreecoins";
    ads::request(AdConstants::States::OnRewarded);
}

void HeaderMenuListener::YoutubeLink() {
    engine().device().openUrl(engine().service<GameSettings>().youtubeChannelUrl);
}

void HeaderMenuListener::BackButton() {
    // The first live menu in this order gets its own back: career map, versus
    // menu, cards menu, profile menu, knockout ladder. A menu hidden under the
    // profile menu is not the one the player looks at, so it is passed over.
    const auto showing = [](const auto& menu) { return menu && menu->isActiveAndEnabled(); };
    if (showing(BridgeMapListener::Share)) return BridgeMapListener::Share->Back();
    if (showing(VersusMenuListener::Share)) return VersusMenuListener::Share->backButtonClicked();
    if (showing(CardsUnlockMenuListner::Share)) return CardsUnlockMenuListner::Share->backButtonClicked();
    if (auto* profile = UserProfileData::Share.get()) return profile->backButtonClicked();
    if (showing(SuddenDeathTournamentScript::Share)) SuddenDeathTournamentScript::Share->backButtonClicked();
}
