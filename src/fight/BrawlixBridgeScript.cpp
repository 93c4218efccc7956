/*
 * Carries the player from the menus into a bout and back, with one long-lived bridge that the
 * framework's callbacks find through `bInstance`. Waking creates the host object with the
 * selection screens, hooks the framework and then opens a menu or a developer's bout. Stepping
 * `enemyIndex` rebuilds the opponent's model, and selectEnemy followed by fightMenuCalled passes
 * opponent and stage to the framework's screens. When a game ends, one callback stores the names
 * and another chooses the next screen by game mode. The selection screens are children of the
 * host, so lookups for them create it when absent.
 */
#include "fight/BrawlixBridgeScript.h"

#include "fight/CharacterPose.h"
#include "fight/DefaultCharacterSelectionScreen.h"
#include "fight/MatchEnd.h"
#include "modes/CareerProgress.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "state/GameSettings.h"
#include "platform/fighting/ControlsScript.h"
#include "platform/fighting/Framework.h"
#include "platform/fighting/Screens.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "menus/ComboCards.h"
#include "menus/SettingsMenuListener.h"
#include "presentation/BackgroundMusicController.h"
#include "presentation/RandomCageManagement.h"
#include "state/ControllerScript.h"
#include "state/GameConstants.h"

BrawlixBridgeScript::MenuState BrawlixBridgeScript::state = BrawlixBridgeScript::MenuState::MAIN_MENU;
engine::Ref<BrawlixBridgeScript> BrawlixBridgeScript::bInstance;

namespace {
constexpr int kLastSteppedOpponent = 4;
}  // namespace

fighting::Framework& BrawlixBridgeScript::framework() const { return engine().service<fighting::Framework>(); }

void BrawlixBridgeScript::awake() {
    state = MenuState::MAIN_MENU;
    // Taken before anything here moves the camera; mainMenuCalled and resetCameraAfterSecond
    // return to this position.
    initCam = transform().position();
    if (bInstance && bInstance.get() != this) {
        // The bridge scene was loaded again: the first bridge stays in charge
        // and this copy only opens the menu for it.
        world().destroy(&gameObject());
    } else {
        bInstance = ref<BrawlixBridgeScript>();
        world().dontDestroyOnLoad(&gameObject());
        InstantiateBrawlixBridge();
        hookFramework();
        // The game's own round and game end, except in a developer's plain
        // bout, which keeps the framework's rules.
        const auto& bout = engine().service<GameSettings>().developerBout;
        // Must be decided before startDeveloperBout, which empties the request that `bout` refers
        // to; afterwards a plain bout could not be told from none.
        if (!bout || !bout->mode.empty()) gameObject().addComponent<MatchEnd>();
        if (startDeveloperBout()) return;
        // The developer's versus menu opens at start, once the opponent index is reset.
        if (developerVersusMenuRequested()) {
            GameConstants::ArrowCheck = GameConstants::getTempPlayerName().empty();
            return;
        }
    }
    // Reached by the first bridge and by a reloaded copy alike. The call goes through instance(),
    // so it is the surviving bridge whose camera and host are reset. Without a stored player name
    // the profile menu opens instead.
    if (!GameConstants::getTempPlayerName().empty()) {
        GameConstants::ArrowCheck = false;
        instance()->mainMenuCalled();
    } else {
        GameConstants::ArrowCheck = true;
        openMenu("Menus/PlayerProfileMenu");
    }
}

// Callbacks that need the bridge capture nothing and ask for instance() when called, so they hold
// no pointer to a destroyed bridge and skip their work while there is none.
void BrawlixBridgeScript::hookFramework() {
    auto& fw = framework();
    // The framework's music and sound follow the player's stored switch.
    fw.setMusic(ControllerScript::isSoundOn());
    fw.setSoundFX(ControllerScript::isSoundOn());
    SettingsMenuListener::applyMusicSetting(engine());
    fw.onMainMenu = [] { if (auto* b = instance()) b->mainMenuCalled(); };
    fw.onNextBattle = [] {
        auto* b = instance();
        if (!b) return;
        const auto mode = b->framework().gameMode();
        if (mode == fighting::GameMode::MapMode) b->GoToMapModeScreen();
        else if (mode == fighting::GameMode::KnockoutMode) b->GoToKnockoutModeScreen();
        else b->mainMenuCalled();  // no next bout in this mode: never leave the player on a blank screen
    };
    fw.onGameStart = [] { GameConstants::ArrowCheck = false; };
    // Every round, the first of a bout too, opens with a caged arena's rig back at its height.
    fw.onRoundBegins = [](int) {
        if (auto* b = instance()) RandomCageManagement::resetAll(b->world());
    };
    fw.onGameEnds = [](fighting::ControlsScript& winner, fighting::ControlsScript& loser) {
        if (auto* b = instance(); b && winner.character && loser.character)
            b->onGameEnded(*winner.character, *loser.character);
    };
    fw.onGameDrawn = [] { if (auto* b = instance()) b->onGameDrawn(); };
}

