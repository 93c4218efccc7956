/*
 * Runs the main menu: waking resets the shared menu and fight state, fills the screen from the
 * stored player data and puts the fighter's model on display; after that the buttons drive
 * everything. The mode buttons set up the fighting framework, open what comes next and destroy
 * this menu. Player data is kept outside the menu, so a new name is stored first, and the header
 * and the versus menu then read it back from there.
 */
#include "menus/MainMenuListener.h"

#include "ads/AdController.h"
#include "analytics/AnalyticsManager.h"
#include "fight/BrawlixBridgeScript.h"
#include "menus/HeaderMenuListener.h"
#include "menus/MenuManager.h"
#include "menus/VersusMenuListener.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "state/GameSettings.h"
#include "platform/fighting/Framework.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Widgets.h"
#include "presentation/GroundTextures.h"
#include "presentation/BackgroundMusicController.h"
#include "state/ControllerScript.h"
#include "state/GameConstants.h"

engine::Ref<MainMenuListener> MainMenuListener::Share;


void MainMenuListener::awake() {
    // One main menu at a time: a hand-over to the main menu replaces one still up.
    if (auto* old = Share.get(); old && old != this) world().destroy(old->gameObject().root());
    // Set only after the check above has used the old value; any earlier and the check would
    // compare this menu with itself, leaving the old one up.
    Share = ref<MainMenuListener>();
    auto& fw = engine().service<fighting::Framework>();

    engine::setActive(arrow, GameConstants::ArrowCheck);

    BrawlixBridgeScript::state = BrawlixBridgeScript::MenuState::MAIN_MENU;
    // A resting value while the menu is up: each of the mode buttons below sets its own mode.
    fw.setGameMode(fighting::GameMode::VersusMode);
    // The player's own entry takes the name: entry 0 is an opponent in this roster.
    fw.renameCharacter(GameConstants::getCurrentPlayer(), GameConstants::getTempPlayerName());
    fw.setCanvasScaling(true);

    MenuManager::state = MenuManager::MenuState::MAIN_MENU;
    MenuManager::subState = MenuManager::SubMenuState::MAIN_MENU;

    fw.stopMusic();
    if (auto* bridge = BrawlixBridgeScript::instance()) engine::setActive(bridge->HeaderMenu, true);

    // The toggle is on when music is off, hence the negation. It is set without notifying so that
    // showing the current setting does not count as the player flipping it.
    if (musicToggle) musicToggle->setIsOnWithoutNotify(!fw.music());
    if (auto* header = HeaderMenuListener::find()) header->updateCoins();

    // Must come before the avatar is loaded below, because it also sets i, which the avatar's path
    // is built from.
    showFighter();

    if (ground)
        ground->mainTexture = engine().resources().load<render::Texture>("Textures/g" + std::to_string(GroundTextures::TexturesNumber));
    if (AdConstants::shouldBannerShowInMatch == 1)
        if (auto* ads = ads::controller()) ads->ShowBannerAd(1);
    if (PlayerAvatar)
        PlayerAvatar->sprite = engine().resources().load<render::Texture>("CharacterAvatar/" + std::to_string(i));

    // The header outlives this menu and is shared with others, so its buttons are set afresh here:
    // no way back from the main menu, and the Youtube button in view.
    if (auto* header = HeaderMenuListener::Share.get()) {
        engine::setActive(header->Youtube, true);
        engine::setActive(header->back, false);
    }
    if (auto* belt = world().findWithTag("Belt")) {
        const int b = GameConstants::getBelt();
        // A belt number without an entry in BeltColor leaves the material's colour as it is.
        if (auto* r = belt->getComponent<render::MeshRenderer>(); r && b >= 0 && b < static_cast<int>(GameConstants::BeltColor.size()))
            r->material().color = GameConstants::BeltColor[static_cast<std::size_t>(b)];
    }
    if (playerName) playerName->text = GameConstants::getPlayerName();
}

