/*
 * Runs the pause menu as a host for a list of sub-screens, one of them current at a time. Showing
 * it fades out the touch controls and opens sub-screen 0; each fixed step then goes on to the
 * current sub-screen, or to the confirmation dialog while its flag is set. Hiding and resuming
 * both bring back the fight interface and the controls, and destruction brings back the controls
 * alone. The interface reference is static, so instances share the one looked up last.
 */
#include "fight/DefaultPauseScreen.h"

#include "ads/AdController.h"
#include "platform/engine/Engine.h"
#include "platform/touch/TouchController.h"
#include "platform/ui/Widgets.h"

engine::Ref<engine::GameObject> DefaultPauseScreen::hud;

void DefaultPauseScreen::awake() {
    auto* found = world().findWithTag(kHudTag);
    hud = found ? found->ref() : nullptr;
}

void DefaultPauseScreen::start() {
    engine::setActive(hud, false);
    ads::request(AdConstants::States::OnPause);
    engine().service<fighting::Framework>().setCanvasScaling(false);
}

void DefaultPauseScreen::onDestroy() { showTouchControls(true); }

void DefaultPauseScreen::showTouchControls(bool on) {
    auto* controls = world().findWithTag(touch::TouchController::kTag);
    if (!controls) return;
    auto* group = controls->getComponent<ui::CanvasGroup>();
    if (!group) {
        // Controls without a CanvasGroup have never been faded here, so there is nothing to undo;
        // the group is added the first time they must disappear.
        if (on) return;
        group = &controls->addComponent<ui::CanvasGroup>();
    }
    group->alpha = on ? 1.0f : 0.0f;
}

void DefaultPauseScreen::OnShow() {
    Screen::OnShow();
    showTouchControls(false);
    confirmationDialogVisible = false;
    if (!screens.empty()) GoToScreen(0);
}

void DefaultPauseScreen::OnHide() {
    confirmationDialogVisible = false;
    if (auto* s = screenAt(currentScreen)) hideSubScreen(*s);
    // However the pause ends (its button, Escape, the pad's Start), the bout's
    // interface comes back.
    engine::setActive(hud, true);
    showTouchControls(true);
    Screen::OnHide();
}

fighting::Screen* DefaultPauseScreen::screenAt(int index) const {
    if (index < 0 || index >= static_cast<int>(screens.size())) return nullptr;
    return screens[static_cast<std::size_t>(index)].get();
}

// An index outside the list matches no entry: every sub-screen is hidden, and screenAt then
// returns null for currentScreen, which the callers here check. With three screens, index 1 hides
// 0, shows 1 and hides 2.
void DefaultPauseScreen::GoToScreen(int index) {
    for (int i = 0; i < static_cast<int>(screens.size()); ++i) {
        auto* s = screenAt(i);
        if (!s) continue;
        if (i == index) showSubScreen(*s);
        else hideSubScreen(*s);
    }
    currentScreen = index;
}

void DefaultPauseScreen::showSubScreen(fighting::Screen& s) {
    s.gameObject().setActive(true);
    // Going to the sub-screen that is already up must not run its OnShow a second time.
    if (!s.isShown()) s.OnShow();
}

void DefaultPauseScreen::hideSubScreen(fighting::Screen& s) {
    // The reverse order of showing: OnHide runs while the object is still active.
    if (s.isShown()) s.OnHide();
    s.gameObject().setActive(false);
}

void DefaultPauseScreen::DoFixedUpdate() {
    Screen::DoFixedUpdate();
    if (confirmationDialogVisible) {
        if (auto* dialog = backToMenuConfirmationDialog.get()) dialog->DoFixedUpdate();
    } else if (auto* s = screenAt(currentScreen)) {
        s->DoFixedUpdate();
    }
}

void DefaultPauseScreen::SelectOption(int option, int player) {
    auto* s = screenAt(currentScreen);
    if (!s) return;
    // A pause sub-screen that answers options is a pause screen itself.
    if (auto* pause = dynamic_cast<DefaultPauseScreen*>(s)) pause->SelectOption(option, player);
}

void DefaultPauseScreen::ResumeGame() {
    PauseScreen::ResumeGame();
    engine::setActive(hud, true);
    showTouchControls(true);
}

void DefaultPauseScreen::openControlDialog() { engine::setActive(controlDialog, true); }
void DefaultPauseScreen::closeControlDialog() { engine::setActive(controlDialog, false); }
void DefaultPauseScreen::openSMDialog() {
    // The help removes itself when closed; it comes back fresh the next time.
    if (!specialMovesDialog) {
        auto* help = world().instantiate(kSpecialMovesTemplate, &gameObject());
        specialMovesDialog = help ? help->ref() : nullptr;
    }
    engine::setActive(specialMovesDialog, true);
}
void DefaultPauseScreen::closeSMDialog() { engine::setActive(specialMovesDialog, false); }

void DefaultPauseScreen::moreGames() { ads::request(AdConstants::States::OnMoreGames); }

void DefaultPauseScreen::WatchVideoAdsClicked() { ads::request(AdConstants::States::OnRewarded); }