// True means the bout is under way and the caller must open no menu; false, for no request or a
// bad index, lets awake go on to the menus. A rejected request is used up as well.
bool BrawlixBridgeScript::startDeveloperBout() {
    auto& settings = engine().service<GameSettings>();
    if (!settings.developerBout) return false;
    // A copy, because resetting the optional destroys the value it holds.
    const DeveloperBout bout = *settings.developerBout;
    settings.developerBout.reset();  // once per run, not on every return to this scene
    auto& fw = framework();
    const int count = static_cast<int>(fw.config.characters.size());
    if (bout.player < 0 || bout.player >= count || bout.opponent < 0 || bout.opponent >= count) {
        engine().log().error("No bout between characters " + std::to_string(bout.player) + " and " +
                             std::to_string(bout.opponent) + ": the roster has characters 0 to " +
                             std::to_string(count - 1));
        return false;
    }
    engine().log().info("Developer bout: character " + std::to_string(bout.player) + " against " +
                        std::to_string(bout.opponent) + " (" + bout.difficulty + ")");
    setHumanVersusComputer();
    fw.setGameMode(fighting::GameMode::VersusMode);
    fw.setDifficulty(fighting::parseDifficulty(bout.difficulty).value_or(fighting::Difficulty::Normal));
    if (!bout.mode.empty()) prepareModeBout(bout);
    // TrySelectCharacter takes no player number, so the order matters: both slots are emptied, the
    // player is picked first and selectEnemy picks the opponent after.
    fw.setPlayer(1, nullptr);
    fw.setPlayer(2, nullptr);
    if (auto* screen = selectionScreen()) screen->TrySelectCharacter(bout.player);
    enemyIndex = bout.opponent;
    developerBout_ = true;
    // The bout has no warm-up to put up its arena.
    if (auto* old = world().findWithTag("Stage")) world().destroy(old);
    const std::string stagePath = "Patch/Stage" + std::to_string(bout.stage);
    if (!world().instantiate(stagePath)) engine().log().error("Developer bout: no stage at " + stagePath);
    // selectEnemy switches the host off, and fightMenuCalled still looks for the stage screen on
    // it: ensureHost tests whether the host exists, not whether it is active.
    selectEnemy();
    fightMenuCalled();
    return true;
}

// What the menus of a mode settle before its bout: the mode, the career
// level and whose map progress it is, and the player's fighter named after
// the player.
void BrawlixBridgeScript::prepareModeBout(const DeveloperBout& bout) {
    // The caller has already set VersusMode, so a name other than "map" or "knockout" keeps it. An
    // empty player name leaves the fighter's name alone.
    auto& fw = framework();
    if (bout.mode == "map") {
        fw.setGameMode(fighting::GameMode::MapMode);
        GameConstants::mode = GameConstants::GameMode::MAP;  // as entering the career map leaves it
        GameConstants::MapLevelNo = bout.level;
        CareerProgress::followCurrentFighter();
    } else if (bout.mode == "knockout") {
        fw.setGameMode(fighting::GameMode::KnockoutMode);
    }
    if (const std::string name = GameConstants::getTempPlayerName(); !name.empty()) fw.renameCharacter(bout.player, name);
    engine().log().info("Developer bout as a " + bout.mode + " bout" +
                        (bout.mode == "map" ? " (level " + std::to_string(bout.level) + ")" : std::string()));
}

void BrawlixBridgeScript::start() {
    // A developer's bout already chose its opponent; the after-battle screen reads it.
    if (!developerBout_) enemyIndex = 0;
    // Comes after the reset above, because a knockout request writes its own `enemyIndex`.
    openDeveloperVersusMenu();
}

// Only peeks at the request: awake asks this to hold its own menu back, and
// openDeveloperVersusMenu consumes the request later, from start.
bool BrawlixBridgeScript::developerVersusMenuRequested() const {
    return engine().service<GameSettings>().developerVersusMenu.has_value();
}

