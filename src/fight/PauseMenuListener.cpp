#include "fight/PauseMenuListener.h"

#include "ads/AdController.h"
#include "fight/DefaultPauseScreen.h"
#include "fight/PinUpDialogListener.h"
#include "fight/RemoveBreakTimeVideoDialogListener.h"
#include "menus/AlertDialogManager.h"
#include "platform/engine/Engine.h"
#include "platform/fighting/ControlsScript.h"
#include "platform/fighting/Framework.h"
#include "presentation/MusicController.h"
#include "state/GameConstants.h"

namespace {

// The menu music plays over the pause; the crowd's ambience belongs to the
// fight scene's sound effects and stops and starts with it.
void menuMusic(bool on) {
    auto* music = MusicController::Share.get();
    if (!music) return;
    if (on) music->playMusic();
    else music->stopMusic();
}

}  // namespace

void PauseMenuListener::awake() { menuMusic(true); }

void PauseMenuListener::start() {
    engine().time().freeze(kFreeze);
    ads::request(AdConstants::States::OnPause);
}

void PauseMenuListener::onDestroy() {
    unsubscribe();
    engine().time().unfreeze(kFreeze);
}

void PauseMenuListener::unsubscribe() {
    if (listenerId_ != 0) AlertDialogManager::AlertDialogConfirmButtonClicked.removeListener(listenerId_);
    listenerId_ = 0;
}

// The panel is the pause screen's first sub-screen: removing it is leaving
// the pause, and the framework takes the whole screen away.
void PauseMenuListener::removePanel() {
    engine().time().unfreeze(kFreeze);
    auto& fw = engine().service<fighting::Framework>();
    auto* pause = gameObject().getComponentInParent<DefaultPauseScreen>();
    if (pause) pause->ResumeGame();
    else if (fw.isPaused()) fw.pauseGame(false);
    else world().destroy(&gameObject());
}

void PauseMenuListener::ResumeButtonClicked() {
    menuMusic(false);
    engine().time().setTimeScale(1.0f);
    removePanel();
}

void PauseMenuListener::RestartButtonClicked() {
    engine().time().setTimeScale(1.0f);
    engine().time().unfreeze(kFreeze);
    auto& fw = engine().service<fighting::Framework>();
    engine().log().info("Pause: the bout starts again from its first round");
    menuMusic(false);
    // Every dialog over the old bout goes with it.
    if (auto* dialog = PinUpDialogListener::Share.get()) dialog->GlobalClose();
    for (auto* b : world().findComponents<RemoveBreakTimeVideoDialogListener>()) b->dismiss();
    fw.pauseGame(false);
    fw.repeatBattle();
}

void PauseMenuListener::MoreGamesButtonClicked() { ads::request(AdConstants::States::OnMoreGames); }

void PauseMenuListener::EndMatchButtonClicked() {
    AlertDialogManager::descriptionText = kQuitQuestion;
    AlertDialogManager::enableCloseButton = true;
    AlertDialogManager::shouldShowCoinWidget = false;
    unsubscribe();
    listenerId_ = AlertDialogManager::AlertDialogConfirmButtonClicked.addListener([this] { AlertDialogConfirmButtonClicked(); });
    world().instantiate(AlertDialogManager::kTemplate);
}

void PauseMenuListener::AlertDialogConfirmButtonClicked() { QuitMatchConfirm(); }

void PauseMenuListener::QuitMatchConfirm() {
    auto& fw = engine().service<fighting::Framework>();
    engine().log().info("Pause: the match is given up and counts as lost");
    menuMusic(false);
    unsubscribe();
    // Nothing may hold the bout still while it ends.
    if (auto* dialog = PinUpDialogListener::Share.get()) dialog->GlobalClose();
    for (auto* b : world().findComponents<RemoveBreakTimeVideoDialogListener>()) b->dismiss();
    engine().time().setTimeScale(1.0f);
    removePanel();
    if (auto* me = fw.controls(1)) me->endGame();
    if (GameConstants::mode == GameConstants::GameMode::QUICK_MATCH) world().instantiate(kQuickMatchEndMenu);
}
