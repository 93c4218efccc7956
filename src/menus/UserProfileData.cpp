/*
 * Runs the fighter choice from preview to purchase and saving. Clicking a fighter stores its
 * number in buttonNumber, swaps the preview model and shows either the OK or the buy button; the
 * unlock methods then act on that number. OK saves the name and the choice and returns to the main
 * menu shortly after. Fighters are numbered from 1 here, while item keys and the saved current
 * player run 13 higher.
 */
#include "menus/UserProfileData.h"

#include <charconv>

#include "menus/HeaderMenuListener.h"
#include "menus/MainMenuListener.h"
#include "menus/WatchAddAlertDialogEditePlayer.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Widgets.h"
#include "presentation/GroundTextures.h"
#include "state/GameConstants.h"

engine::Ref<UserProfileData> UserProfileData::Share;

namespace {

// Fighter 1 has the key "Player14".
std::string playerKey(int n) { return "Player" + std::to_string(n + 13); }

// Prices are stored from index 0, so fighter 1 takes the first entry. A number outside the list
// costs 0, which is why callers check the number first.
int price(int n) {
    const auto& p = GameConstants::itemPrice;
    return n >= 1 && n <= static_cast<int>(p.size()) ? p[static_cast<std::size_t>(n - 1)] : 0;
}

}  // namespace

bool UserProfileData::isFighterUnlocked(int n) { return GameConstants::isItemUnlocked(playerKey(n)); }

void UserProfileData::awake() {
    Share = ref<UserProfileData>();
    engine::setActive(arrow, GameConstants::ArrowCheck);
    if (nameLabel) nameLabel->text = GameConstants::getPlayerName();
    if (status) status->text.clear();
    engine::setActive(buyButton, false);
    engine::setActive(okButton, true);
    engine::setActive(StatusBg, false);

    // Comes before the locks are checked, so that a fighter unlocked by this call loses its lock
    // at once.
    GameConstants::unlockLimitedItems();
    removeUnlockedLocks();

    // Takes off the 13 of the saved number: 14 shows model 1. buttonNumber stays 0, so pressing OK
    // without a click leaves the saved fighter alone.
    auto& model = placeModel(GameConstants::getCurrentPlayer() - 13, 1200.0f);
    auto* animator = model.getComponent<animation::Animator>();
    if (!animator) animator = &model.addComponent<animation::Animator>();
    animator->controller = engine().resources().load<animation::AnimatorController>("Players/Karatte");
    // Picks one of four whole values at random for the warm-up's parameter.
    animator->setFloat("Warm", static_cast<float>(engine().random().rangeInclusive(1, 4)));
    animator->play("Warmup");

    if (ground)
        ground->mainTexture = engine().resources().load<render::Texture>("Textures/g" + std::to_string(GroundTextures::TexturesNumber));
    if (auto* header = HeaderMenuListener::Share.get()) {
        engine::setActive(header->Youtube, false);
        engine::setActive(header->back, true);
    }
}

// Replaces the previewed model and returns the new one. The old model is destroyed first, while
// Player still refers to it.
engine::GameObject& UserProfileData::placeModel(int n, float scale) {
    if (Player) world().destroy(Player.get());
    engine::GameObject* model = world().instantiate("Players/" + std::to_string(n), PlayerPostion.get());
    // With no template for this fighter an empty object takes its place, so a reference can be
    // returned; callers add an Animator where one is lacking.
    if (!model) model = &world().create("Players/" + std::to_string(n), PlayerPostion.get());
    Player = model->ref();
    model->transform().localPosition = {330.0f, 170.0f, 0.0f};
    model->transform().localScale = glm::vec3(scale);
    model->transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
    return *model;
}

void UserProfileData::removeUnlockedLocks() {
    // The lock at index i belongs to fighter i + 1. Empty entries are skipped, so this can run
    // again after some locks have gone.
    for (std::size_t i = 0; i < locks.size(); ++i)
        if (locks[i] && isFighterUnlocked(static_cast<int>(i) + 1)) world().destroy(locks[i].get());
}

// Shows exactly one of the two buttons, and fills in the price only for a fighter still locked.
void UserProfileData::showButtonsFor(int n) {
    if (isFighterUnlocked(n)) {
        engine::setActive(buyButton, false);
        engine::setActive(okButton, true);
    } else {
        engine::setActive(okButton, false);
        engine::setActive(buyButton, true);
        if (itemCost) itemCost->text = std::to_string(price(n));
    }
}

