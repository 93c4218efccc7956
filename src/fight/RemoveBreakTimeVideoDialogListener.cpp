/*
 * Grows the panel on real time, then freezes game time under its own key and requests the ad. The
 * close button puts up the scores and goes on to dismiss, which ends the freeze and removes the
 * dialog; onDestroy ends it too, for a dialog destroyed some other way.
 */
#include "fight/RemoveBreakTimeVideoDialogListener.h"

#include "ads/AdController.h"
#include "platform/engine/Engine.h"
#include "platform/fighting/BattleController.h"
#include "platform/fighting/FightCamera.h"
#include "platform/fighting/Framework.h"
#include "platform/tween/Tween.h"

void RemoveBreakTimeVideoDialogListener::awake() {
    if (auto* body = alertBoxBody.get()) {
        // Read before the scale is zeroed, or the tween would grow the panel to nothing.
        const glm::vec3 full = body->transform().localScale;
        body->transform().localScale = glm::vec3(0.0f);
        tween::scaleTo(*body, full, kGrowSeconds).setEase(tween::Ease::EaseOutBack).setUnscaledTime();
    }
    // The fighters wait out the break standing in their corners, not where
    // the round left them lying, and the camera frames them there at once.
    if (auto* battle = engine().service<fighting::Framework>().battle()) {
        battle->bout().toCorners();
        if (auto* camera = fighting::FightCamera::instance()) camera->snap();
    }
    startRoutine(pauseAfterGrowing());
}

engine::Routine RemoveBreakTimeVideoDialogListener::pauseAfterGrowing() {
    co_await engine::realSeconds(kGrowSeconds);
    pauseGame();
}

void RemoveBreakTimeVideoDialogListener::pauseGame() {
    if (closed_) return;
    ads::request(AdConstants::States::OnHalfSummaryMenu);
    engine().time().freeze(kFreeze);
}

void RemoveBreakTimeVideoDialogListener::closeDialogButtonClicked() {
    if (closed_) return;
    world().instantiate(kScoringMenu);
    dismiss();
}

void RemoveBreakTimeVideoDialogListener::dismiss() {
    if (closed_) return;
    closed_ = true;
    // Ends a wait still running, so closing within the first 0.6 s never reaches the freeze.
    stopAllRoutines();
    engine().time().unfreeze(kFreeze);
    // A parent, if there is one, goes too.
    auto* parent = gameObject().parent();
    world().destroy(parent ? parent : &gameObject());
}

void RemoveBreakTimeVideoDialogListener::onDestroy() { engine().time().unfreeze(kFreeze); }