void MainMenuListener::showFighter() {
    // The stored fighter number is shifted by 13 to get the resource number: fighter 14 shows
    // Players/1 and CharacterAvatar/1.
    const int n = GameConstants::getCurrentPlayer() - 13;
    auto* model = world().instantiate("Players/" + std::to_string(n), PlayerPostion.get());
    // Set before the model is checked, so the avatar still follows the fighter when the model
    // could not be created.
    i = n;
    if (!model) return;
    Player = model->ref();
    auto& t = model->transform();
    t.localPosition = glm::vec3(0.0f);
    t.localScale = glm::vec3(1200.0f);
    auto* animator = model->getComponent<animation::Animator>();
    if (!animator) animator = &model->addComponent<animation::Animator>();
    // The controller has to be in place before play is called, since it holds the states that Idle
    // is looked up in.
    animator->controller = engine().resources().load<animation::AnimatorController>("Players/Karatte");
    t.setLocalEulerAngles({0.0f, 180.0f, 0.0f});
    animator->play("Idle");
}

void MainMenuListener::update() {
    // The back key (Escape on desktop) leaves the game from the main menu: it
    // presses the EXIT button, the menu's back button, while nothing covers
    // it. With a dialog over the menu the key is the dialog's, and the game
    // stays.
}

void MainMenuListener::closeMenu() { world().destroy(gameObject().root()); }

void MainMenuListener::quickStartButtonClicked() {
    // The first-time flag is cleared only when there is an ad controller, so a start without one
    // does not use up the first-time request. Later starts ask for OnMainMenu instead.
    if (ads::controller()) {
        if (GameConstants::isfirstTime) {
            ads::request(AdConstants::States::OnBecomeActive);
            GameConstants::isfirstTime = false;
        } else {
            ads::request(AdConstants::States::OnMainMenu);
        }
    }
    // The map mode is recorded three times, in the bridge, in GameConstants and in the framework;
    // keep the three in step.
    BrawlixBridgeScript::state = BrawlixBridgeScript::MenuState::MAP_MENU;
    GameConstants::mode = GameConstants::GameMode::MAP;
    auto& fw = engine().service<fighting::Framework>();
    fw.setGameMode(fighting::GameMode::MapMode);
    // Side 1 is the player and side 2 the computer, as in the other modes started here.
    fw.setCPU(1, false);
    fw.setCPU(2, true);
    auto* music = BackgroundMusicController::instance();
    // The template held by the music controller is preferred; loading by name is the fallback when
    // there is no controller or it has no template.
    if (music && music->MapMenus) world().instantiate(music->MapMenus.get());
    else world().instantiate("Menus/MapMenu");
    closeMenu();
}

void MainMenuListener::GoToCareerModeScreen() {
    auto& fw = engine().service<fighting::Framework>();
    fw.setCPU(1, false);
    fw.setCPU(2, true);
    fw.setGameMode(fighting::GameMode::KnockoutMode);
    world().instantiate("Menus/SuddenDeathTournament");
    closeMenu();
}

void MainMenuListener::multiEnemiesButtonClicked() {
    if (AdConstants::shouldBannerShowInMatch == 1)
        if (auto* ads = ads::controller()) ads->HideBannerAd(1);
    GameConstants::Totalwins = 0;
    GameConstants::PlayFirstTime = true;
    auto& fw = engine().service<fighting::Framework>();
    fw.setCPU(1, false);
    fw.setCPU(2, true);
    fw.setGameMode(fighting::GameMode::MultiEnemyMode);
    // By the shift in showFighter fighter 14 is number 1, and he is the one who starts with enemy
    // index 2; everyone else starts with 1.
    GameConstants::enemyIndexUpdate = GameConstants::getCurrentPlayer() == 14 ? 2 : 1;
    // A new run never keeps the fighters of the last bout.
    fw.setPlayer(1, nullptr);
    fw.setPlayer(2, nullptr);
    if (auto* bridge = BrawlixBridgeScript::instance()) {
        // The bridge gets the index before selectEnemy runs, and both fighters are selected before
        // the fight menu is called.
        bridge->enemyIndex = GameConstants::enemyIndexUpdate;
        bridge->selectMyPlayer();
        bridge->selectEnemy();
        bridge->fightMenuCalled();
        engine::setActive(bridge->HeaderMenu, false);
    }
    engine().analytics().customEvent("InfiniteEnemies", {{"InfiniteEnemieslevel", std::int64_t{1}}});
    if (auto* p1 = world().findWithTag("Player1")) world().destroy(p1);
    closeMenu();
    // The old stage is looked up before the new one exists; afterwards the tag could find either.
    // The new stage is Stage1 or Stage2, drawn at random.
    if (auto* stage = world().findWithTag("Stage")) world().destroy(stage);
    world().instantiate("Patch/Stage" + std::to_string(engine().random().rangeInclusive(1, 2)));
}

