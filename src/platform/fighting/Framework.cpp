/*
 * Starts, pauses and tears down battles, and switches between the screens around them. Starting
 * goes through beginBattle, which does nothing while a battle is registered, so the ways out of a
 * battle call tearDownBattle before they show a screen, run a hook or start again. Overlays live
 * in slots of references that ensureOverlay fills or reuses. The battle registers itself through
 * attach, and detach saves player 1's remaining life for a multi-enemy run to pick up.
 */
#include "platform/fighting/Framework.h"

#include "platform/engine/Engine.h"
#include "platform/fighting/BattleController.h"
#include "platform/fighting/ControlsScript.h"
#include "platform/fighting/FightCamera.h"
#include "platform/fighting/Screens.h"
#include "platform/render/DrawAhead.h"

namespace fighting {

const char* gameModeName(GameMode mode) {
    switch (mode) {
        case GameMode::None: return "None";
        case GameMode::TrainingRoom: return "TrainingRoom";
        case GameMode::VersusMode: return "VersusMode";
        case GameMode::StoryMode: return "StoryMode";
        case GameMode::KnockoutMode: return "KnockoutMode";
        case GameMode::MapMode: return "MapMode";
        case GameMode::NetworkGame: return "NetworkGame";
        case GameMode::MultiEnemyMode: return "MultiEnemyMode";
    }
    return "Unknown";
}

void Framework::setMusic(bool on) {
    config.music = on;
    if (!on) stopMusic();
}

// The framework's own music belongs to its bouts; the game's music
// controller plays everything else.
void Framework::stopMusic() {}

void Framework::showOptionsScreen() { showScreenTemplate("Framework/OptionsScreen"); }

void Framework::showLoadingScreen() {
    engine_.log().info("Fighting framework: loading the battle");
    showScreenTemplate("Framework/LoadingScreen");
}

CharacterSelectionScreen* Framework::characterSelectionScreen() const { return selectionScreen_.get(); }
StageSelectionScreen* Framework::stageSelectionScreen() const { return stageScreen_.get(); }

void Framework::registerSelectionScreen(CharacterSelectionScreen* screen) {
    selectionScreen_ = screen ? screen->ref<CharacterSelectionScreen>() : nullptr;
}

void Framework::registerStageScreen(StageSelectionScreen* screen) {
    stageScreen_ = screen ? screen->ref<StageSelectionScreen>() : nullptr;
}

void Framework::showCharacterSelectionScreen() {
    auto* screen = characterSelectionScreen();
    if (!screen) {
        engine_.log().error("Fighting framework: no character selection screen to show; back to the main menu");
        goToMainMenu();
        return;
    }
    // Goes through setPlayer rather than the config fields so that choiceChanges also counts the
    // clearing.
    setPlayer(1, nullptr);
    setPlayer(2, nullptr);
    screen->closing = false;
    showScreen(*screen);
}

BattleController* Framework::battle() const { return battle_.get(); }

ControlsScript* Framework::controls(int player) const {
    auto* b = battle();
    return b ? b->controls(player) : nullptr;
}

void Framework::attach(BattleController* b) { battle_ = b ? b->ref<BattleController>() : nullptr; }

void Framework::detach(BattleController* b) {
    // A battle that goes away late must not unregister its successor or overwrite the carried
    // life, so a mismatch is ignored.
    if (battle_.get() != b) return;
    battle_.reset();
    // What a multi-enemy run carries into its next game.
    if (b) carriedLife_ = b->bout().fighter(0).life;
}

// Returns the slot's object switched on, creating it from the template only when the slot is
// empty. An overlay made ahead by prepareBattle is therefore merely activated here. Gives null
// when the template cannot be created, and the slot then stays empty.
engine::GameObject* Framework::ensureOverlay(engine::Ref<engine::GameObject>& slot, const char* path) {
    if (auto* o = slot.get()) {
        o->setActive(true);
        return o;
    }
    auto* o = engine_.world().instantiate(path);
    slot = o ? o->ref() : nullptr;
    return o;
}

void Framework::startGame(float fadeDuration) { beginBattle(fadeDuration, false); }

void Framework::prepareBattle() {
    // A live battle already has its overlays; filled slots are kept too, so calling this twice
    // builds nothing twice.
    if (battle()) return;
    for (auto [slot, path] : {std::pair{&gui_, kBattleGUI}, std::pair{&touch_, kTouchControls}}) {
        if (*slot) continue;
        if (auto* o = engine_.world().instantiateInactive(path)) {
            *slot = o->ref();
            engine_.service<render::DrawAhead>().add(*o);
        }
    }
}

void Framework::beginBattle(float fadeDuration, bool continuingRun) {
    if (battle()) return;
    // Only startNewGame passes continuingRun, so startGame and repeatBattle begin without carried
    // life. If player 1 left the last game with 40 life, the next multi-enemy game gets 40; with 0
    // left nothing is carried, and the usual starting life applies.
    carryLife_ = continuingRun && config.gameMode == GameMode::MultiEnemyMode && carriedLife_ > 0.0f;
    gameStarted_ = true;
    paused_ = false;
    engine_.log().info("Fighting framework: battle starts (fade " + std::to_string(fadeDuration) + " s, mode " +
                       gameModeName(config.gameMode) + ", " + (config.player1Character ? config.player1Character->characterName : "?") +
                       " against " + (config.player2Character ? config.player2Character->characterName : "?") + ")");
    // The hook runs before the interface and the battle object are built, so battle() is still
    // null inside it.
    if (onGameStart) onGameStart();
    // The interface first, so the battle finds it as it begins.
    ensureOverlay(gui_, kBattleGUI);
    ensureOverlay(touch_, kTouchControls);
    auto& world = engine_.world();
    auto& game = world.create(BattleController::kGameObjectName);
    game.addComponent<BattleController>();
    // One fight camera for a run of battles: the endless mode keeps it.
    if (auto* camera = FightCamera::instance()) camera->refollow();
    else if (auto* main = world.findWithTag("MainCamera")) main->addComponent<FightCamera>();
}

void Framework::startNewGame() {
    // The game removes the old "Game" first; that takes effect at the frame's end.
    if (auto* b = battle(); b && !b->gameObject().isDestroyed()) return;
    // The old battle is marked destroyed but still registered. Detaching it now stores its life
    // before beginBattle reads it, and empties battle_, which would otherwise make beginBattle
    // return at once.
    if (auto* b = battle()) detach(b);
    beginBattle(config.gameFadeDuration, true);
}

int Framework::currentRound() const {
    auto* b = battle();
    return b ? b->bout().round() : 0;
}

void Framework::tearDownBattle() {
    auto& world = engine_.world();
    if (auto* b = battle()) world.destroy(&b->gameObject());
    // Cleared here instead of waiting for the object's removal, so that a battle can be started in
    // the same frame, as repeatBattle does.
    battle_.reset();
    // Screens are hidden before their objects are destroyed, so their OnHide still runs.
    for (auto* slot : {&gui_, &touch_, &pauseScreen_, &afterBattle_}) {
        if (*slot)
            if (auto* screen = (*slot)->getComponentInChildren<Screen>(true)) hideScreen(*screen);
        if (*slot) world.destroy(slot->get());
        slot->reset();
    }
    if (auto* camera = FightCamera::instance()) world.destroy(camera);
    // pauseGame does nothing once the battle is unregistered, so a pause still held has to be
    // released here or the clock would stay frozen for the next screen.
    engine_.time().unfreeze(kPauseFreeze);
    paused_ = false;
    gameStarted_ = false;
}

void Framework::pauseGame(bool pause) {
    // Repeated calls with the same value are dropped, which keeps one freeze matched by one
    // unfreeze.
    if (pause == paused_ || !battle()) return;
    paused_ = pause;
    // The pause's own freeze: a dialog's freeze under it stays held.
    if (pause) engine_.time().freeze(kPauseFreeze);
    else engine_.time().unfreeze(kPauseFreeze);
    if (pause) {
        if (auto* o = ensureOverlay(pauseScreen_, kPauseScreen))
            if (auto* screen = o->getComponentInChildren<Screen>(true)) showScreen(*screen);
    } else if (pauseScreen_) {
        if (auto* screen = pauseScreen_->getComponentInChildren<Screen>(true)) hideScreen(*screen);
        // The pause screen is built anew for the next pause, unlike the battle interface, which is
        // kept and reactivated.
        engine_.world().destroy(pauseScreen_.get());
        pauseScreen_.reset();
    }
}

void Framework::pauseTimer() {
    if (auto* b = battle()) b->bout().pauseTimer();
}

void Framework::resumeTimer() {
    if (auto* b = battle()) b->bout().resumeTimer();
}

void Framework::lockInputs(bool locked) {
    if (auto* b = battle()) b->bout().lockInputs(locked);
}

void Framework::lockMovements(bool locked) {
    if (auto* b = battle()) b->bout().lockMovements(locked);
}

void Framework::endGame(int winnerPlayer) {
    // Players count from 1 and the bout's fighters from 0: player 2 becomes index 1. Other numbers
    // are ignored.
    if (auto* b = battle(); b && (winnerPlayer == 1 || winnerPlayer == 2)) b->bout().endGame(winnerPlayer - 1);
}

void Framework::showAfterBattleScreen() {
    // Switched off rather than destroyed, so the slots stay filled and ensureOverlay can bring
    // both back for a new game.
    if (gui_) gui_->setActive(false);
    if (touch_) touch_->setActive(false);
    if (afterBattle_) engine_.world().destroy(afterBattle_.get());
    // The winner's outro shows behind the screen's own dim.
    if (auto* camera = FightCamera::instance()) camera->clearFade();
    auto* screen = showScreenTemplate(afterBattleScreen);
    afterBattle_ = screen ? screen->ref() : nullptr;
}

void Framework::goToMainMenu() {
    // The teardown comes first so that the hook may start a battle itself, which would be ignored
    // while the old one was registered.
    tearDownBattle();
    if (onMainMenu) onMainMenu();
}

void Framework::goToNextBattle() {
    tearDownBattle();
    if (onNextBattle) onNextBattle();
}

void Framework::repeatBattle() {
    tearDownBattle();
    startGame(config.gameFadeDuration);
}

void Framework::goToCharacterSelection() {
    tearDownBattle();
    showCharacterSelectionScreen();
}

void Framework::goToStageSelection() {
    tearDownBattle();
    // With no stage screen registered the choice is skipped, and the loading screen comes up
    // directly.
    if (auto* stage = stageSelectionScreen()) showScreen(*stage);
    else showLoadingScreen();
}

}  // namespace fighting
