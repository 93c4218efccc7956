/*
 * Sets up a bout before it starts and lets the player spend coins on the fighter's stats. On
 * waking, prepare picks the opponent for the game mode, fills the framework's fighters and paints
 * belt and labels; if either fighter is missing it returns to the main menu. The buttons then
 * raise stats, change the opponent, go on to the warm-up or go back. myInfo is the framework's
 * first player, so a bought point counts there as well as in the saved values.
 */
#include "menus/VersusMenuListener.h"

#include <algorithm>

#include "ads/AdConstants.h"
#include "fight/BrawlixBridgeScript.h"
#include "menus/CoinsAlertDialog.h"
#include "menus/HeaderMenuListener.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/fighting/Framework.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Widgets.h"
#include "presentation/GroundTextures.h"
#include "state/GameConstants.h"

engine::Ref<VersusMenuListener> VersusMenuListener::Share;

namespace {

using fighting::GameMode;

// The image may be missing. Values beyond the scale are held at 1, which addHealth and addPower
// read as a full bar.
void setBar(const engine::Ref<ui::Image>& bar, float value) {
    if (bar) bar->fillAmount = std::clamp(value, 0.0f, 1.0f);
}

void setText(const engine::Ref<ui::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

// Drops the fraction without rounding: 1360.9 becomes "1360".
std::string whole(float v) { return std::to_string(static_cast<long long>(v)); }

void destroyTagged(engine::World& world, const char* tag) {
    for (auto* o : world.findAllWithTag(tag)) world.destroy(o);
}

}  // namespace

int VersusMenuListener::opponentIndexFor(GameMode mode, int mapLevel, int current) {
    switch (mode) {
        case GameMode::MapMode: {
            // Career opponents repeat every 12 levels: level 7 gives 7, level 13 gives 1, and
            // level 12, with remainder 0, gives 5.
            const int i = mapLevel % 12;
            return i == 0 ? 5 : i;
        }
        // The knockout opponent is decided elsewhere, so the index passed in is kept.
        case GameMode::KnockoutMode: return current;
        default: return 1;
    }
}

// Career level 3 gives 1360. Knockout matches count from 0, so the first has 1300 and the third
// 1900. Without a value the opponent's configured life stays.
std::optional<float> VersusMenuListener::opponentLifeFor(GameMode mode, int mapLevel, int knockoutMatch) {
    if (mode == GameMode::MapMode) return 120.0f * static_cast<float>(mapLevel) + 1000.0f;
    if (mode == GameMode::KnockoutMode) return 300.0f * static_cast<float>(knockoutMatch) + 1300.0f;
    return std::nullopt;
}

// A missing bar reads as 0, so it does not block a purchase.
float VersusMenuListener::barValue(const engine::Ref<ui::Image>& bar) { return bar ? bar->fillAmount : 0.0f; }

void VersusMenuListener::awake() {
    Share = ref<VersusMenuListener>();
    // The header wakes first: showing it for the first time is what records
    // the profile's name, which the menu then shows.
    auto* bridge = BrawlixBridgeScript::instance();
    if (bridge) engine::setActive(bridge->HeaderMenu, true);
    if (auto* header = HeaderMenuListener::Share.get()) {
        engine::setActive(header->back, true);
        engine::setActive(header->Youtube, false);
    }
    setText(player1Name, GameConstants::getTempPlayerName());
    // After a fallback this menu has already been given up for destruction, so nothing more is
    // filled in.
    if (!prepare()) return;
    showStats();
    if (ground)
        ground->mainTexture = engine().resources().load<render::Texture>("Textures/g" + std::to_string(GroundTextures::TexturesNumber));
}

// The creation steps in their order; false when the menu fell back to the
// main menu because the fighter or the opponent is missing.
bool VersusMenuListener::prepare() {
    auto& fw = engine().service<fighting::Framework>();
    auto* bridge = BrawlixBridgeScript::instance();
    const GameMode mode = fw.gameMode();
    if (bridge) {
        bridge->setCameraToInitialPosition();
        BrawlixBridgeScript::state = BrawlixBridgeScript::MenuState::VERSUS_MENU;
        // Has to be set before InstantiateEnemy is called and before the index is checked and used
        // below.
        bridge->enemyIndex = opponentIndexFor(mode, GameConstants::MapLevelNo, bridge->enemyIndex);
    }

    fw.stopMusic();
    // A new bout never keeps the fighters of the last one.
    fw.setPlayer(1, nullptr);
    fw.setPlayer(2, nullptr);
    // Without the bridge no fighters can be chosen. The menu stays up, but myInfo remains empty,
    // so the stats and the purchase buttons do nothing.
    if (!bridge) return true;
    bridge->selectMyPlayer();
    bridge->InstantiateEnemy();
    setText(player2Name, bridge->enemyName);

    // Read after selectMyPlayer, because both player slots were emptied above.
    auto me = fw.player(1);
    if (!me) {
        backToMainMenu("no fighter at character index " + std::to_string(GameConstants::getCurrentPlayer()));
        return false;
    }
    const auto& all = fw.config.characters;
    // The index is checked against the roster here, so the direct access further down stays within
    // bounds.
    if (!bridge->character || bridge->enemyIndex < 0 || bridge->enemyIndex >= static_cast<int>(all.size())) {
        backToMainMenu("no opponent at character index " + std::to_string(bridge->enemyIndex));
        return false;
    }
    showMyFighter(*me);

    const int current = GameConstants::getCurrentPlayer();
    // The saved, upgraded stats replace those in the framework's entry, so bars and purchases
    // start from what the player owns.
    me->lifePoints = static_cast<float>(GameConstants::getHealth(current));
    me->maxGaugePoints = static_cast<float>(GameConstants::getStamina(current));

    // Comes after showMyFighter, since the belt is looked for under the model tagged "Player1".
    paintBelt();
    if (mode != GameMode::KnockoutMode && mode != GameMode::MapMode) setText(instructionText, "VERSUS MENU");
    // Opponents can be changed in plain versus mode alone; the stake panel is shown in the other
    // modes instead.
    engine::setActive(opponentArrows, mode == GameMode::VersusMode);
    engine::setActive(stake, mode != GameMode::VersusMode);
    if (mode == GameMode::MapMode) setText(stakeLabel, "CAREER LEVEL " + std::to_string(GameConstants::MapLevelNo));
    else if (mode == GameMode::KnockoutMode)
        setText(stakeLabel, "KNOCKOUT BOUT " + std::to_string(BrawlixGameConstants::getKnockoutMatchNumber() + 1));
    else setText(stakeLabel, "FRIENDLY BOUT");

    myInfo = me;
    setBar(ownhealth, me->lifePoints / kHealthScale);
    setBar(ownGauge, me->maxGaugePoints / kPowerScale);

    // A reference into the framework's own roster, so the life written here changes the shared
    // entry, not a copy.
    auto& opponent = *all[static_cast<std::size_t>(bridge->enemyIndex)];
    if (auto life = opponentLifeFor(mode, GameConstants::MapLevelNo, BrawlixGameConstants::getKnockoutMatchNumber()))
        opponent.lifePoints = *life;
    // Must follow the life change above, or the bar and the number would show the old value.
    showOpponent();
    return true;
}

// Clears both fighters and this menu before the bridge opens the main menu, and logs the reason.
void VersusMenuListener::backToMainMenu(const std::string& why) {
    engine().log().error("Versus menu: " + why + "; back to the main menu");
    destroyTagged(world(), "Player1");
    destroyTagged(world(), "Player2");
    world().destroy(gameObject().root());
    if (auto* bridge = BrawlixBridgeScript::instance()) bridge->mainMenuCalled();
}

// The player's fighter, posed like the opponent on the other side, unless
// the framework's selection already shows it.
void VersusMenuListener::showMyFighter(const fighting::CharacterInfo& me) {
    // A model with this tag is already on show; a second one would stand in the same place.
    if (world().findWithTag("Player1")) return;
    auto* model = world().instantiate(me.modelPath);
    if (!model) {
        engine().log().warning("Versus menu: no model at " + me.modelPath + " for " + me.characterName);
        return;
    }
    model->setTag("Player1");
    auto pose = me.selectionAnimation;
    // Without a selection pose, the idle of the first move set is used. If that is missing too,
    // the controller is left as it was.
    if (!pose && !me.moves.empty()) pose = me.moves.front().idle;
    auto* animator = model->getComponent<animation::Animator>();
    if (!animator) animator = &model->addComponent<animation::Animator>();
    // Puts the fighter's own pose into "State2" of the common controller, the state played below.
    if (auto base = engine().resources().load<animation::AnimatorController>("MC_Controller"); base && pose)
        animator->controller = animation::makeOverride(*base, "State2", pose);
    animator->avatar = me.avatar;
    animator->applyRootMotion = me.applyRootMotion;
    animator->play("State2");
    auto& t = model->transform();
    t.localPosition = {-5.0f, -1.5f, -10.0f};
    t.setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    t.localScale = glm::vec3(5.0f);
    // Slides the fighter in from x = -5, set above, to -2.5.
    tween::moveLocalX(*model, -2.5f, 0.8f);
}

// The belt shown and stored is the number of combos unlocked: this menu's
// belt and the one the player's karateka wears take its colour.
void VersusMenuListener::paintBelt() {
    const int belt = GameConstants::unlockCombo;
    // Stored and labelled before the range check, so a belt without a colour still shows its
    // number.
    GameConstants::setBelt(belt);
    setText(beltLabel, "BELT " + std::to_string(belt));
    if (belt < 0 || belt >= static_cast<int>(GameConstants::BeltColor.size())) {
        engine().log().warning("Versus menu: no colour for belt " + std::to_string(belt));
        return;
    }
    auto* me = world().findWithTag("Player1");
    // Recolours belts under this menu or under the player's model; the opponent's belt is tagged
    // alike and must keep its own colour.
    for (auto* o : world().findAllWithTag("Belt"))
        if (o->isDescendantOf(gameObject().root()) || (me && o->isDescendantOf(me)))
            if (auto* r = o->getComponent<render::MeshRenderer>())
                r->material().color = GameConstants::BeltColor[static_cast<std::size_t>(belt)];
}

// Writes the player's numbers and picture from myInfo. It is called again after each purchase, so
// the numbers follow the new values.
void VersusMenuListener::showStats() {
    if (!myInfo) return;
    setText(ownHealthValue, whole(myInfo->lifePoints));
    setText(ownGaugeValue, whole(myInfo->maxGaugePoints));
    if (player1Picture) {
        player1Picture->sprite = engine().resources().load<render::Texture>(myInfo->profilePictureSmall);
        if (!player1Picture->sprite)
            engine().log().warning("Versus menu: no picture at \"" + myInfo->profilePictureSmall + "\" for " +
                                   myInfo->characterName);
    }
}

void VersusMenuListener::showOpponent() {
    auto* bridge = BrawlixBridgeScript::instance();
    if (!bridge || !bridge->character) return;
    const auto& all = engine().service<fighting::Framework>().config.characters;
    // Prefers the roster entry, because prepare writes the opponent's life there; the bridge's
    // character stands in when the index is out of range.
    const auto& c = bridge->enemyIndex >= 0 && bridge->enemyIndex < static_cast<int>(all.size())
                        ? *all[static_cast<std::size_t>(bridge->enemyIndex)]
                        : *bridge->character;
    setBar(enemyHealth, c.lifePoints / kHealthScale);
    setBar(enemyGauge, c.maxGaugePoints / kPowerScale);
    setText(enemyHealthValue, whole(c.lifePoints));
    setText(enemyGaugeValue, whole(c.maxGaugePoints));
    if (player2Picture) {
        player2Picture->sprite = engine().resources().load<render::Texture>(c.profilePictureSmall);
        if (!player2Picture->sprite)
            engine().log().warning("Versus menu: no picture at \"" + c.profilePictureSmall + "\" for " + c.characterName);
    }
}

void VersusMenuListener::start() {
    engine::setActive(arrow, GameConstants::ArrowCheck);
    // Reads the belt that paintBelt stores while the menu is being prepared.
    if (auto* header = HeaderMenuListener::Share.get(); header && header->UnlockedCombo)
        header->UnlockedCombo->text = std::to_string(GameConstants::getBelt());
}

// Spends coins on one step of life. The framework's fighter, the saved value, the coin total and
// the display are updated in turn, so they agree afterwards.
void VersusMenuListener::addHealth() {
    // Nothing is sold, and no dialog opens, once the bar is full or when there is no fighter to
    // improve.
    if (barValue(ownhealth) >= 1.0f || !myInfo) return;
    const int coins = GameConstants::getCoins();
    if (coins >= kHealthPrice && myInfo->lifePoints <= kHealthBound) {
        myInfo->lifePoints += kHealthStep;
        // Saved under the current fighter's number, so each fighter keeps its own life.
        GameConstants::setHealth(GameConstants::getCurrentPlayer(), static_cast<int>(myInfo->lifePoints));
        GameConstants::updateCoins(coins - kHealthPrice);
        if (auto* header = HeaderMenuListener::find()) header->updateCoins();
        setBar(ownhealth, myInfo->lifePoints / kHealthScale);
        showStats();
        return;
    }
    // Passes on how many coins are missing: with a price of 100 and 60 coins in hand, that is 40.
    openCoinsDialog(kHealthPrice - coins, kHealthPlacement);
}

// The same sequence as addHealth, for the gauge. Here the bound itself is excluded: a gauge
// exactly at kPowerBound is not raised, while life at kHealthBound still is.
void VersusMenuListener::addPower() {
    if (barValue(ownGauge) >= 1.0f || !myInfo) return;
    const int coins = GameConstants::getCoins();
    if (coins >= kPowerPrice && myInfo->maxGaugePoints < kPowerBound) {
        myInfo->maxGaugePoints += kPowerStep;
        GameConstants::setStamina(GameConstants::getCurrentPlayer(), static_cast<int>(myInfo->maxGaugePoints));
        GameConstants::updateCoins(coins - kPowerPrice);
        if (auto* header = HeaderMenuListener::find()) header->updateCoins();
        setBar(ownGauge, myInfo->maxGaugePoints / kPowerScale);
        showStats();
        return;
    }
    openCoinsDialog(kPowerPrice - coins, kPowerPlacement);
}

// Both values are static and are set before the dialog is created, so it finds them as soon as it
// wakes.
void VersusMenuListener::openCoinsDialog(int missing, const char* placement) {
    AdConstants::vidoraRewardedVideoID = placement;
    CoinsAlertDialog::requiredCoins = missing;
    if (!world().instantiate(CoinsAlertDialog::kTemplate))
        engine().log().error(std::string("Versus menu: no dialog at ") + CoinsAlertDialog::kTemplate);
}

void VersusMenuListener::nextMatchButtonClicked() {
    // The next screen is created first and this one is destroyed only if that worked, so a failure
    // leaves the player with a usable menu. The fighter models are left in the world, unlike when
    // going back.
    if (!world().instantiate("SubMenus/WarmUpPlayersMenu")) {
        engine().log().error("Versus menu: no warm-up at SubMenus/WarmUpPlayersMenu; staying here");
        return;
    }
    world().destroy(gameObject().root());
}

// Destroys the menu and, on request, both fighter models, which are found by tag rather than
// through the menu.
void VersusMenuListener::leave(bool destroyFighters) {
    if (destroyFighters) {
        destroyTagged(world(), "Player1");
        destroyTagged(world(), "Player2");
    }
    world().destroy(gameObject().root());
}

// Where the player lands depends on the game mode: the knockout screen, the career's card menu, or
// the main menu. The fighters are removed in every case.
void VersusMenuListener::backButtonClicked() {
    auto* bridge = BrawlixBridgeScript::instance();
    switch (engine().service<fighting::Framework>().gameMode()) {
        case GameMode::KnockoutMode:
            if (bridge) bridge->GoToKnockoutModeScreen();
            leave(true);
            break;
        case GameMode::MapMode:
            world().instantiate("SubMenus/CardsMenu");
            leave(true);
            break;
        default:
            // A plain versus bout has no screen of its own to go back to: the
            // main menu, so the player never faces an empty screen.
            leave(true);
            if (bridge) bridge->mainMenuCalled();
            break;
    }
}

void VersusMenuListener::changeEnemyIndexUp() {
    auto* bridge = BrawlixBridgeScript::instance();
    if (!bridge) return;
    bridge->enemyChangeIndexUp();
    setText(player2Name, bridge->enemyName);
    // Shows the roster stats as they stand. The arrows are up only in versus mode, where
    // opponentLifeFor gives no value, so no life has to be worked out again.
    showOpponent();
}

// Counterpart of changeEnemyIndexUp; the bridge moves the index, and the name and stats are read
// back afterwards.
void VersusMenuListener::changeEnemyIndexDown() {
    auto* bridge = BrawlixBridgeScript::instance();
    if (!bridge) return;
    bridge->enemyChangeIndexDown();
    setText(player2Name, bridge->enemyName);
    showOpponent();
}

void VersusMenuListener::registerFields(engine::Inspector& in) {
    using engine::Inspector;
    in.add("VersusMenuListener.Share", [] { return Inspector::of(Share ? "VersusMenuListener" : "none"); });
    auto field = [&in](const std::string& name, std::function<engine::InspectedValue(VersusMenuListener&)> get) {
        in.add("VersusMenuListener.Share." + name, [get] {
            // Share is read at each query, so a value follows the menu now open and is "none" when
            // there is none.
            auto* v = Share.get();
            return v ? get(*v) : Inspector::of("none");
        });
    };
    field("ownhealth", [](auto& v) { return Inspector::of(barValue(v.ownhealth)); });
    field("ownGauge", [](auto& v) { return Inspector::of(barValue(v.ownGauge)); });
    field("enemyHealth", [](auto& v) { return Inspector::of(barValue(v.enemyHealth)); });
    field("enemyGauge", [](auto& v) { return Inspector::of(barValue(v.enemyGauge)); });
    // Tells a missing label, reported as "none", from one whose text is empty.
    auto text = [](const engine::Ref<ui::Text>& t) { return Inspector::of(t ? t->text : std::string("none")); };
    field("player1Name", [text](auto& v) { return text(v.player1Name); });
    field("player2Name", [text](auto& v) { return text(v.player2Name); });
    field("instructionText", [text](auto& v) { return text(v.instructionText); });
    field("myInfo.lifePoints", [](auto& v) { return v.myInfo ? Inspector::of(v.myInfo->lifePoints) : Inspector::of("none"); });
    field("arrow", [](auto& v) { return Inspector::of(v.arrow && v.arrow->activeSelf()); });
    field("myInfo.maxGaugePoints",
          [](auto& v) { return v.myInfo ? Inspector::of(v.myInfo->maxGaugePoints) : Inspector::of("none"); });
}