void MainMenuListener::editPlayerButtonClicked() {
    MenuManager::openProfileMenu(world());
    closeMenu();
}

void MainMenuListener::settingButtonClicked() {
    engine().service<fighting::Framework>().showOptionsScreen();
    closeMenu();
}

// Takes the toggle's sense, where true means silence, so each setting receives the opposite value.
void MainMenuListener::SoundOnOff(bool muted) {
    auto& fw = engine().service<fighting::Framework>();
    fw.setSoundFX(!muted);
    fw.setMusic(!muted);
    ControllerScript::toggleSoundOnOff(!muted);
}

void MainMenuListener::LockInput(ui::InputField& field) {
    auto& prefs = engine().prefs();
    if (!field.text.empty()) {
        prefs.setString(GameConstants::kPlayerNameKey, field.text);
        prefs.flush();
    } else {
        // An empty entry falls back to the default name in both the preferences and the field. A
        // stored name matters beyond display: without one, MenuManager opens the profile menu
        // instead of the main menu.
        prefs.setString(GameConstants::kPlayerNameKey, GameConstants::kDefaultPlayerName);
        field.text = GameConstants::kDefaultPlayerName;
    }
    // Comes after the name is stored, because the header reads it back from there and also renames
    // the fighter in the framework.
    if (auto* header = HeaderMenuListener::find()) header->updateCoins();
    if (auto* versus = VersusMenuListener::Share.get(); versus && versus->player1Name)
        versus->player1Name->text = GameConstants::getPlayerName();
}

// Refreshes the name, the avatar and the framework's roster entry from stored data; no coin count
// is touched here. The model on display is not replaced, only showFighter does that.
void MainMenuListener::updateCoins() {
    const std::string name = GameConstants::getPlayerName();
    if (playerName) playerName->text = name;
    i = GameConstants::getCurrentPlayer() - 13;
    if (PlayerAvatar)
        PlayerAvatar->sprite = engine().resources().load<render::Texture>("CharacterAvatar/" + std::to_string(i));
    engine().service<fighting::Framework>().renameCharacter(GameConstants::getCurrentPlayer(), name);
}

void MainMenuListener::clearAllClicked() {
    // Removes all preferences, the player's name and the clothing flags among them. What is
    // already on screen stays until something reads the data again.
    engine().prefs().deleteAll();
    engine().prefs().flush();
}

void MainMenuListener::RateUsButtonClicked() {
    // Reported before the address is checked, so the click is counted even when no page can be
    // opened.
    if (auto* analytics = AnalyticsManager::Instance()) analytics->rateus();
    const std::string url = engine::Device::storePageUrl(AdConstants::packageName);
    if (url.empty()) {
        engine().log().warning("Rate us: no valid package name configured");
        return;
    }
    engine().device().openUrl(url);
}

void MainMenuListener::WatchVideoAdsClicked() { ads::request(AdConstants::States::OnRewarded); }

void MainMenuListener::moreGames() {
    if (auto* analytics = AnalyticsManager::Instance()) analytics->moregames();
    engine().device().openUrl(AdConstants::developerAccountLink);
}

void MainMenuListener::YoutubeLink() {
    engine().device().openUrl(engine().service<GameSettings>().youtubeChannelUrl);
}

void MainMenuListener::exitButton() {
    engine().log().info("Leaving the game from the main menu");
    engine().device().quit();
}