void BrawlixBridgeScript::openDeveloperVersusMenu() {
    auto& settings = engine().service<GameSettings>();
    if (!settings.developerVersusMenu) return;
    const DeveloperVersusMenu request = *settings.developerVersusMenu;
    settings.developerVersusMenu.reset();  // once per run
    auto& fw = framework();
    setHumanVersusComputer();
    const auto mode = static_cast<fighting::GameMode>(request.gameMode);
    fw.setGameMode(mode);
    std::string where;
    if (mode == fighting::GameMode::MapMode) {
        // As the career map and the cards menu leave it for that level.
        GameConstants::mode = GameConstants::GameMode::MAP;
        GameConstants::MapLevelNo = request.level.value_or(1);
        GameConstants::unlockCombo = unlockComboForLevel(GameConstants::MapLevelNo);
        where = " at career level " + std::to_string(GameConstants::MapLevelNo);
    } else if (mode == fighting::GameMode::KnockoutMode) {
        // As the knockout ladder leaves it: the next opponent is one above the position.
        if (request.level) BrawlixGameConstants::setKnockoutMatchNumber(*request.level);
        // At position 3 this gives 4. A request without a level keeps the stored position.
        enemyIndex = BrawlixGameConstants::getKnockoutMatchNumber() + 1;
        where = " at ladder position " + std::to_string(BrawlixGameConstants::getKnockoutMatchNumber());
    }
    engine().log().info(std::string("Developer versus menu: ") + fighting::gameModeName(mode) + where);
    openMenu("SubMenus/VersusMenu");
}

void BrawlixBridgeScript::onDestroy() {
    // A reloaded copy is destroyed by awake while the first bridge lives on; without this test its
    // end would clear the reference to the survivor.
    if (bInstance.get() == this) bInstance.reset();
}

void BrawlixBridgeScript::openMenu(const std::string& path) { world().instantiate(path); }

void BrawlixBridgeScript::InstantiateBrawlixBridge() {
    // If the prefab gives no object, `BrawlixBridge` stays as it was and a later ensureHost tries
    // again.
    if (auto* host = world().instantiate("Prefabs/Brawlix Bridge")) {
        world().dontDestroyOnLoad(host);
        BrawlixBridge = host->ref();
    }
}

void BrawlixBridgeScript::ensureHost() {
    if (!BrawlixBridge) InstantiateBrawlixBridge();
}

// Unlike ensureHost this throws away a living host too, and with it whatever was changed on it,
// such as being switched off by disableBrawlixBridge or a swapped character list. Pointers from
// selectionScreen or stageScreen must not be kept across it.
void BrawlixBridgeScript::replaceHost() {
    if (BrawlixBridge) world().destroy(BrawlixBridge.get());
    BrawlixBridge.reset();
    InstantiateBrawlixBridge();
}

void BrawlixBridgeScript::setHumanVersusComputer() {
    framework().setCPU(1, false);
    framework().setCPU(2, true);
}

// Null when the host could not be created or has no such screen, so callers test the result.
// stageScreen follows the same rule.
fighting::CharacterSelectionScreen* BrawlixBridgeScript::selectionScreen() {
    ensureHost();
    return BrawlixBridge ? BrawlixBridge->getComponentInChildren<fighting::CharacterSelectionScreen>(true) : nullptr;
}

fighting::StageSelectionScreen* BrawlixBridgeScript::stageScreen() {
    ensureHost();
    return BrawlixBridge ? BrawlixBridge->getComponentInChildren<fighting::StageSelectionScreen>(true) : nullptr;
}

void BrawlixBridgeScript::mainMenuCalled() {
    state = MenuState::MAIN_MENU;
    transform().setPosition(initCam);
    replaceHost();
    openMenu("Menus/MainMenu");
}

// Angles and field of view are set at once and again after one second, which overwrites changes
// made in between. The position differs: first the fixed point, then `initCam`.
void BrawlixBridgeScript::setCameraToInitialPosition() {
    transform().setPosition({0.0f, 8.0f, -32.0f});
    transform().setEulerAngles({7.0f, 0.0f, 0.0f});
    if (auto* cam = getComponent<render::Camera>()) cam->fieldOfView = 16.0f;
    startRoutine(resetCameraAfterSecond());
}

