/*
 * Runs the pause panel from its opening to the button that ends it. The panel swaps the crowd for
 * the menu music in awake, then freezes time under its own name and requests an ad in start.
 * Resume, restart and a confirmed quit each swap the sound back, set the time scale to 1 and
 * release the freeze before the bout goes on. Quitting takes a detour through the shared alert,
 * whose confirm event is listened to only while listenerId_ is not 0.
 */
#include "fight/PauseMenuListener.h"

#include "ads/AdController.h"
#include "fight/DefaultPauseScreen.h"
#include "fight/PinUpDialogListener.h"
#include "fight/RemoveBreakTimeVideoDialogListener.h"
#include "menus/AlertDialogManager.h"
#include "platform/engine/Engine.h"
#include "platform/fighting/ControlsScript.h"
#include "platform/fighting/Framework.h"
#include "presentation/BackgroundMusicController.h"
#include "presentation/SoundEffectManager.h"
#include "state/GameConstants.h"

namespace {

// The menu music plays over the pause and the crowd waits: opening the pause
// swaps them, leaving it swaps them back.
void menuMusic(bool on) {
    auto* music = BackgroundMusicController::instance();
    auto* effects = SoundEffectManager::mInstance.get();
    // Either sound object may be absent; the other is still switched.
    if (on) {
        if (effects) effects->stopCrowdSoundBG();
        if (music) music->play();
    } else {
        if (music) music->stop();
        if (effects) effects->playCrowdSoundBG();
    }
}

}  // namespace

void PauseMenuListener::awake() { menuMusic(true); }

void PauseMenuListener::start() {
    engine().time().freeze(kFreeze);
    ads::request(AdConstants::States::OnPause);
}

// Covers a panel that goes without a button: the alert's static event must not call a destroyed
// panel, nor time stay frozen under its name.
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
    // Three ways out, tried in order: the pause screen above the panel resumes, or the framework
    // is unpaused directly, or, with no pause running, only the panel's own object goes.
    auto* pause = gameObject().getComponentInParent<DefaultPauseScreen>();
    if (pause) pause->ResumeGame();
    else if (fw.isPaused()) fw.pauseGame(false);
    else world().destroy(&gameObject());
}

void PauseMenuListener::ResumeButtonClicked() {
    menuMusic(false);
    // The time scale and the named freeze are separate. The scale is reset here, the freeze is
    // released in removePanel.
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
    // The alert takes its text and options from statics, so they are set before it is created.
    AlertDialogManager::descriptionText = kQuitQuestion;
    AlertDialogManager::enableCloseButton = true;
    AlertDialogManager::shouldShowCoinWidget = false;
    // Pressing End match twice would otherwise leave two listeners, and one confirmation would
    // quit twice.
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
    // The bout is ended only after the dialogs, the freeze and the pause are out of the way.
    if (auto* me = fw.controls(1)) me->endGame();
    if (GameConstants::mode == GameConstants::GameMode::QUICK_MATCH) world().instantiate(kQuickMatchEndMenu);
}
