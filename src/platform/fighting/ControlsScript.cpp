/*
 * Links one fighter's game object to the bout its parent's BattleController runs. Queries read the
 * bout's Fighter and commands go to the bout by index, so the fight's state lives there and not
 * here. Some commands then call syncRecord to copy life, gauge and sub-state into the character
 * record, which also answers the point queries when no battle is found. syncModel carries the
 * state the other way, onto the model's transform and animator, and remembers the last clip and
 * frame shown to decide when to play again.
 */
#include "platform/fighting/ControlsScript.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/fighting/BattleController.h"
#include "platform/fighting/BattleGUI.h"
#include "platform/fighting/FightCamera.h"
#include "platform/fighting/Framework.h"

namespace fighting {

// Looked up afresh on each call; null when there is no parent or it has no BattleController, and
// callers check for that.
BattleController* ControlsScript::battle() const {
    auto* parent = gameObject().parent();
    return parent ? parent->getComponent<BattleController>() : nullptr;
}

const Fighter* ControlsScript::fighter() const {
    auto* b = battle();
    return b ? &b->bout().fighter(index()) : nullptr;
}

// Players are numbered 1 and 2 here, so 3 - player gives the other: 3 - 1 = 2 and 3 - 2 = 1.
ControlsScript* ControlsScript::opponent() const {
    auto* b = battle();
    return b ? b->controls(3 - player) : nullptr;
}

float ControlsScript::currentLifePoints() const { return fighter() ? fighter()->life : character->currentLifePoints; }
float ControlsScript::currentGaugePoints() const { return fighter() ? fighter()->gauge : character->currentGaugePoints; }
// In the character record lifePoints is the maximum; currentLifePoints is what is left.
float ControlsScript::maxLifePoints() const { return fighter() ? fighter()->stats.maxLife : character->lifePoints; }
float ControlsScript::maxGaugePoints() const { return fighter() ? fighter()->stats.maxGauge : character->maxGaugePoints; }
bool ControlsScript::isDead() const { return fighter() && fighter()->dead; }
SubState ControlsScript::subState() const { return fighter() ? fighter()->subState() : SubState::Resting; }

void ControlsScript::setLifePoints(float life) {
    if (auto* b = battle()) b->bout().setLife(index(), life);
    syncRecord();
}

void ControlsScript::setGaugePoints(float gauge) {
    if (auto* b = battle()) b->bout().setGauge(index(), gauge);
    syncRecord();
}

void ControlsScript::standUp(float life) {
    auto* b = battle();
    if (!b) return;
    if (auto* gui = BattleGUI::instance()) gui->clearAlert();
    // Pending calls, both this script's and the bout's, are dropped before the fighter rises, so
    // none queued earlier can act on the revived fighter.
    cancelInvoke();
    b->bout().cancelScheduled();
    b->bout().standUp(index(), life);
    engine().time().setTimeScale(1.0f);
    syncRecord();
}

void ControlsScript::giveUp() {
    auto* b = battle();
    if (!b) return;
    engine().time().setTimeScale(1.0f);
    b->bout().giveUp(index());
}

void ControlsScript::endGame() {
    auto* b = battle();
    if (!b) return;
    // Bout indices are 0 and 1, so this passes the other fighter's index, not its own.
    b->bout().endGame(1 - index());
    if (auto* camera = FightCamera::instance()) camera->stopMovement();
}

void ControlsScript::resetRoundData() {
    if (auto* b = battle()) b->bout().resetRoundData(index());
    syncRecord();
}

void ControlsScript::endMove() {
    if (auto* b = battle()) b->bout().endMove(index());
}

void ControlsScript::markProjectilesForRemoval() {
    if (auto* b = battle()) b->bout().removeProjectiles(index());
}

int ControlsScript::wonRounds() const { return fighter() ? fighter()->wonRounds : 0; }

void ControlsScript::addWonRound() {
    if (auto* b = battle()) b->bout().addWonRound(index());
}

void ControlsScript::playOutro() {
    if (auto* b = battle()) b->bout().playOutro(index());
}

// Copies one way, from bout to record; without a fighter the record keeps its last values.
void ControlsScript::syncRecord() {
    const Fighter* f = fighter();
    if (!f || !character) return;
    character->currentLifePoints = f->life;
    character->currentGaugePoints = f->gauge;
    character->subState = static_cast<int>(f->subState());
}

std::string ControlsScript::animationState() const {
    const Fighter* f = fighter();
    if (!f) return "Idle";
    // A move in progress names its own clip and takes precedence over the action.
    if (f->move != MoveId::None) return moveData(f->move).clip;
    switch (f->action) {
        case Action::Walk: return "Walk";
        case Action::Crouch: return "Crouch";
        case Action::CrouchBlock: return "CrouchBlock";
        case Action::Jump: return "Jump";
        case Action::Block:
        case Action::BlockStun: return "Block";
        case Action::HitStun: return "Hit";
        case Action::KnockDown: return "Fall";
        case Action::GetUp: return "GetUp";
        case Action::Outro: return "Victory";
        case Action::Defeated: return "Defeated";
        default: return "Idle";
    }
}

void ControlsScript::syncModel(float floorY) {
    const Fighter* f = fighter();
    if (!f) return;
    transform().setPosition({f->x, floorY + f->y, 0.0f});
    transform().setEulerAngles({0.0f, f->facing > 0 ? 90.0f : -90.0f, 0.0f});
    auto* m = model.get();
    auto* animator = m ? m->getComponent<animation::Animator>() : nullptr;
    if (!animator) return;
    const std::string state = animationState();
    // A move pressed again, or a second hit while reeling, restarts the clip;
    // the frame counter going back says so.
    const bool replays = f->move != MoveId::None || f->action == Action::HitStun || f->action == Action::BlockStun;
    // Going from frame 14 to 0 in the same clip counts as a restart; 14 to 15 does not. Walking or
    // idling is left out, so its clip runs on undisturbed.
    const bool restarted = replays && f->frame < shownFrame_;
    shownFrame_ = f->frame;
    if (state == shownState_ && !restarted) return;
    shownState_ = state;
    animator->play(state);
    // Moves play their clip over exactly their frames, so what shows is what hits.
    animator->speed = 1.0f;
    // For example, 4 + 3 + 8 = 15 frames last 0.25 s, so a 0.5 s clip plays at speed 2. Other
    // clips keep the speed of 1 set above, which clears what an earlier move left.
    if (f->move != MoveId::None) {
        const MoveData& md = moveData(f->move);
        const float seconds = static_cast<float>(md.startup + md.active + md.recovery) / 60.0f;
        if (auto clip = animator->currentClip(); clip && seconds > 0.0f) animator->speed = clip->length / seconds;
    }
}

}  // namespace fighting