void UserProfileData::ItemButtonClicked(engine::GameObject& button) {
    int n = 0;
    const std::string& name = button.name();
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    // The whole name must be a number within the price list: "3" passes, while "3a", "0" and an
    // empty name are refused. The check comes before any change, so a bad button leaves the
    // current choice and model as they were.
    if (ec != std::errc() || end != name.data() + name.size() || n < 1 ||
        n > static_cast<int>(GameConstants::itemPrice.size())) {
        engine().log().warning("Profile menu: fighter button '" + name + "' has no fighter number");
        return;
    }
    buttonNumber = n;
    showButtonsFor(n);

    auto& model = placeModel(n, 1300.0f);
    if (status) status->text = kStatusHint;
    engine::setActive(StatusBg, false);
    // The hint put up above is cleared again by this call after a delay of 2.
    invoke("hideCoinStatusLabel", 2.0f, [this] { hideCoinStatusLabel(); });

    auto* animator = model.getComponent<animation::Animator>();
    if (!animator) animator = &model.addComponent<animation::Animator>();
    animator->controller = engine().resources().load<animation::AnimatorController>("MC_Controller");
    animator->setFloat("Blend", static_cast<float>(engine().random().rangeInclusive(1, 8)));
    animator->play("PlayerProfileAnimations");
}

void UserProfileData::refreshMenus() {
    if (auto* header = HeaderMenuListener::find()) header->updateCoins();
    if (auto* o = world().findWithTag("MainMenu"))
        if (auto* menu = o->getComponent<MainMenuListener>()) menu->updateCoins();
}

void UserProfileData::okBtnClicked() {
    auto& prefs = engine().prefs();
    // An empty field keeps the name already stored.
    if (nameLabel && !nameLabel->text.empty()) prefs.setString(GameConstants::kPlayerNameKey, nameLabel->text);
    prefs.setString(GameConstants::kTempPlayerNameKey, GameConstants::getPlayerName());
    prefs.flush();
    refreshMenus();
    // The fighter choice is saved with the next flush (at the latest on exit).
    if (buttonNumber != 0) GameConstants::saveCurrentPlayer(buttonNumber + 13);
    // Leaves through the same path as the back button, after a short delay.
    invoke("backButtonClicked", 0.1f, [this] { backButtonClicked(); });
}

void UserProfileData::backButtonClicked() {
    // Done before the new main menu is created, so this call cannot touch it.
    if (auto* header = HeaderMenuListener::Share.get()) header->dropCoveredMenus();
    world().instantiate("Menus/MainMenu");
    world().destroy(gameObject().root());
}

void UserProfileData::unlockItem() {
    if (buttonNumber < 1) return;  // no fighter chosen yet: nothing to buy
    const int p = price(buttonNumber);
    // Having exactly the price is enough: 300 coins against a price of 300 leaves 0.
    if (GameConstants::getCoins() < p) {
        if (status) status->text = kStatusNoCoins;
        refreshMenus();
    } else {
        // Receives the new total, not the difference. The header is refreshed afterwards so that
        // it shows the reduced sum.
        GameConstants::updateCoins(GameConstants::getCoins() - p);
        if (auto* header = HeaderMenuListener::find()) header->updateCoins();
        GameConstants::unlockItem(playerKey(buttonNumber));
        // The roster may have more priced fighters than lock objects, hence the bounds test before
        // the lock is removed.
        if (buttonNumber - 1 < static_cast<int>(locks.size()) && locks[static_cast<std::size_t>(buttonNumber - 1)])
            world().destroy(locks[static_cast<std::size_t>(buttonNumber - 1)].get());
        engine::setActive(buyButton, false);
        engine::setActive(okButton, true);
        if (status) status->text = kStatusBought;
    }
    invoke("hideCoinStatusLabel", 0.5f, [this] { hideCoinStatusLabel(); });
}

void UserProfileData::WatchAddAlertDialog() { world().instantiate(WatchAddAlertDialogEditePlayer::kTemplate); }

// Unlocks the chosen fighter without touching the coins, then brings locks and buttons in line
// with the new state.
void UserProfileData::unlockItemThroughAdd() {
    if (buttonNumber < 1) return;
    GameConstants::unlockItem(playerKey(buttonNumber));
    removeUnlockedLocks();
    showButtonsFor(buttonNumber);
}

void UserProfileData::hideCoinStatusLabel() {
    engine::setActive(StatusBg, false);
    if (status) status->text.clear();
}