engine::Routine BrawlixBridgeScript::resetCameraAfterSecond() {
    co_await engine::seconds(1.0f);
    transform().setEulerAngles({7.0f, 0.0f, 0.0f});
    if (auto* cam = getComponent<render::Camera>()) cam->fieldOfView = 16.0f;
    transform().setPosition(initCam);
}

void BrawlixBridgeScript::GoToKnockoutModeScreen() {
    replaceHost();
    setHumanVersusComputer();
    framework().setGameMode(fighting::GameMode::KnockoutMode);
    enemyIndex = BrawlixGameConstants::getKnockoutMatchNumber();
    openMenu("Menus/SuddenDeathTournament");
}

void BrawlixBridgeScript::GoToMapModeScreen() {
    replaceHost();
    setHumanVersusComputer();
    framework().setGameMode(fighting::GameMode::MapMode);
    // A map menu template held by the music controller takes precedence; the path is the fallback
    // when the controller or its template is absent.
    auto* music = BackgroundMusicController::instance();
    if (music && music->MapMenus) world().instantiate(music->MapMenus.get());
    else openMenu("Menus/MapMenu");
}

void BrawlixBridgeScript::enemyChangeIndexUp() {
    // Wraps at the top: 3 goes to 4 and 4 goes to 0, while the step down takes 0 to 4.
    // InstantiateEnemy may then replace the index.
    enemyIndex = enemyIndex < kLastSteppedOpponent ? enemyIndex + 1 : 0;
    ensureHost();
    InstantiateEnemy();
}

void BrawlixBridgeScript::enemyChangeIndexDown() {
    enemyIndex = enemyIndex <= 0 ? kLastSteppedOpponent : enemyIndex - 1;
    ensureHost();
    InstantiateEnemy();
}

int BrawlixBridgeScript::facedOpponent(const std::vector<std::shared_ptr<fighting::CharacterInfo>>& list, int index,
                                       int playerFighter) {
    // Out-of-range indices and empty entries give null, and with either side null the index comes
    // back unchanged. Models are compared by path, so two entries sharing a model count as the
    // same fighter: with player 2, index 2 gives 13, while index 3 with another model gives 3. The
    // caller must still check 13 against its list.
    const auto at = [&](int i) -> const fighting::CharacterInfo* {
        return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
    };
    const auto* mine = at(playerFighter);
    const auto* candidate = at(index);
    // The player never faces a copy of the own fighter.
    return candidate && mine && candidate->modelPath == mine->modelPath ? kStandInOpponent : index;
}

void BrawlixBridgeScript::InstantiateEnemy() {
    auto* screen = selectionScreen();
    if (!screen) return;
    const auto& list = screen->selectableCharacters;
    const auto at = [&](int i) -> std::shared_ptr<fighting::CharacterInfo> {
        return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : nullptr;
    };
    enemyIndex = facedOpponent(list, enemyIndex, GameConstants::getCurrentPlayer());

    character = at(enemyIndex);
    if (!character) {
        engine().log().warning("No opponent at character index " + std::to_string(enemyIndex));
        return;
    }
    enemyName = character->characterName;

    // The old model goes only once a new character is known; an index without one returns earlier
    // and leaves the old model standing.
    if (enemyPrefab) world().destroy(enemyPrefab.get());
    enemyPrefab.reset();
    const auto& all = framework().config.characters;
    if (enemyIndex >= static_cast<int>(all.size())) return;
    auto* model = world().instantiate(all[static_cast<std::size_t>(enemyIndex)]->modelPath);
    if (!model) return;
    enemyPrefab = model->ref();

    poseModel(*model, *character, "State2");
    if (character->legacyAnimation) return;  // such a character is only posed

    model->setTag("Player2");
    // The model starts at x 4.0 and the tween below brings it to 2.5; y and z stay put.
    model->transform().localPosition = {4.0f, -1.5f, -10.0f};
    model->transform().setLocalEulerAngles({0.0f, -90.0f, 0.0f});
    model->transform().localScale = glm::vec3(5.0f);
    tween::moveLocalX(*model, 2.5f, 0.8f);
}

void BrawlixBridgeScript::selectMyPlayer() {
    auto* screen = selectionScreen();
    if (!screen) return;
    // Picked before the list is exchanged; from then on InstantiateEnemy reads the versus list
    // from this screen, until replaceHost drops the host.
    screen->TrySelectCharacter(GameConstants::getCurrentPlayer());
    screen->selectableCharacters = framework().versusSelectableCharacters();
}

void BrawlixBridgeScript::selectEnemy() {
    if (auto* screen = selectionScreen()) screen->TrySelectCharacter(enemyIndex);
    disableBrawlixBridge();
}

void BrawlixBridgeScript::disableBrawlixBridge() {
    if (BrawlixBridge) BrawlixBridge->setActive(false);
}

void BrawlixBridgeScript::fightMenuCalled() {
    state = MenuState::FIGHT_MENU;
    if (auto* stage = stageScreen()) stage->trySelectStage();
}

void BrawlixBridgeScript::versusMenuCalled() {
    state = MenuState::VERSUS_MENU;
    setHumanVersusComputer();
    framework().setGameMode(fighting::GameMode::VersusMode);
}

void BrawlixBridgeScript::knockOutMenuCalled() {
    ensureHost();
    openMenu("SubMenus/KnockoutDialog");
}

void BrawlixBridgeScript::onGameEnded(const fighting::CharacterInfo& winner, const fighting::CharacterInfo& loser) {
    Category = winner.characterDescription;
    winnerName = winner.characterName;
    looserName = loser.characterName;
}

void BrawlixBridgeScript::onGameDrawn() {
    // Nobody won: nothing of the previous game may read as this one's result.
    Category.clear();
    winnerName.clear();
    looserName.clear();
}

// Drops the reference without destroying the bridge object, so the next bridge to wake finds none
// and takes charge.
void BrawlixBridgeScript::resetRunState() {
    state = MenuState::MAIN_MENU;
    bInstance.reset();
}

const char* menuStateName(BrawlixBridgeScript::MenuState s) {
    // There is no default case, so compilers that check enum switches can report a missing state;
    // "?" is for a value outside the enum.
    switch (s) {
        case BrawlixBridgeScript::MenuState::MAIN_MENU: return "MAIN_MENU";
        case BrawlixBridgeScript::MenuState::VERSUS_MENU: return "VERSUS_MENU";
        case BrawlixBridgeScript::MenuState::STAGE_MENU: return "STAGE_MENU";
        case BrawlixBridgeScript::MenuState::FIGHT_MENU: return "FIGHT_MENU";
        case BrawlixBridgeScript::MenuState::MAP_MENU: return "MAP_MENU";
        case BrawlixBridgeScript::MenuState::NONE: return "NONE";
    }
    return "?";
}

void BrawlixBridgeScript::registerFields(engine::Inspector& in) {
    using engine::Inspector;
    DefaultCharacterSelectionScreen::registerFields(in);  // the screen on the bridge's host
    in.add("BrawlixBridgeScript.state", [] { return Inspector::enumValue(menuStateName(state), static_cast<int>(state)); });
    const std::string p = "BrawlixBridgeScript.instance.";
    // The bridge is looked up on each read, not at registration, so fields show "none" while there
    // is no bridge. The inner lambda copies `get`, since the parameter is gone by the time of a
    // read.
    auto field = [&](const std::string& name, std::function<engine::InspectedValue(BrawlixBridgeScript&)> get) {
        in.add(p + name, [get] {
            auto* b = instance();
            return b ? get(*b) : Inspector::of("none");
        });
    };
    field("enemyIndex", [](auto& b) { return Inspector::of(b.enemyIndex); });
    field("enemyName", [](auto& b) { return Inspector::of(b.enemyName); });
    field("enemyCountry", [](auto& b) { return Inspector::of(b.enemyCountry); });
    field("Category", [](auto& b) { return Inspector::of(b.Category); });
    field("winnerName", [](auto& b) { return Inspector::of(b.winnerName); });
    field("looserName", [](auto& b) { return Inspector::of(b.looserName); });
    field("initCam", [](auto& b) {
        return Inspector::of(std::to_string(b.initCam.x) + "," + std::to_string(b.initCam.y) + "," + std::to_string(b.initCam.z));
    });
    field("BrawlixBridge", [](auto& b) { return Inspector::of(b.BrawlixBridge ? std::string(b.BrawlixBridge->activeSelf() ? "active" : "inactive") : "none"); });
    field("enemyPrefab", [](auto& b) { return Inspector::of(b.enemyPrefab ? b.enemyPrefab->name() : std::string("none")); });
    field("character", [](auto& b) { return Inspector::of(b.character ? b.character->characterName : std::string("none")); });
    in.add("BrawlixBridgeScript.instance", [] { return Inspector::of(instance() ? "BrawlixBridgeScript" : "none"); });
}
